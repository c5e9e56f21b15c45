/*
 * Does the calculator's arithmetic on whole numbers scaled by 10^12 and turns them to and from
 * text. Input from typed text or a money amount is scaled up once, Opera works on the scaled
 * values and brings products and quotients back to the same scale, and the text methods split off
 * the decimals again. FormataMascara lays the digits from textoFixo into a display mask. Reading
 * and calculating answer empty when a 128-bit step overflows.
 */
#include "shell/calculo/NumeroCalculadora.h"

#include <algorithm>

namespace {
__extension__ typedef __int128 Inteiro;

// Has no overflow check; the exponents used here run from 0 to 12, far below the 38 that 128 bits
// can hold.
Inteiro PotenciaDeDez(int expoente)
{
    Inteiro resultado = 1;
    for (int i = 0; i < expoente; ++i)
        resultado *= 10;
    return resultado;
}

const Inteiro Escala = PotenciaDeDez(TNumeroCalculadora::Casas);

bool EhDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Peels digits off the low end. The value must not be negative: the loop would not run and the
// text would be empty, so callers pass absolute values.
QString TextoInteiro(Inteiro valor)
{
    if (valor == 0)
        return QStringLiteral("0");
    QString texto;
    for (; valor > 0; valor /= 10)
        texto.prepend(QChar(u'0' + static_cast<char16_t>(valor % 10)));
    return texto;
}

// Rounded half away from zero.
Inteiro DivideArredondado(Inteiro dividendo, Inteiro divisor)
{
    const Inteiro quociente = dividendo / divisor;
    const Inteiro resto = dividendo % divisor;
    const Inteiro absResto = resto < 0 ? -resto : resto;
    const Inteiro absDivisor = divisor < 0 ? -divisor : divisor;
    // Asks whether twice the remainder reaches the divisor, without a doubling that could
    // overflow. For -7 / 2 the quotient is -3 and the remainder 1 in size; 1 >= 2 - 1, so the
    // result is -4. The sign comes from the operands because the quotient may be 0, as in -1 / 2.
    if (absResto >= absDivisor - absResto)
        return quociente + (((dividendo < 0) != (divisor < 0)) ? -1 : 1);
    return quociente;
}

bool EhPosicao(QChar c)
{
    return c == QLatin1Char('9') || c == QLatin1Char('Z') || c == QLatin1Char('z');
}
} // namespace

TNumeroCalculadora TNumeroCalculadora::deDinheiro(Dinheiro valor)
{
    return TNumeroCalculadora(Inteiro{valor.decimilesimos()} * (Escala / Dinheiro::Escala));
}

std::optional<TNumeroCalculadora> TNumeroCalculadora::leTexto(const QString &texto)
{
    qsizetype i = 0;
    const bool negativo = texto.startsWith(QLatin1Char('-'));
    if (negativo)
        ++i;
    Inteiro valor = 0;
    for (; i < texto.size() && EhDigito(texto.at(i)); ++i) {
        if (__builtin_mul_overflow(valor, 10, &valor) ||
            __builtin_add_overflow(valor, texto.at(i).unicode() - u'0', &valor))
            return std::nullopt;
    }
    // Scaling limits the integer part to about 1.7 x 10^26; anything larger answers empty.
    if (__builtin_mul_overflow(valor, Escala, &valor))
        return std::nullopt;
    if (i < texto.size() && texto.at(i) == QLatin1Char(',')) {
        ++i;
        // The weight starts at a tenth and reaches 0 after twelve digits, so later ones add
        // nothing. For "1,5" the value is 10^12 + 5 x 10^11.
        Inteiro peso = Escala / 10;
        for (; i < texto.size() && EhDigito(texto.at(i)); ++i, peso /= 10)
            valor += (texto.at(i).unicode() - u'0') * peso;
    }
    // Any character left over, as in "1.5" or "1,2,3", makes the whole text invalid.
    if (i != texto.size())
        return std::nullopt;
    return TNumeroCalculadora(negativo ? -valor : valor);
}

QString TNumeroCalculadora::textoFixo(int casas) const
{
    casas = std::clamp(casas, 0, Casas);
    const Inteiro absoluto = m_valor < 0 ? -m_valor : m_valor;
    // Rounding comes before the split so that a carry reaches the integer part: 0,995 with two
    // places becomes 100 hundredths, "1,00". The padding below keeps inner zeros, as in "1,05".
    const Inteiro arredondado = DivideArredondado(absoluto, PotenciaDeDez(Casas - casas));
    const Inteiro escalaCasas = PotenciaDeDez(casas);
    QString resultado = TextoInteiro(arredondado / escalaCasas);
    if (casas > 0)
        resultado += QLatin1Char(',') +
                     TextoInteiro(arredondado % escalaCasas).rightJustified(casas, QLatin1Char('0'));
    return resultado;
}

QString TNumeroCalculadora::textoGeral() const
{
    constexpr int DigitosSignificativos = 15;
    const Inteiro absoluto = m_valor < 0 ? -m_valor : m_valor;
    const Inteiro inteiro = absoluto / Escala;
    const int digitosInteiros = inteiro == 0 ? 0 : static_cast<int>(TextoInteiro(inteiro).size());
    // Integer digits use up the 15 available: 1234,5 leaves 11 decimals, trimmed afterwards to
    // "1234,5". A zero integer part uses none, and textoFixo then caps the places at 12.
    QString texto = textoFixo(DigitosSignificativos - digitosInteiros);
    // Zeros are trimmed only after a comma; otherwise "100" would shrink to "1".
    if (texto.contains(QLatin1Char(','))) {
        while (texto.endsWith(QLatin1Char('0')))
            texto.chop(1);
        if (texto.endsWith(QLatin1Char(',')))
            texto.chop(1);
    }
    return m_valor < 0 && texto != QLatin1String("0") ? QLatin1Char('-') + texto : texto;
}

TNumeroCalculadora TNumeroCalculadora::operator-() const
{
    return TNumeroCalculadora(-m_valor);
}

std::optional<TNumeroCalculadora> TNumeroCalculadora::Opera(QChar operacao,
                                                            const TNumeroCalculadora &direita) const
{
    Inteiro resultado = 0;
    switch (operacao.unicode()) {
    case u'+':
        if (__builtin_add_overflow(m_valor, direita.m_valor, &resultado))
            return std::nullopt;
        return TNumeroCalculadora(resultado);
    case u'-':
        if (__builtin_sub_overflow(m_valor, direita.m_valor, &resultado))
            return std::nullopt;
        return TNumeroCalculadora(resultado);
    case u'x':
        if (__builtin_mul_overflow(m_valor, direita.m_valor, &resultado))
            return std::nullopt;
        // The raw product carries the scale twice: 2 x 3 gives 6 x 10^24, divided back to 6 x
        // 10^12. It must fit before that division, so products overflow from about 1.7 x 10^14.
        return TNumeroCalculadora(DivideArredondado(resultado, Escala));
    case u'/':
        // The dividend is scaled first, or the decimals would be lost: 1 / 3 becomes 10^24 / (3 x
        // 10^12) = 333333333333 trillionths.
        if (direita.m_valor == 0 || __builtin_mul_overflow(m_valor, Escala, &resultado))
            return std::nullopt;
        return TNumeroCalculadora(DivideArredondado(resultado, direita.m_valor));
    default:
        // An unknown operation, including none at all, keeps the left value and ignores the right
        // one.
        return *this;
    }
}

QString FormataMascara(const QString &mascara, const TNumeroCalculadora &valor)
{
    const qsizetype virgula = mascara.indexOf(QLatin1Char(','));
    const int casas =
        virgula < 0
            ? 0
            : static_cast<int>(std::count_if(mascara.cbegin() + virgula + 1, mascara.cend(), EhPosicao));
    const QString fixo = valor.textoFixo(casas);
    const qsizetype virgulaFixo = fixo.indexOf(QLatin1Char(','));
    const QString inteiro = virgulaFixo < 0 ? fixo : fixo.left(virgulaFixo);
    const QString decimais = virgulaFixo < 0 ? QString() : fixo.mid(virgulaFixo + 1);

    QString resultado = mascara;
    // A leading "-" in the mask shows only for negative values; zero gets a blank.
    if (!valor.Negativo() && resultado.startsWith(QLatin1Char('-')))
        resultado[0] = QLatin1Char(' ');
    if (virgula >= 0) {
        qsizetype proximo = 0;
        for (qsizetype i = virgula + 1; i < resultado.size(); ++i)
            if (EhPosicao(resultado.at(i)))
                resultado[i] = decimais.at(proximo++);
    }
    qsizetype digito = inteiro.size() - 1;
    // Fills from the units leftwards: 5,5 in "ZZ9,99" puts 5 on the "9" and blanks both "Z",
    // giving "  5,50". Points passed while digits remain stay in place.
    for (qsizetype i = (virgula < 0 ? mascara.size() : virgula) - 1; i >= 0; --i) {
        const QChar c = mascara.at(i);
        if (digito >= 0) {
            if (EhPosicao(c))
                resultado[i] = inteiro.at(digito--);
        } else if (c == QLatin1Char('.')) {
            // With the digits used up, a point survives only when a "9" stands to its left, since
            // that position will show a 0.
            if (i == 0 || mascara.at(i - 1) != QLatin1Char('9'))
                resultado[i] = QLatin1Char(' ');
        } else if (c == QLatin1Char('9')) {
            resultado[i] = QLatin1Char('0');
        } else if (c == QLatin1Char('Z') || c == QLatin1Char('z')) {
            resultado[i] = QLatin1Char(' ');
        }
    }
    return resultado;
}
