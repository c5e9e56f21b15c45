/*
 * Turns stored values into the text of single fields: amounts, dates, CPF and CNPJ numbers and
 * free texts. Apart from DataLaudo, which reads the declarant's kind and the calendar year, the
 * functions use no state of the writer. Absent dates and numbers become empty texts, so that the
 * caller's separators alone mark the field.
 */
#include "delivery/Gravacao.h"
#include "domain/valores/Ni.h"
#include "store/Campo.h"

#include <algorithm>

int64_t CentavosArredondados(Dinheiro valor)
{
    constexpr int64_t PorCentavo = Dinheiro::Escala / 100;
    const int64_t decimilesimos = valor.decimilesimos();
    const int64_t absoluto = decimilesimos < 0 ? -decimilesimos : decimilesimos;
    // Half a centavo rounds away from zero, on the magnitude so that both signs behave alike:
    // 12.3450 is 123450, plus 50, over 100, giving 1235; -12.3450 gives -1235.
    const int64_t centavos = (absoluto + PorCentavo / 2) / PorCentavo;
    return decimilesimos < 0 ? -centavos : centavos;
}

void AcrescentaInteiro(QString &texto, int64_t valor)
{
    // Filled from the end. The largest magnitude has 19 digits, and the sign goes straight to the
    // text.
    char digitos[20];
    int inicio = sizeof digitos;
    // Unsigned, so that the most negative value has its magnitude too.
    uint64_t resto = valor < 0 ? 0 - static_cast<uint64_t>(valor) : static_cast<uint64_t>(valor);
    // Tested after the first digit, so zero still gives "0".
    do {
        digitos[--inicio] = static_cast<char>('0' + resto % 10);
        resto /= 10;
    } while (resto != 0);
    if (valor < 0)
        texto += QLatin1Char('-');
    texto += QLatin1StringView(digitos + inicio, static_cast<qsizetype>(sizeof digitos) - inicio);
}

QString TfoGravacao::GeraCPF(const QString &base)
{
    QString completa = base;
    while (completa.size() <= 8)
        completa.prepend(QLatin1Char('0'));
    return completa + TNi::CalculaDigitosCpf(completa);
}

QString TfoGravacao::GeraCNPJ(const QString &base)
{
    return base + TNi::CalculaDigitosCnpj(base);
}

QString TfoGravacao::Substituistring(QString texto, const QString &padrao, const QString &troca)
{
    // Repeated because a replacement can form the pattern anew: halving double blanks takes four
    // to two, then to one. The replacement must not contain the pattern, or the loop never ends.
    while (texto.contains(padrao))
        texto.replace(padrao, troca);
    return texto;
}

QString TfoGravacao::TextoData(const QDate &data)
{
    QString texto;
    AcrescentaData(texto, data);
    return texto;
}

void TfoGravacao::AcrescentaData(QString &linha, const QDate &data)
{
    static const QDate DataZero(1899, 12, 30);
    if (data.isValid() && data != DataZero)
        AcrescentaDataCompacta(linha, data);
}

QString TfoGravacao::DataLaudo(const QDate &data) const
{
    // With calendar year 2015, 2015-12-31 gives "20151231" and 2016-01-01 an empty field.
    if (!m_declarantePJ || (data.isValid() && data.year() > m_parametros.anoCalendario.toInt()))
        return QString();
    return TextoData(data);
}

QString TfoGravacao::Corta(const QString &texto, qsizetype largura)
{
    // A cut also trims the front, so the result may be shorter than the width; a text that fits
    // keeps its blanks.
    return texto.size() <= largura ? texto : texto.left(largura).trimmed();
}

QString TfoGravacao::NiOuVazio(const QString &base, bool pessoa)
{
    // Checked before completion, since GeraCPF would fill an empty base with nine zeros.
    const QString limpo = TextoCampo(base).trimmed();
    if (limpo.isEmpty())
        return QString();
    return pessoa ? GeraCPF(limpo) : GeraCNPJ(limpo);
}

QString TfoGravacao::TextoValor(Dinheiro valor)
{
    QString texto;
    AcrescentaInteiro(texto, CentavosArredondados(valor));
    return texto;
}

QString TfoGravacao::TextoCampo(const QString &texto)
{
    // The control characters are exactly C0, DEL and C1: compared, not
    // looked up in the character tables, for every character written.
    const auto separa = [](QChar caractere) {
        const char16_t codigo = caractere.unicode();
        return codigo == u'|' || codigo < 0x20 || (codigo >= 0x7F && codigo <= 0x9F);
    };
    // Most texts hold none of them and are shared as they are, not copied.
    const qsizetype primeiro = std::find_if(texto.cbegin(), texto.cend(), separa) - texto.cbegin();
    if (primeiro == texto.size())
        return texto;
    QString limpo = texto;
    // Starts at the first character found; those before it have passed the test already.
    for (auto caractere = limpo.begin() + primeiro; caractere != limpo.end(); ++caractere) {
        if (separa(*caractere))
            *caractere = QLatin1Char(' ');
    }
    return limpo;
}

QString TfoGravacao::EntreAspas(const QString &texto)
{
    const QLatin1Char aspas('"');
    if (!texto.startsWith(aspas))
        return texto;
    // For example, "A" B becomes """A"" B".
    QString campo = texto;
    campo.replace(aspas, QStringLiteral("\"\""));
    return aspas + campo + aspas;
}
