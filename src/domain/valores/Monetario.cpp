/*
 * Reads, limits and formats amounts of money. Typed text passes through LimpaTextoValor,
 * Dinheiro::leTexto and the limits before it reaches SetValor, and a refusal is raised as an
 * error; import fields go through ConverteValorArquivo, which answers a code instead. Reading goes
 * through GetValor, which takes the signed amount from GetValorComSinal and turns a negative one
 * into zero.
 */
#include "domain/valores/Monetario.h"

#include "domain/mensagens/Erro.h"

#include <algorithm>

namespace {
constexpr uint16_t ValorInvalido = 71;
constexpr uint16_t ValorExcedeMaximo = 108;
constexpr qsizetype MaximoDecimaisDigitados = 3;
// A number of months (one decimal) is typed in at most six characters and
// never exceeds 999,9.
constexpr qsizetype TamanhoMaximoMeses = 6;
// Counted in ten-thousandths: 9'999'000 / 10'000 = 999,9.
constexpr Dinheiro MaximoMeses = Dinheiro::deDecimilesimos(9'999'000);

bool ehDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
} // namespace

QString LimpaTextoValor(const QString &texto)
{
    QString limpo;
    qsizetype posicaoVirgula = -1;
    for (const QChar c : texto) {
        if (ehDigito(c)) {
            // The difference counts the comma itself, so it is 1 before the first decimal. In
            // "12,3456" the comma is at 2; the 5 arrives at 5 - 2 = 3 and is kept, the 6 at 6 - 2
            // = 4 and is dropped.
            if (posicaoVirgula < 0 || limpo.size() - posicaoVirgula <= MaximoDecimaisDigitados)
                limpo += c;
        } else if (c == QLatin1Char(',') && posicaoVirgula < 0) {
            posicaoVirgula = limpo.size();
            limpo += c;
        }
    }
    return limpo;
}

QString TMonetario::GetTextoExibicao() const
{
    return GetValor().textoExibicao(CasasDecimais());
}

QString TMonetario::GetTexto() const
{
    return GetValor().texto(CasasDecimais());
}

void TMonetario::SetTexto(const QString &texto)
{
    QString limpo = LimpaTextoValor(texto);
    if (limpo.isEmpty()) {
        // A text with nothing usable, such as "abc", clears the amount and raises no error.
        Limpa();
        return;
    }
    const qsizetype virgula = limpo.indexOf(QLatin1Char(','));
    // Measured before the text may be replaced by "0". "12,345" has 6 - 2 - 1 = 3 decimals and is
    // later cut to "12,34".
    const bool tresDecimais = virgula >= 0 && limpo.size() - virgula - 1 == MaximoDecimaisDigitados;
    if (m_umaCasaDecimal && limpo.size() > TamanhoMaximoMeses)
        limpo = QStringLiteral("0");
    // The third decimal is cut, not rounded (a number of months too long,
    // read as "0", is left with nothing and refused).
    if (tresDecimais)
        limpo.chop(1);
    const std::optional<Dinheiro> valor = Dinheiro::leTexto(limpo);
    if (!valor)
        throw EMonetarioInvalido(ValorExcedeMaximo, limpo);
    // The length test alone is not enough: "999,95" has six characters but exceeds 999,9.
    if (m_umaCasaDecimal && *valor > MaximoMeses)
        throw EMonetarioInvalido(ValorExcedeMaximo);
    // Checked before storing, so a refused amount leaves the old one in place.
    VerificaLimiteDigitado(*valor);
    SetValor(*valor);
}

void TMonetario::SetValor(Dinheiro valor)
{
    if (valor == m_valor)
        return;
    m_valor = valor;
    NotificaAlteracao();
}

Dinheiro TMonetario::GetValor() const
{
    // Goes through the virtual call, so a derived class that computes its amount gets the same
    // floor of zero.
    return std::max(GetValorComSinal(), Dinheiro());
}

Dinheiro TMonetario::GetValorComSinal() const
{
    return m_valor;
}

void TMonetario::Limpa()
{
    m_valor = Dinheiro();
    NotificaAlteracao();
}

void TMonetario::VerificaLimite(Dinheiro valor)
{
    if (ExcedeLimite(valor))
        throw EMonetarioInvalido(ValorExcedeMaximo);
}

void TMonetario::Soma(const TMonetario &outro)
{
    m_valor += outro.GetValor();
}

void TMonetario::Subtrai(const TMonetario &outro)
{
    // The sign is kept inside: 10 - 15 leaves -5, which reads as zero, and adding 7 afterwards
    // gives 2.
    m_valor -= outro.GetValor();
}

uint16_t TMonetario::ConverteValorArquivo(const QString &texto)
{
    if (texto.isEmpty() || !std::all_of(texto.begin(), texto.end(), ehDigito))
        return ValorInvalido;
    QString comVirgula = texto;
    // "12345" gets its comma at 5 - 2 = 3, giving "123,45". The floor of 0 serves a lone digit:
    // "5" becomes ",5".
    comVirgula.insert(std::max<qsizetype>(texto.size() - 2, 0), QLatin1Char(','));
    // All digits, so only a number too long for any amount fails to read.
    const std::optional<Dinheiro> valor = Dinheiro::leTexto(comVirgula);
    if (!valor || ExcedeLimite(*valor))
        return ValorExcedeMaximo;
    SetValor(*valor);
    return 0;
}

QString TNumero::GetTextoExibicao() const
{
    return GetValor().textoExibicao(0);
}

QString TNumero::GetTexto() const
{
    return GetValor().texto(0);
}
