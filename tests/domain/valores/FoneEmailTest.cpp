/*
 * Checks how phone parts and e-mail addresses are validated, stored and reported. Validation
 * answers with a message number, 0 meaning accepted. The strict SetTexto throws an exception
 * carrying that number, while SetTextoTolerante keeps the text and records the finding in the
 * TErros list attached through SetErros. The AdicionaErro methods instead judge what is already
 * stored and append to a list given by the caller.
 */
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/Erros.h"
#include "domain/valores/Email.h"
#include "domain/valores/Fone.h"

#include <gtest/gtest.h>

namespace {

QString q(const char *texto)
{
    return QString::fromUtf8(texto);
}

// Pairs an input with the message number its validation must return.
struct Caso
{
    const char *texto;
    uint16_t esperado;
};

// The message number a strict setter raises, 0 when it takes the text.
template <typename Erro, typename Valor> uint16_t codigoAoDefinir(Valor &valor, const QString &texto)
{
    // Erro appears in no parameter, so callers name it explicitly while Valor is deduced. An
    // exception of another type is not caught here and fails the calling test.
    try {
        valor.SetTexto(texto);
    } catch (const Erro &erro) {
        return erro.Codigo();
    }
    return 0;
}

} // namespace

TEST(Fone, ValidaDddNumeroERamal)
{
    TFone fone;
    // Two digits without a leading zero, judged after outer spaces are trimmed: " 61 " passes and
    // "01" does not. Empty text is refused because the part is mandatory until SetOpcional(true).
    const Caso ddds[] = {{"11", 0}, {" 61 ", 0}, {"01", 53}, {"1", 53}, {"111", 53}, {"1A", 53}, {"", 53}};
    for (const Caso &caso : ddds)
        EXPECT_EQ(fone.Ddd().ValidaDdd(q(caso.texto)), caso.esperado) << caso.texto;
    // The leading zero is reported ahead of the length: "0" is far too short yet yields 242,
    // whereas "1234567" yields 85.
    const Caso numeros[] = {{"12345678", 0},   {"123456789012", 0}, {"1234567", 85}, {"1234-5678", 85},
                            {"01234567", 242}, {"0", 242},          {"", 85}};
    for (const Caso &caso : numeros)
        EXPECT_EQ(fone.Numero().ValidaNumeroFone(q(caso.texto)), caso.esperado) << caso.texto;
    // Unlike the other two parts, an empty Ramal passes without being made optional, and spaces
    // are not trimmed, so " 1" yields 87.
    const Caso ramais[] = {{"", 0}, {"123", 0}, {"12a", 87}, {" 1", 87}};
    for (const Caso &caso : ramais)
        EXPECT_EQ(TFoneRamal::ValidaRamal(q(caso.texto)), caso.esperado) << caso.texto;

    // Being optional excuses empty text alone; validation still answers 242 for a string of zeros,
    // which the tolerant setter treats differently.
    fone.Ddd().SetOpcional(true);
    fone.Numero().SetOpcional(true);
    EXPECT_EQ(fone.Ddd().ValidaDdd(QString()), 0);
    EXPECT_EQ(fone.Numero().ValidaNumeroFone(QString()), 0);
    EXPECT_EQ(fone.Numero().ValidaNumeroFone(q("00000000")), 242);
}

TEST(Fone, SetterEstritoDeDddENumeroEsvaziaAntesDeRecusar)
{
    TFone fone;
    fone.Ddd().SetTexto(q(" 61 "));
    EXPECT_EQ(fone.Ddd().GetTexto(), q("61"));
    EXPECT_EQ(fone.Ddd().GetTextoExibicao(), q("(61)"));
    // Lowered so that finding it raised later shows that the refused set touched the value.
    fone.Ddd().SetAlterado(false);
    try {
        fone.Ddd().SetTexto(q("01"));
        FAIL();
    } catch (const EFoneInvalido &erro) {
        EXPECT_EQ(erro.Codigo(), 53);
        EXPECT_TRUE(erro.Argumentos().isEmpty());
    }
    // The strict setter empties the part before it throws, so the earlier 61 is lost and the part
    // counts as changed. Code that catches the exception cannot count on the old text.
    EXPECT_TRUE(fone.Ddd().GetTexto().isEmpty());
    EXPECT_TRUE(fone.Ddd().Alterado());
    EXPECT_TRUE(fone.Ddd().GetTextoExibicao().isEmpty());

    fone.Numero().SetTexto(q("32221234"));
    EXPECT_EQ(fone.Numero().GetTextoExibicao(), q("3222-1234"));
    EXPECT_EQ(codigoAoDefinir<EFoneInvalido>(fone.Numero(), q("0322")), 242);
    EXPECT_TRUE(fone.Numero().GetTexto().isEmpty());
}

TEST(Fone, SetterEstritoDeRamalMantemOValor)
{
    TFoneRamal ramal;
    ramal.SetTexto(q("12"));
    // Here the check comes before the store, so the old "12" survives the refusal, and the
    // exception carries the refused text, which the one for Ddd leaves out.
    try {
        ramal.SetTexto(q("1x"));
        FAIL();
    } catch (const EFoneInvalido &erro) {
        EXPECT_EQ(erro.Codigo(), 87);
        EXPECT_EQ(erro.Argumentos(), q("1x"));
    }
    EXPECT_EQ(ramal.GetTexto(), q("12"));
    EXPECT_EQ(ramal.GetTextoExibicao(), q("12"));
}

TEST(Fone, ExibicaoDoNumero)
{
    TFoneNumero numero;
    // The hyphen goes before the last four digits, so "12345" shows as 1-2345, and four digits or
    // fewer show without one. The tolerant setter is used because lengths such as these are
    // refused by the strict one.
    const struct
    {
        const char *texto;
        const char *exibido;
    } casos[] = {{"", ""}, {"1234", "1234"}, {"12345", "1-2345"}, {"123456789", "12345-6789"}};
    for (const auto &caso : casos) {
        numero.SetTextoTolerante(q(caso.texto));
        EXPECT_EQ(numero.GetTextoExibicao(), q(caso.exibido)) << caso.texto;
    }
}

TEST(Fone, TolerantGuardaEAnota)
{
    TErros erros;
    TFone fone;
    // One call on the phone attaches the list to its three parts; each of the sets below then adds
    // one finding, in call order.
    fone.SetErros(&erros);
    fone.Ddd().SetTextoTolerante(q("1"));
    fone.Numero().SetTextoTolerante(q("1234"));
    fone.Ramal().SetTextoTolerante(q("r1"));
    EXPECT_EQ(fone.Ddd().GetTexto(), q("1"));
    EXPECT_EQ(fone.Numero().GetTexto(), q("1234"));
    EXPECT_EQ(fone.Ramal().GetTexto(), q("r1"));
    ASSERT_EQ(erros.Count(), 3);
    EXPECT_EQ(erros.GetItem(0).Codigo(), 53);
    EXPECT_EQ(erros.GetItem(0).Argumentos(), q("1"));
    EXPECT_EQ(erros.GetItem(1).Codigo(), 85);
    EXPECT_EQ(erros.GetItem(2).Codigo(), 87);
    // The list keeps the exception's derived type, so a reader can still tell a phone finding from
    // others.
    EXPECT_NE(dynamic_cast<const EFoneInvalido *>(&erros.GetItem(2)), nullptr);
}

TEST(Fone, NumeroOpcionalSoDeZerosViraVazio)
{
    TErros erros;
    TFoneNumero numero;
    numero.SetErros(&erros);
    // For an optional number the tolerant setter turns all zeros into empty text and records
    // nothing. Once mandatory, the same "0000" is stored as typed and noted as 242.
    numero.SetOpcional(true);
    numero.SetTextoTolerante(q("0000"));
    EXPECT_TRUE(numero.GetTexto().isEmpty());
    EXPECT_EQ(erros.Count(), 0);
    numero.SetOpcional(false);
    numero.SetTextoTolerante(q("0000"));
    EXPECT_EQ(numero.GetTexto(), q("0000"));
    ASSERT_EQ(erros.Count(), 1);
    EXPECT_EQ(erros.GetItem(0).Codigo(), 242);
}

TEST(Fone, LimpaNaoAvisaEAdicionaErroLevaAsChaves)
{
    TFone fone;
    fone.Ddd().SetTexto(q("61"));
    fone.Numero().SetTexto(q("32221234"));
    fone.Ramal().SetTexto(q("1"));
    // Lowered first, so the check after Limpa shows that Ddd is emptied without being marked as
    // changed.
    fone.Ddd().SetAlterado(false);
    fone.Limpa();
    EXPECT_TRUE(fone.Ddd().GetTexto().isEmpty());
    EXPECT_TRUE(fone.Numero().GetTexto().isEmpty());
    EXPECT_TRUE(fone.Ramal().GetTexto().isEmpty());
    EXPECT_FALSE(fone.Ddd().Alterado());

    TErros erros;
    // Ddd is empty after Limpa and still mandatory, hence 53. The last three arguments travel with
    // the finding and come back as AQuemPertence, QuemEh and Objeto.
    fone.AdicionaErroDdd(&erros, q("1"), q("x"), 17);
    // This list was not attached with SetErros, so the tolerant set adds nothing to it; the second
    // finding comes from AdicionaErroNumero, which keeps the count at 2.
    fone.Numero().SetTextoTolerante(q("1234567"));
    fone.AdicionaErroNumero(&erros, q("1"), q("x"), 18);
    ASSERT_EQ(erros.Count(), 2);
    EXPECT_EQ(erros.GetItem(0).Codigo(), 53);
    EXPECT_EQ(erros.GetItem(0).Objeto(), 17);
    EXPECT_EQ(erros.GetItem(1).Codigo(), 85);
    EXPECT_EQ(erros.GetItem(1).Argumentos(), q("1234567"));
    EXPECT_EQ(erros.GetItem(1).AQuemPertence(), q("1"));
    EXPECT_EQ(erros.GetItem(1).QuemEh(), q("x"));
    EXPECT_EQ(erros.GetItem(1).Objeto(), 18);
}

TEST(Email, Automato)
{
    TEmail email;
    // The two sides of the @ follow different rules. The left side may hold accents, many symbols
    // and a quoted stretch with spaces or escaped quotes, but no carriage return. The domain needs
    // a dot, and its labels may not be empty, start with a digit, end with a hyphen or hold
    // accents, though a double hyphen inside is fine.
    const Caso casos[] = {
        {"joao.silva@exemplo.com.br", 0},
        {"a@b.c", 0},
        {"joao@exemplo", 51},
        {"joao@1exemplo.com", 51},
        {"joao@exemplo-.com", 51},
        {"joao@ex--emplo.com", 0},
        {"joao@exemplo.com.", 51},
        {"joao@exemplo..com", 51},
        {"\"joao silva\"@exemplo.com", 0},
        {"\"jo\\\"ao\"@exemplo.com", 0},
        {"\"jo\rao\"@exemplo.com", 51},
        {"\"joao\".silva@exemplo.com", 0},
        {"joão@exemplo.com", 0},
        {"joao@exemplão.com", 51},
        {"joao..silva@exemplo.com", 51},
        {".joao@exemplo.com", 51},
        {"joao@@exemplo.com", 51},
        {"jo ao@exemplo.com", 51},
        {"!#$%&'*+-=?^_`{}~@x.y", 0},
        {"joao@exemplo.com ", 51},
        {"", 51},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(email.ValidaEmail(q(caso.texto)), caso.esperado) << caso.texto;

    // 41 letters, the 9 characters of "@exemplo." and one more make 51. That 51 is a length, while
    // the one expected from ValidaEmail is the message number; dropping the first letter leaves 50
    // characters, which pass.
    const QString cinquenta = QString(41, u'a') + q("@exemplo.") + u'c';
    ASSERT_EQ(cinquenta.size(), 51);
    EXPECT_EQ(email.ValidaEmail(cinquenta), 51);
    EXPECT_EQ(email.ValidaEmail(cinquenta.mid(1)), 0);
    email.SetOpcional(true);
    EXPECT_EQ(email.ValidaEmail(QString()), 0);
}

TEST(Email, SetterEstritoEsvaziaAntesDeRecusar)
{
    TEmail email;
    email.SetTexto(q("a@b.com"));
    EXPECT_EQ(email.GetTexto(), q("a@b.com"));
    try {
        email.SetTexto(q("a@b"));
        FAIL();
    } catch (const EEmailInvalido &erro) {
        // The refused text is worked into the message, so it must reach the exception even though
        // the stored value is emptied.
        EXPECT_EQ(erro.GetMensagem(), q("Correio eletrônico(e-mail) inválido: a@b."));
    }
    EXPECT_TRUE(email.GetTexto().isEmpty());
}

TEST(Email, TolerantEAdicionaErro)
{
    TErros erros;
    TEmail email;
    email.SetErros(&erros);
    email.SetTextoTolerante(q("a@b"));
    EXPECT_EQ(email.GetTexto(), q("a@b"));
    ASSERT_EQ(erros.Count(), 1);
    EXPECT_EQ(erros.GetItem(0).Codigo(), 51);

    // Three calls leave two entries: the invalid text gives error 51, the empty optional value
    // only the warning 52, and the valid address nothing. This list is separate from the attached
    // one, which receives the tolerant setter's findings.
    TErros pendencias;
    email.AdicionaErro(&pendencias, q("dono"), q("quem"), 21);
    email.SetOpcional(true);
    email.Limpa();
    email.AdicionaErro(&pendencias, q("dono"), q("quem"), 21);
    email.SetTextoTolerante(q("a@b.com"));
    email.AdicionaErro(&pendencias, q("dono"), q("quem"), 21);
    ASSERT_EQ(pendencias.Count(), 2);
    EXPECT_EQ(pendencias.GetItem(0).Codigo(), 51);
    EXPECT_EQ(pendencias.GetItem(0).TipoErro(), TErro::Erro);
    EXPECT_EQ(pendencias.GetItem(0).Argumentos(), q("a@b"));
    EXPECT_EQ(pendencias.GetItem(1).Codigo(), 52);
    EXPECT_EQ(pendencias.GetItem(1).TipoErro(), TErro::Aviso);
    EXPECT_TRUE(pendencias.SemErros() == false);
}
