/*
 * Computes and checks the two check digits of a receipt number and converts between its plain and
 * shown forms.
 */
#include "domain/valores/NumeroRecibo.h"

namespace {
constexpr uint16_t ReciboInvalido = 42;
constexpr qsizetype TamanhoBase = 10;
constexpr qsizetype TamanhoRecibo = 12;

bool somenteDigitos(const QString &texto)
{
    for (const QChar c : texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QChar digitoModulo11(const QString &numero)
{
    // Weights start at 2 on the rightmost digit. For 0000000001 the sum is 2, so the digit is 9;
    // with it appended the sum is 18 + 3 = 21, remainder 10, digit 1.
    int soma = 0;
    int peso = 2;
    for (qsizetype i = numero.size(); i-- > 0;) {
        soma += peso * (numero.at(i).unicode() - u'0');
        peso = peso == 12 ? 2 : peso + 1;
    }
    // Remainders 0 and 1 give 0, since 11 and 10 are not single digits.
    const int resto = soma % 11;
    return QLatin1Char(static_cast<char>('0' + (resto < 2 ? 0 : 11 - resto)));
}
} // namespace

namespace TNumeroRecibo {

uint16_t Valida(const QString &texto)
{
    // Twelve zeros would pass the digit test, as a sum of 0 gives 00.
    if (texto.size() != TamanhoRecibo || texto == QString(TamanhoRecibo, QLatin1Char('0')))
        return ReciboInvalido;
    // A base with a non-digit yields an empty text, which cannot equal the two characters left.
    if (CalculaDigitos(texto.left(TamanhoBase)) != texto.mid(TamanhoBase))
        return ReciboInvalido;
    return 0;
}

QString CalculaDigitos(const QString &base)
{
    if (base.size() != TamanhoBase || !somenteDigitos(base))
        return QString();
    QString numero = base;
    numero += digitoModulo11(numero);
    numero += digitoModulo11(numero);
    return numero.right(2);
}

QString RemoveSeparadores(const QString &texto)
{
    QString limpo = texto;
    limpo.remove(QLatin1Char('-')).remove(QLatin1Char('.')).remove(QLatin1Char('/'));
    return limpo;
}

QString Formata(const QString &texto)
{
    if (texto.size() != TamanhoRecibo)
        return texto;
    return QStringLiteral("%1.%2.%3.%4.%5-%6")
        .arg(texto.mid(0, 2), texto.mid(2, 2), texto.mid(4, 2), texto.mid(6, 2), texto.mid(8, 2),
             texto.mid(10, 2));
}

} // namespace TNumeroRecibo
