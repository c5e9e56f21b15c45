/*
 * Turns a database value held in a QVariant into the type the caller asks for, and writes dates as
 * fixed-width digits. The numeric readers build on one another: inteiro narrows inteiro64, and
 * dinheiro goes through real. Both date writers share DoisDigitos and leave years outside 1 to
 * 9999 to Qt.
 */
#include "store/Campo.h"

#include <cmath>

namespace {
// Two digits of `valor` at `destino`.
void DoisDigitos(QChar *destino, int valor)
{
    destino[0] = QChar(u'0' + valor / 10);
    destino[1] = QChar(u'0' + valor % 10);
}

bool ehReal(const QVariant &valor)
{
    return valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float;
}
} // namespace

QString Campo::texto() const
{
    return nulo() ? QString() : m_valor.toString();
}

int32_t Campo::inteiro() const
{
    return static_cast<int32_t>(inteiro64());
}

int64_t Campo::inteiro64() const
{
    if (nulo())
        return 0;
    // Fractions round to the nearest integer, halves away from zero: 2.5 gives 3 and -2.5 gives
    // -3.
    if (ehReal(m_valor))
        return std::llround(m_valor.toDouble());
    // Text that is not a whole number after trimming gives 0, so "12,5" reads as 0.
    if (m_valor.typeId() == QMetaType::QString)
        return m_valor.toString().trimmed().toLongLong();
    return m_valor.toLongLong();
}

double Campo::real() const
{
    return nulo() ? 0.0 : m_valor.toDouble();
}

Dinheiro Campo::dinheiro() const
{
    return Dinheiro::deReais(real());
}

QDate Campo::data() const
{
    if (m_valor.typeId() == QMetaType::QDateTime)
        return m_valor.toDateTime().date();
    return m_valor.typeId() == QMetaType::QDate ? m_valor.toDate() : QDate();
}

QDateTime Campo::dataHora() const
{
    if (m_valor.typeId() == QMetaType::QDate)
        return QDateTime(m_valor.toDate(), QTime(0, 0));
    return m_valor.typeId() == QMetaType::QDateTime ? m_valor.toDateTime() : QDateTime();
}

QString TextoData(const QDate &data)
{
    // One conversion of the day number for the three parts.
    int ano = 0;
    int mes = 0;
    int dia = 0;
    data.getDate(&ano, &mes, &dia);
    // An invalid date leaves the three parts at 0 and takes this path too, where Qt answers empty
    // text.
    if (ano < 1 || ano > 9999)
        return data.toString(QStringLiteral("dd/MM/yyyy"));
    // Prefilled with slashes, so positions 2 and 5 need no further write.
    QString texto(10, QLatin1Char('/'));
    QChar *c = texto.data();
    DoisDigitos(c, dia);
    DoisDigitos(c + 3, mes);
    DoisDigitos(c + 6, ano / 100);
    DoisDigitos(c + 8, ano % 100);
    return texto;
}

void AcrescentaDataCompacta(QString &texto, const QDate &data)
{
    int ano = 0;
    int mes = 0;
    int dia = 0;
    data.getDate(&ano, &mes, &dia);
    if (ano < 1 || ano > 9999) {
        texto += data.toString(QStringLiteral("yyyyMMdd"));
        return;
    }
    const qsizetype inicio = texto.size();
    // The eight new characters have no set content until written below: 7 March 2016 appends
    // 20160307.
    texto.resize(inicio + 8);
    QChar *c = texto.data() + inicio;
    DoisDigitos(c, ano / 100);
    DoisDigitos(c + 2, ano % 100);
    DoisDigitos(c + 4, mes);
    DoisDigitos(c + 6, dia);
}
