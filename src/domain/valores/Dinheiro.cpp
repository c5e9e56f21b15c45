/*
 * Converts amounts between floating point, text and the integer count of ten-thousandths. Reading
 * is strict and gives no value on any stray character or overflow, whereas deReais clamps to the
 * integer range instead. Both text forms go through formata, which works on the unsigned magnitude
 * and puts the sign back last.
 */
#include "domain/valores/Dinheiro.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr int64_t Maior = std::numeric_limits<int64_t>::max();
constexpr int64_t Menor = std::numeric_limits<int64_t>::min();

bool ehDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int valorDigito(QChar c)
{
    return c.unicode() - u'0';
}

uint64_t potenciaDeDez(int expoente)
{
    uint64_t resultado = 1;
    for (int i = 0; i < expoente; ++i)
        resultado *= 10;
    return resultado;
}
} // namespace

Dinheiro Dinheiro::deReais(double reais)
{
    // NaN and the infinities become zero, because casting them to an integer is undefined.
    if (!std::isfinite(reais))
        return Dinheiro();
    const double escalado = std::round(reais * static_cast<double>(Escala));
    // 2^63 is exact in a double; anything at or beyond it cannot be held.
    if (escalado >= static_cast<double>(Maior))
        return Dinheiro(Maior);
    if (escalado <= static_cast<double>(Menor))
        return Dinheiro(Menor);
    return Dinheiro(static_cast<int64_t>(escalado));
}

double Dinheiro::emReais() const
{
    return static_cast<double>(m_valor) / static_cast<double>(Escala);
}

std::optional<Dinheiro> Dinheiro::leTexto(const QString &texto)
{
    // Leaves room for the largest fraction, 9999, so inteiro * Escala + fracao below cannot
    // overflow.
    constexpr int64_t MaiorInteiro = (Maior - (Escala - 1)) / Escala;
    qsizetype i = 0;
    const bool negativo = texto.startsWith(QLatin1Char('-'));
    if (negativo)
        ++i;
    int64_t inteiro = 0;
    int digitos = 0;
    for (; i < texto.size() && ehDigito(texto.at(i)); ++i, ++digitos) {
        const int digito = valorDigito(texto.at(i));
        // Tested before multiplying, so the product itself never passes the limit.
        if (inteiro > (MaiorInteiro - digito) / 10)
            return std::nullopt;
        inteiro = inteiro * 10 + digito;
    }
    int64_t fracao = 0;
    if (i < texto.size() && texto.at(i) == QLatin1Char(',')) {
        ++i;
        // The weight of each decimal: 1000, 100, 10, 1, then 0, which refuses a fifth digit.
        // "12,34" gives 120000 + 3000 + 400 = 123400.
        int64_t peso = Escala / 10;
        for (; i < texto.size() && ehDigito(texto.at(i)); ++i, ++digitos) {
            if (peso == 0)
                return std::nullopt;
            fracao += valorDigito(texto.at(i)) * peso;
            peso /= 10;
        }
    }
    // Digits on either side of the comma count, so ",5" and "5," read, but "", "-" and "," do not.
    // "1.234,56" stops at the point and is refused.
    if (i != texto.size() || digitos == 0)
        return std::nullopt;
    const int64_t valor = inteiro * Escala + fracao;
    return Dinheiro(negativo ? -valor : valor);
}

QString Dinheiro::texto(int casasDecimais) const
{
    return formata(casasDecimais, false);
}

QString Dinheiro::textoExibicao(int casasDecimais) const
{
    return formata(casasDecimais, true);
}

QString Dinheiro::formata(int casasDecimais, bool separaMilhares) const
{
    const int casas = std::clamp(casasDecimais, 0, 4);
    const uint64_t divisor = potenciaDeDez(4 - casas);
    // Subtracting in unsigned arithmetic also gives the right magnitude for the smallest int64_t,
    // whose negation would overflow.
    const uint64_t absoluto =
        m_valor < 0 ? 0 - static_cast<uint64_t>(m_valor) : static_cast<uint64_t>(m_valor);
    // Rounding the magnitude half up means half away from zero. With 2 decimals, 12345650 / 100 is
    // 123456 remainder 50, so it becomes 123457, "1234,57". With 4 decimals the divisor is 1 and
    // nothing rounds.
    const uint64_t arredondado = absoluto / divisor + (absoluto % divisor >= (divisor + 1) / 2 ? 1 : 0);
    const uint64_t escalaCasas = potenciaDeDez(casas);

    QString inteiro = QString::number(arredondado / escalaCasas);
    if (separaMilhares) {
        for (qsizetype posicao = inteiro.size() - 3; posicao > 0; posicao -= 3)
            inteiro.insert(posicao, QLatin1Char('.'));
    }
    // The sign is dropped when the rounded amount is zero: -40 with 2 decimals gives "0,00", not
    // "-0,00".
    QString resultado = m_valor < 0 && arredondado != 0 ? QStringLiteral("-") + inteiro : inteiro;
    if (casas > 0) {
        resultado += QLatin1Char(',');
        resultado += QString::number(arredondado % escalaCasas).rightJustified(casas, QLatin1Char('0'));
    }
    return resultado;
}
