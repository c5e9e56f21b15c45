/*
 * Pins the validation, formatting and storage of CPF, CNPJ and process numbers. Static functions
 * compute check digits, pick the kind by length and answer with message numbers, 0 meaning valid.
 * The value classes apply these rules after stripping separators: strict setters throw and keep
 * the old number, tolerant ones store the new text and note the finding in an attached list.
 * TNiContribuinte holds any of the three kinds, either fixed at construction or following the
 * text.
 */
#include "domain/valores/Ni.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/Erros.h"
#include "domain/valores/NiContribuinte.h"

#include <gtest/gtest.h>

namespace {

// Pairs a number with the message its validation must return, 0 when it is valid.
struct CasoNi
{
    const char *texto;
    uint16_t esperado;
};

QString q(const char *texto)
{
    return QString::fromUtf8(texto);
}

// The message number a strict setter raises, 0 when it takes the text.
template <typename Valor> uint16_t codigoAoDefinir(Valor &valor, const QString &texto)
{
    // Other exception types are left to escape, so an unexpected one fails the test instead of
    // passing as a number.
    try {
        valor.SetNi(texto);
    } catch (const EContribuinteInvalido &erro) {
        return erro.Codigo();
    }
    return 0;
}

} // namespace

TEST(Ni, DigitosVerificadores)
{
    // Nine digits are a CPF base and twelve a CNPJ base. For 529982247 the weights 10 down to 2
    // sum to 295, whose remainder by 11 is 9, so the first digit is 11 - 9 = 2; the second pass
    // includes that digit and gives 5.
    const struct
    {
        const char *base;
        const char *cpf;
        const char *cnpj;
    } casos[] = {
        {"529982247", "25", ""},
        {"123456789", "09", ""},
        {"000000001", "91", ""},
        {"000000000", "00", ""},
        {"112223330001", "", "81"},
        {"000000000001", "", "91"},
        {"112223330002", "", "62"},
        {"112223330000", "", "09"},
        // Not a base: wrong length or a non-digit.
        {"12345678", "", ""},
        {"12345678X", "", ""},
        {"11222333000X", "", ""},
        {"", "", ""},
    };
    for (const auto &caso : casos) {
        EXPECT_EQ(TNi::CalculaDigitosCpf(q(caso.base)), q(caso.cpf)) << caso.base;
        EXPECT_EQ(TNi::CalculaDigitosCnpj(q(caso.base)), q(caso.cnpj)) << caso.base;
        // At most one of the two expected strings in a row is non-empty, so joining them gives the
        // answer for whichever kind the length selects.
        EXPECT_EQ(TNi::CalculaDigitosNi(q(caso.base)), q(caso.cpf) + q(caso.cnpj)) << caso.base;
    }
}

TEST(Ni, ValidaCpf)
{
    // Matching check digits are not enough: "00000000191" and "00000000000" carry the digits
    // computed for their bases in the test above and are still refused with 35, as are the other
    // repeated-digit rows. Empty text has its own number, 38, unless the second argument makes it
    // optional.
    const CasoNi casos[] = {
        {"52998224725", 0},
        {"52998224726", 35},
        {"5299822472", 35},
        {"529982247250", 35},
        {"00000000191", 35},
        {"00000000000", 35},
        {"11111111111", 35},
        {"55555555555", 35},
        {"99999999999", 35},
        {"5299822472X", 35},
        {"", 38},
    };
    for (const CasoNi &caso : casos)
        EXPECT_EQ(TNi::ValidaCpf(q(caso.texto), false), caso.esperado) << caso.texto;
    EXPECT_EQ(TNi::ValidaCpf(QString(), true), 0);
}

TEST(Ni, ValidaCnpj)
{
    // "11222333000009" has the right digits for its base but branch 0000, which is refused. The
    // rows with a root of repeated ones, twos and nines all have correct digits too, so refusing
    // the twos and nines is a separate rule that lets the ones and the zeros through.
    const CasoNi casos[] = {
        {"11222333000181", 0},  {"11222333000182", 36},
        {"11222333000262", 0},  {"11222333000009", 36},
        {"00000000000191", 0},  {"11111111000191", 0},
        {"22222222000191", 36}, {"99999999000191", 36},
        {"1122233300018", 36},  {"", 39},
    };
    for (const CasoNi &caso : casos)
        EXPECT_EQ(TNi::ValidaCnpj(q(caso.texto), false, false), caso.esperado) << caso.texto;
    // The second argument demands the head office, branch 0001; a valid branch 0002 then answers
    // 20. The third makes empty text acceptable.
    EXPECT_EQ(TNi::ValidaCnpj(q("11222333000262"), true, false), 20);
    EXPECT_EQ(TNi::ValidaCnpj(q("11222333000181"), true, false), 0);
    EXPECT_EQ(TNi::ValidaCnpj(QString(), true, true), 0);
}

TEST(Ni, ValidaProcesso)
{
    // Up to 20 letters or digits, not all zeros, with at most one letter: "A1" passes while "AB1"
    // answers 177. Anything else, such as a hyphen, a space or an accented letter, answers 176.
    const CasoNi casos[] = {
        {"123", 0},
        {"00000000000000000000", 37},
        {"000", 37},
        {"0000000000000000000000", 37},
        {"123456789012345678901", 37},
        {"AB1", 177},
        {"A1", 0},
        {"ABC", 177},
        {"12-3", 176},
        {"12 3", 176},
        {"12Ç3", 176},
        {"", 40},
    };
    for (const CasoNi &caso : casos)
        EXPECT_EQ(TProcesso::ValidaProcesso(q(caso.texto), false), caso.esperado) << caso.texto;
    EXPECT_EQ(TProcesso::ValidaProcesso(QString(), true), 0);
}

TEST(Ni, TipoPorTamanhoEValidaNi)
{
    // Lengths 9 and 11 mean CPF, 12 and 14 CNPJ, 15 to 20 a process; tniPorTamanho as a result
    // means no kind fits, which validates as 34. A bare base has a kind but is incomplete, so
    // "529982247" is a CPF that fails with 35.
    const struct
    {
        const char *texto;
        TTipoNi tipo;
        uint16_t validacao;
    } casos[] = {
        {"", tniPorTamanho, 34},
        {"12345678", tniPorTamanho, 34},
        {"529982247", tniCpf, 35},
        {"5299822472", tniPorTamanho, 34},
        {"52998224725", tniCpf, 0},
        {"112223330001", tniCnpj, 36},
        {"11222333000181", tniCnpj, 0},
        {"123456789012345", tniProcesso, 0},
        {"12345678901234567890", tniProcesso, 0},
        {"123456789012345678901", tniPorTamanho, 34},
    };
    for (const auto &caso : casos) {
        EXPECT_EQ(TNi::TipoNiPorTamanho(q(caso.texto)), caso.tipo) << caso.texto;
        EXPECT_EQ(TNi::ValidaNi(q(caso.texto), tniPorTamanho, false, false), caso.validacao) << caso.texto;
    }
    EXPECT_EQ(TNi::ValidaNi(q("52998224725"), tniCnpj, false, false), 36) << "a fixed kind wins";
}

TEST(Ni, SeparadoresEFormatos)
{
    // Dots, hyphens and slashes are removed but spaces stay, so a number typed with spaces is not
    // repaired here.
    EXPECT_EQ(TNi::RemoveSeparadores(q("529.982.247-25")), q("52998224725"));
    EXPECT_EQ(TNi::RemoveSeparadores(q("11.222.333/0001-81")), q("11222333000181"));
    EXPECT_EQ(TNi::RemoveSeparadores(q("-./1 2")), q("1 2"));
    EXPECT_EQ(TNi::FormataCpf(q("52998224725")), q("529.982.247-25"));
    // Formatting depends on the full length; a base without check digits comes back unchanged.
    EXPECT_EQ(TNi::FormataCpf(q("529982247")), q("529982247"));
    EXPECT_EQ(TNi::FormataCnpj(q("11222333000181")), q("11.222.333/0001-81"));
    EXPECT_EQ(TNi::FormataCnpj(q("112223330001")), q("112223330001"));
    EXPECT_EQ(TNi::FormataNi(q("52998224725")), q("529.982.247-25"));
    EXPECT_EQ(TNi::FormataNi(q("11222333000181")), q("11.222.333/0001-81"));
    EXPECT_EQ(TNi::FormataNi(q("123456789012345")), q("123456789012345"));
    EXPECT_EQ(TNi::FormataNi(q("1234567890")), q("1234567890"));
}

TEST(Ni, ObtemFilialEContaNaoBrancos)
{
    // The branch is the four digits after the eight-digit root, given only for a CNPJ that
    // validates: one wrong check digit, or another kind of number, yields empty text.
    EXPECT_EQ(TNi::ObtemFilial(q("11222333000262"), false), q("0002"));
    EXPECT_EQ(TNi::ObtemFilial(q("11222333000263"), false), QString());
    EXPECT_EQ(TNi::ObtemFilial(q("52998224725"), false), QString());
    EXPECT_EQ(TNi::ObtemFilial(q("123456789012345"), false), QString());
    EXPECT_EQ(TNi::ContaCaracteresNaoBrancos(q(" a b  c ")), 3);
}

TEST(Ni, CpfDigitadoComSeparadoresGuardaDigitosEExibeFormatado)
{
    TCpf cpf;
    cpf.SetNi(q("529.982.247-25"));
    EXPECT_EQ(cpf.GetNi(), q("52998224725"));
    EXPECT_EQ(cpf.GetTexto(), q("52998224725"));
    EXPECT_EQ(cpf.GetNiFormatado(), q("529.982.247-25"));
    EXPECT_EQ(cpf.GetTextoExibicao(), q("529.982.247-25"));
    EXPECT_EQ(cpf.GetBase(), q("529982247"));
    EXPECT_TRUE(cpf.Alterado());
}

TEST(Ni, SetterEstritoRecusaEMantemOValor)
{
    TCpf cpf;
    cpf.SetNi(q("52998224725"));
    // Lowered so that the refused set can be seen to leave the flag alone.
    cpf.SetAlterado(false);
    try {
        cpf.SetNi(q("529.982.247-26"));
        FAIL() << "accepted a wrong check digit";
    } catch (const EContribuinteInvalido &erro) {
        EXPECT_EQ(erro.Codigo(), 35);
        // The strict refusal reports the text as typed, separators included, whereas the finding
        // of the tolerant setter holds the stripped digits.
        EXPECT_EQ(erro.Argumentos(), q("529.982.247-26"));
    }
    EXPECT_EQ(cpf.GetNi(), q("52998224725"));
    EXPECT_FALSE(cpf.Alterado());
}

TEST(Ni, SetterTolerantGuardaEAnotaNaLista)
{
    TErros erros;
    TCnpj cnpj;
    cnpj.SetNiTolerante(q("11.222.333/0001-82"));
    EXPECT_EQ(cnpj.GetNi(), q("11222333000182")) << "without a list the finding is dropped";
    cnpj.SetErros(&erros);
    cnpj.SetNiTolerante(q("11.222.333/0001-82"));
    EXPECT_EQ(cnpj.GetNiFormatado(), q("11.222.333/0001-82"));
    ASSERT_EQ(erros.Count(), 1);
    const TErro &erro = erros.GetItem(0);
    EXPECT_NE(dynamic_cast<const EContribuinteInvalido *>(&erro), nullptr);
    EXPECT_EQ(erro.Codigo(), 36);
    EXPECT_EQ(erro.TipoErro(), TErro::Erro);
    EXPECT_EQ(erro.Argumentos(), q("11222333000182"));
    // A valid number adds no finding, but the earlier one stays in the list; setting a good value
    // does not clear it.
    cnpj.SetNiTolerante(q("11222333000181"));
    EXPECT_EQ(erros.Count(), 1);
}

TEST(Ni, SetBaseCompletaComOsDigitos)
{
    TCnpj cnpj;
    // Separators are stripped first, then the computed digits are appended: 112223330001 plus 81.
    cnpj.SetBase(q("11.222.333/0001"));
    EXPECT_EQ(cnpj.GetNi(), q("11222333000181"));
    EXPECT_EQ(cnpj.GetRaiz(), q("11222333"));
    TCpf cpf;
    cpf.SetBase(q("529982247"));
    EXPECT_EQ(cpf.GetNi(), q("52998224725"));
    EXPECT_EQ(codigoAoDefinir(cpf, q("52998224")), 35);
    // Eight digits are no CPF base, so no check digits can be computed. The strict form throws,
    // while the tolerant one below stores the incomplete text as it is and notes one finding.
    EXPECT_THROW(cpf.SetBase(q("52998224")), EContribuinteInvalido);
    TErros erros;
    cpf.SetErros(&erros);
    cpf.SetBaseTolerante(q("00000000"));
    EXPECT_EQ(cpf.GetNi(), q("00000000"));
    EXPECT_EQ(erros.Count(), 1);
}

TEST(Ni, LimpaEsvaziaEAvisa)
{
    TCpf cpf;
    cpf.SetNi(q("52998224725"));
    // Lowered so that Limpa must raise it again; unlike clearing a phone, clearing this value
    // counts as a change.
    cpf.SetAlterado(false);
    cpf.Limpa();
    EXPECT_TRUE(cpf.GetNi().isEmpty());
    EXPECT_TRUE(cpf.GetNiFormatado().isEmpty());
    EXPECT_TRUE(cpf.Alterado());
}

TEST(Ni, CpfOpcionalVazio)
{
    TCpf cpf;
    EXPECT_EQ(codigoAoDefinir(cpf, QString()), 38);
    cpf.SetOpcional(true);
    EXPECT_EQ(codigoAoDefinir(cpf, QString()), 0);
}

TEST(Ni, RespCnpjTrocaTodaFalhaPor195)
{
    // Accepts a CPF, but a wrong digit and empty text both come out as 195 instead of 35 and 38.
    TRespCnpj resp;
    EXPECT_EQ(codigoAoDefinir(resp, q("52998224726")), 195);
    EXPECT_EQ(codigoAoDefinir(resp, QString()), 195);
    EXPECT_EQ(codigoAoDefinir(resp, q("52998224725")), 0);
    try {
        resp.SetNi(q("11111111111"));
    } catch (const EContribuinteInvalido &erro) {
        // The message shows the number with its punctuation although it was given as bare digits.
        EXPECT_EQ(erro.GetMensagem(), q("CPF do responsável perante o CNPJ inválido: 111.111.111-11."));
    }
}

TEST(NiContribuinte, CnpjMatrizRecusaFilial)
{
    // Both accept CNPJ numbers only, and the difference lies in the branch: the same valid 0002
    // number answers 20 for Matriz and passes for Qualquer.
    TNiContribuinte matriz(TSomenteCnpj::Matriz);
    TNiContribuinte qualquer(TSomenteCnpj::Qualquer);
    EXPECT_EQ(codigoAoDefinir(matriz, q("11.222.333/0002-62")), 20);
    EXPECT_EQ(codigoAoDefinir(qualquer, q("11.222.333/0002-62")), 0);
    EXPECT_EQ(qualquer.GetNiFormatado(), q("11.222.333/0002-62"));
    EXPECT_TRUE(matriz.Matriz());
    EXPECT_TRUE(matriz.SomenteCnpj());
}

TEST(NiContribuinte, SomenteCnpjValidaUmCpfComoCnpj)
{
    TNiContribuinte cnpj(TSomenteCnpj::Qualquer);
    // The length does not win here: eleven digits that form a valid CPF are still judged as a
    // CNPJ, and the kind stays tniCnpj afterwards.
    EXPECT_EQ(codigoAoDefinir(cnpj, q("52998224725")), 36);
    EXPECT_EQ(cnpj.GetTipo(), tniCnpj);
}

TEST(NiContribuinte, TipoLivreSegueOTamanho)
{
    // Without a fixed kind, each accepted text decides it again, and GetBase and the formatting
    // follow: nine base digits for a CPF, twelve for a CNPJ.
    TNiContribuinte ni;
    EXPECT_EQ(codigoAoDefinir(ni, q("529.982.247-25")), 0);
    EXPECT_EQ(ni.GetTipo(), tniCpf);
    EXPECT_EQ(ni.GetNiFormatado(), q("529.982.247-25"));
    EXPECT_EQ(ni.GetBase(), q("529982247"));
    EXPECT_EQ(codigoAoDefinir(ni, q("11.222.333/0001-81")), 0);
    EXPECT_EQ(ni.GetTipo(), tniCnpj);
    EXPECT_EQ(ni.GetBase(), q("112223330001"));
    EXPECT_EQ(codigoAoDefinir(ni, q("123456789012345")), 0);
    EXPECT_EQ(ni.GetTipo(), tniProcesso);
    EXPECT_EQ(ni.GetNiFormatado(), q("123456789012345"));
    EXPECT_EQ(codigoAoDefinir(ni, q("1234567890")), 34);
    // The object last held a process number; the nine-digit base is nevertheless completed as a
    // CPF.
    ni.SetBase(q("529982247"));
    EXPECT_EQ(ni.GetNi(), q("52998224725"));
}

TEST(NiContribuinte, VazioDeTipoLivreEObrigatorioMesmoOpcional)
{
    TNiContribuinte ni;
    // Optional has no effect while the kind is free, because empty text has no length to choose
    // one by and answers 41. With the kind fixed to CPF, the same empty text passes.
    ni.SetOpcional(true);
    EXPECT_EQ(ni.Valida(QString()), 41);
    EXPECT_EQ(ni.Valida(q("1234567890")), 34);
    TNiContribuinte cpf(tniCpf);
    cpf.SetOpcional(true);
    EXPECT_EQ(cpf.Valida(QString()), 0);
}

TEST(NiContribuinte, TipoCnpjVoltaALivreComTextoCurto)
{
    TNiContribuinte ni(tniCnpj);
    EXPECT_EQ(ni.ObtemTipo(q("11222333000181")), tniCnpj);
    // Valida changes state here: the eleven-character text releases the CNPJ kind, and from then
    // on the length decides, so fifteen digits read as a process. The order of these calls
    // therefore matters.
    EXPECT_EQ(ni.Valida(q("52998224725")), 0) << "an 11-character text frees the kind";
    EXPECT_EQ(ni.ObtemTipo(q("11222333000181")), tniCnpj) << "by length now";
    EXPECT_EQ(ni.ObtemTipo(q("123456789012345")), tniProcesso);
}

TEST(NiContribuinte, ProcessoFixoAceitaSeparadoresQueOSetterTira)
{
    TNiContribuinte processo(tniProcesso);
    // Valida judges the text as given, so the hyphen answers 176, whereas the setter strips it
    // first. The seven digits left fit no kind by length and pass because the kind is fixed.
    EXPECT_EQ(processo.Valida(q("2015-123")), 176);
    EXPECT_EQ(codigoAoDefinir(processo, q("2015-123")), 0);
    EXPECT_EQ(processo.GetNi(), q("2015123"));
    EXPECT_EQ(processo.GetNiFormatado(), q("2015123"));
}
