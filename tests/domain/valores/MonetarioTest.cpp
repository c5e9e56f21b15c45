/*
 * Pins how a monetary field reads typed text, refuses what it cannot hold, prints its amount and
 * tells observers about changes. Typed text is cleaned, cut to two decimals and stored as a
 * Dinheiro; a refusal throws EMonetarioInvalido and leaves amount, flag and observers untouched.
 * The field may hold a negative amount, but ordinary reads show it as zero. Conversion of a file
 * field answers with a number instead of throwing.
 */
#include "domain/valores/Monetario.h"
#include "domain/mensagens/Erro.h"
#include "domain/valores/DragMonetario.h"

#include "../ContaAvisos.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
Dinheiro d(int64_t decimilesimos)
{
    return Dinheiro::deDecimilesimos(decimilesimos);
}

// The refusal a strict set raised, if any.
std::optional<EMonetarioInvalido> recusa(TMonetario &valor, const QString &texto)
{
    // Returns a copy, since the caught exception ends with its handler; other exception types pass
    // through to the test.
    try {
        valor.SetTexto(texto);
    } catch (const EMonetarioInvalido &erro) {
        return erro;
    }
    return std::nullopt;
}
} // namespace

TEST(Monetario, DigitacaoLimpaCortaEGuarda)
{
    const struct
    {
        const char *digitado;
        int64_t guardado;
    } casos[] = {
        {"1.234,567", 12345600}, // cut, not rounded
        {"12abc34", 12340000},
        {"1.234,5", 12345000},
        {"-15,00", 150000},
        {" 7 ", 70000},
        {"0,99999", 9900},
        {"1,2,3", 12300},
        {",5", 5000},
        {"10,", 100000},
        {"99.999.999.999,99", 999999999999900},
        {"99.999.999.999,999", 999999999999900},
    };
    for (const auto &caso : casos) {
        TMonetario valor;
        valor.SetTexto(QString::fromUtf8(caso.digitado));
        EXPECT_EQ(valor.GetValorComSinal().decimilesimos(), caso.guardado) << caso.digitado;
    }
}

TEST(Monetario, TextoVazioOuSemDigitosZeraEAvisa)
{
    // Nothing is left of these after cleaning, which counts as zero; a lone comma does survive and
    // is refused instead. The observer is attached after the first SetValor, so the single notice
    // belongs to SetTexto.
    for (const char *digitado : {"", "abc", "-."}) {
        ContaAvisos avisos;
        TMonetario valor;
        valor.SetValor(d(50000));
        valor.AdicionaObservador(&avisos);
        valor.SetTexto(QString::fromUtf8(digitado));
        EXPECT_TRUE(valor.Zerado()) << digitado;
        EXPECT_EQ(avisos.alteracoes, 1) << digitado;
    }
}

TEST(Monetario, DigitacaoRecusadaLevanta108EMantemOValor)
{
    const struct
    {
        const char *digitado;
        const char *argumento;
    } casos[] = {
        {",", ","},                                       // does not read
        {"100.000.000.000,00", ""},                       // above the maximum: no argument
        {"99999999999999999999", "99999999999999999999"}, // too large for any amount
    };
    for (const auto &caso : casos) {
        ContaAvisos avisos;
        TMonetario valor;
        valor.SetValor(d(120000));
        // Flag lowered and observer attached after the starting amount is set, so any trace of
        // change below would come from the refused text.
        valor.SetAlterado(false);
        valor.AdicionaObservador(&avisos);
        const std::optional<EMonetarioInvalido> erro = recusa(valor, QString::fromUtf8(caso.digitado));
        ASSERT_TRUE(erro.has_value()) << caso.digitado;
        EXPECT_EQ(erro->Codigo(), 108);
        EXPECT_EQ(erro->Argumentos(), QString::fromUtf8(caso.argumento));
        EXPECT_EQ(valor.GetValor(), d(120000));
        EXPECT_EQ(avisos.alteracoes, 0);
        EXPECT_FALSE(valor.Alterado());
    }
}

TEST(Monetario, ExibicaoETextoGuardado)
{
    TMonetario valor;
    valor.SetValor(d(12345678000));
    EXPECT_EQ(valor.GetTextoExibicao(), QStringLiteral("1.234.567,80"));
    EXPECT_EQ(valor.GetTexto(), QStringLiteral("1234567,80"));

    TMonetario meses;
    // With one decimal both forms print 999,9 instead of 999,90.
    meses.SetUmaCasaDecimal(true);
    meses.SetTexto(QStringLiteral("999,9"));
    EXPECT_EQ(meses.GetTextoExibicao(), QStringLiteral("999,9"));
    EXPECT_EQ(meses.GetTexto(), QStringLiteral("999,9"));

    // TNumero prints no decimals, yet still groups thousands on display.
    TNumero contador;
    contador.SetValor(Dinheiro::deInteiro(12345));
    EXPECT_EQ(contador.GetTextoExibicao(), QStringLiteral("12.345"));
    EXPECT_EQ(contador.GetTexto(), QStringLiteral("12345"));
}

TEST(Monetario, ValorNegativoLidoEExibidoComoZero)
{
    TMonetario valor;
    TMonetario maior;
    maior.SetValor(d(300000));
    valor.SetValor(d(100000));
    // 10,00 less 30,00 is kept as -20,00, but GetValor, Zerado and the display treat it as zero;
    // GetValorComSinal is the read that reveals the debt.
    valor.Subtrai(maior);
    EXPECT_EQ(valor.GetValorComSinal(), d(-200000));
    EXPECT_EQ(valor.GetValor(), Dinheiro());
    EXPECT_TRUE(valor.Zerado());
    EXPECT_EQ(valor.GetTextoExibicao(), QStringLiteral("0,00"));

    // A negative amount adds as zero.
    TMonetario soma;
    soma.Soma(valor);
    EXPECT_EQ(soma.GetValorComSinal(), Dinheiro());
}

TEST(Monetario, SetValorSoAvisaQuandoMudaELimpaSempreAvisa)
{
    ContaAvisos avisos;
    TMonetario valor;
    valor.AdicionaObservador(&avisos);
    // An equal amount brings no notice and leaves the flag down, whereas Limpa notifies even when
    // the field is already zero: one change plus two clears make 3.
    valor.SetValor(d(10000));
    EXPECT_EQ(avisos.alteracoes, 1);
    valor.SetAlterado(false);
    valor.SetValor(d(10000));
    EXPECT_EQ(avisos.alteracoes, 1);
    EXPECT_FALSE(valor.Alterado());
    valor.Limpa();
    valor.Limpa();
    EXPECT_EQ(avisos.alteracoes, 3);
    EXPECT_TRUE(valor.Alterado());
}

TEST(Monetario, SetValorESomaNaoVerificamOLimite)
{
    TMonetario valor;
    valor.SetValor(Dinheiro::maximo());
    // The field is operand and target at once and must simply double. Neither SetValor nor Soma
    // guards the limit, so a caller that needs it has to call VerificaLimite, which accepts the
    // maximum itself.
    valor.Soma(valor);
    EXPECT_EQ(valor.GetValor(), Dinheiro::maximo() + Dinheiro::maximo());
    try {
        TMonetario::VerificaLimite(valor.GetValor());
        FAIL();
    } catch (const EMonetarioInvalido &erro) {
        EXPECT_EQ(erro.Codigo(), 108);
        EXPECT_TRUE(erro.Argumentos().isEmpty());
    }
    EXPECT_NO_THROW(TMonetario::VerificaLimite(Dinheiro::maximo()));
}

TEST(Monetario, LimpaTextoValor)
{
    // Cleaning keeps three decimals, one more than a typed amount stores; the second comma is
    // dropped along with the digits past the third.
    EXPECT_EQ(LimpaTextoValor(QStringLiteral("R$ -1.234,5678,9")), QStringLiteral("1234,567"));
    EXPECT_EQ(LimpaTextoValor(QStringLiteral("abc")), QString());
}

TEST(Monetario, ConverteValorArquivo)
{
    // The last two digits are the decimals: "0000012345" is 123,45. Empty or non-digit text
    // answers 71 and a value over the maximum 108, and both leave the 7,00 in place. Thirteen
    // nines are exactly the maximum.
    const struct
    {
        const char *campo;
        uint16_t resposta;
        int64_t guardado; // the amount afterwards; it starts at 7,00
    } casos[] = {
        {"0000012345", 0, 1234500},
        {"12", 0, 1200},
        {"5", 0, 5000}, // a lone digit reads as tenths
        {"0", 0, 0},
        {"9999999999999", 0, 999999999999900},
        {"12a45", 71, 70000},
        {" 1245", 71, 70000},
        {"-1245", 71, 70000},
        {"", 71, 70000},
        {"10000000000000", 108, 70000},
        {"99999999999999999999999999", 108, 70000},
    };
    for (const auto &caso : casos) {
        TMonetario valor;
        valor.SetValor(d(70000));
        EXPECT_EQ(valor.ConverteValorArquivo(QString::fromUtf8(caso.campo)), caso.resposta) << caso.campo;
        EXPECT_EQ(valor.GetValor(), d(caso.guardado)) << caso.campo;
    }
}

TEST(Monetario, ArrastoCarregaOValorLidoDoTexto)
{
    const TDragMonetario arrasto(QStringLiteral("1.234,56"));
    EXPECT_EQ(arrasto.Monetario().GetValor(), d(12345600));
    // Dropped data reaches a Qt widget as a QMimeData pointer, so the cast must recover the type
    // from the base class.
    const QMimeData *dados = &arrasto;
    EXPECT_NE(qobject_cast<const TDragMonetario *>(dados), nullptr);
    // The constructor parses the text by the field's strict rules, so unreadable text means no
    // drag object is built.
    EXPECT_THROW(TDragMonetario(QStringLiteral(",")), EMonetarioInvalido);
}
