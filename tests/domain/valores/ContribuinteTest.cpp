/*
 * Checks a taxpayer made of a number and a name, the date rules for a special event, and
 * TResponsavel, which adds phone, fax and e-mail. The type of the number decides the rules for the
 * name, so changing one alters how the other is judged. A strict setter can throw on a bad value,
 * while its Tolerante form keeps the value. The fault then reaches a TErros list, at once if
 * SetErros attached one, or when a validating call is handed the list.
 */
#include "domain/valores/Contribuinte.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/Erros.h"
#include "domain/valores/Responsavel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Decodes as UTF-8, which accented arguments such as "saída definitiva do país" need in order to
// match.
QString q(const char *texto)
{
    return QString::fromUtf8(texto);
}

// One expected entry of an error list, where objeto is the number that marks the field at fault.
struct Achado
{
    uint16_t codigo;
    uint8_t objeto;
    TErro::Tipo tipo;
};

// Keeps the order of the list, so comparing the result also checks the order in which the faults
// were found.
std::vector<uint16_t> codigos(const TErros &erros)
{
    std::vector<uint16_t> resultado;
    for (qsizetype i = 0; i < erros.Count(); ++i)
        resultado.push_back(erros.GetItem(i).Codigo());
    return resultado;
}

} // namespace

TEST(Contribuinte, RegrasDoNomeSeguemONumero)
{
    TContribuinte contribuinte;
    contribuinte.SetNi(q("529.982.247-25"));
    EXPECT_EQ(contribuinte.Nome().Tipo(), tniCpf);
    // The same name is refused under a CPF and accepted under a CNPJ, so the number has to be set
    // before the name.
    EXPECT_THROW(contribuinte.Nome().SetTexto(q("ACME 2 LTDA")), EContribuinteInvalido);
    contribuinte.SetNi(q("11.222.333/0001-81"));
    EXPECT_EQ(contribuinte.Nome().Tipo(), tniCnpj);
    contribuinte.Nome().SetTexto(q("ACME 2 LTDA"));
    EXPECT_EQ(contribuinte.Valida(), 0);

    // Going back to a CPF neither throws nor drops the stored name; the mismatch comes out in the
    // next Valida.
    contribuinte.SetNiTolerante(q("52998224725"));
    EXPECT_EQ(contribuinte.Nome().Tipo(), tniCpf);
    EXPECT_EQ(contribuinte.Valida(), 80) << "the stored name now breaks person rules";

    contribuinte.SetTipo(tniProcesso);
    EXPECT_EQ(contribuinte.Nome().Tipo(), tniProcesso);
}

TEST(Contribuinte, ConstrutoresDosTipos)
{
    // With no type given the name starts as tniPorTamanho, and it takes tniCpf or tniCnpj once a
    // number is set, as in the test above.
    EXPECT_EQ(TContribuinte().Nome().Tipo(), tniPorTamanho);
    EXPECT_EQ(TContribuinte(tniCpf).Nome().Tipo(), tniCpf);
    TContribuinte matriz(TSomenteCnpj::Matriz);
    EXPECT_EQ(matriz.Nome().Tipo(), tniCnpj);
    EXPECT_TRUE(matriz.Matriz());
    EXPECT_TRUE(matriz.SomenteCnpj());
    TResponsavel responsavel;
    EXPECT_EQ(responsavel.GetTipo(), tniCpf);
    EXPECT_EQ(responsavel.Nome().Tipo(), tniCpf);
}

TEST(Contribuinte, ValidaNumeroAntesDoNome)
{
    TContribuinte contribuinte(tniCpf);
    contribuinte.Nome().SetTextoTolerante(q("A"));
    // Both parts are bad, but Valida returns a single code and looks at the number first: 38 hides
    // the name's 75 until a number is set.
    EXPECT_EQ(contribuinte.Valida(), 38);
    EXPECT_EQ(contribuinte.ValidaNi(), 38);
    contribuinte.SetNi(q("52998224725"));
    EXPECT_EQ(contribuinte.Valida(), 75);
    contribuinte.SetOpcional(true);
    contribuinte.Nome().Limpa();
    // The qualified call runs the TNiContribuinte version, which covers the number; the name was
    // emptied on the line before. As the object is now optional, two empty parts give 0 where the
    // empty number gave 38.
    contribuinte.TNiContribuinte::Limpa();
    EXPECT_EQ(contribuinte.Valida(), 0);
}

TEST(Contribuinte, AdicionaErrosComAsChaves)
{
    TErros erros;
    TContribuinte contribuinte(tniCpf);
    // Both values are invalid, so the tolerant setters are needed to get them stored for the calls
    // under test.
    contribuinte.SetNiTolerante(q("52998224726"));
    contribuinte.Nome().SetTextoTolerante(q("ANA2"));
    contribuinte.AdicionaErroNi(&erros, q("1"), q("529.982.247-26"), 15);
    contribuinte.AdicionaErroNome(&erros, q("1"), q("529.982.247-26"), 16);
    ASSERT_EQ(erros.Count(), 2);
    const TErro &ni = erros.GetItem(0);
    EXPECT_NE(dynamic_cast<const EContribuinteInvalido *>(&ni), nullptr);
    EXPECT_EQ(ni.Codigo(), 35);
    // The argument is the stored number without punctuation, while QuemEh returns the caller's
    // text as it was passed.
    EXPECT_EQ(ni.Argumentos(), q("52998224726"));
    EXPECT_EQ(ni.AQuemPertence(), q("1"));
    EXPECT_EQ(ni.QuemEh(), q("529.982.247-26"));
    EXPECT_EQ(ni.Objeto(), 15);
    EXPECT_EQ(ni.TipoErro(), TErro::Erro);
    EXPECT_EQ(ni.Botoes(), TErro::BotoesOk);
    const TErro &nome = erros.GetItem(1);
    EXPECT_EQ(nome.Codigo(), 80);
    // For the name, the argument joins the stored text and the caller's key with a blank between
    // them.
    EXPECT_EQ(nome.Argumentos(), q("ANA2 529.982.247-26"));
    EXPECT_EQ(nome.Objeto(), 16);

    contribuinte.SetNi(q("52998224725"));
    contribuinte.Nome().SetTexto(q("ANA"));
    // With both parts valid the same calls add nothing, so the count stays at 2.
    contribuinte.AdicionaErroNi(&erros, q("1"), q("x"), 15);
    contribuinte.AdicionaErroNome(&erros, q("1"), q("x"), 16);
    EXPECT_EQ(erros.Count(), 2);
}

TEST(Contribuinte, CopiaParaLevaNumeroENomeComSeusErros)
{
    TContribuinte origem;
    origem.SetNiTolerante(q("11222333000182"));
    origem.Nome().SetTextoTolerante(q("ACME"));
    TErros erros;
    TContribuinte destino;
    // Only the destination has a list, so the 36 found in it comes from the copy: the bad number
    // is stored there and reported, not thrown.
    destino.SetErros(&erros);
    origem.CopiaPara(destino);
    EXPECT_EQ(destino.GetNi(), q("11222333000182"));
    EXPECT_EQ(destino.Nome().GetTexto(), q("ACME"));
    EXPECT_EQ(codigos(erros), (std::vector<uint16_t>{36}));

    TContribuinte vazio;
    // Copying from an empty source clears what the destination held; it does not skip the empty
    // parts.
    vazio.CopiaPara(destino);
    EXPECT_TRUE(destino.GetNi().isEmpty());
    EXPECT_TRUE(destino.Nome().GetTexto().isEmpty());
}

TEST(Contribuinte, AlteradoELimpaCobremNumeroENome)
{
    TContribuinte contribuinte(tniCpf);
    EXPECT_FALSE(contribuinte.Alterado());
    contribuinte.Nome().SetTexto(q("ANA"));
    EXPECT_TRUE(contribuinte.Alterado());
    // The flag works in both directions: a change to the name or the number alone marks the whole,
    // and clearing the whole clears the name.
    contribuinte.SetAlterado(false);
    EXPECT_FALSE(contribuinte.Nome().Alterado());
    contribuinte.SetNi(q("52998224725"));
    EXPECT_TRUE(contribuinte.Alterado());
    contribuinte.Limpa();
    EXPECT_TRUE(contribuinte.GetNi().isEmpty());
    EXPECT_TRUE(contribuinte.Nome().GetTexto().isEmpty());
}

TEST(Contribuinte, SetErrosLigaNumeroENome)
{
    TErros erros;
    TContribuinte contribuinte(tniCpf);
    contribuinte.SetErros(&erros);
    // With a list attached each tolerant setter reports at once, with no call to Valida: "1" adds
    // 35 and "A" adds 75.
    contribuinte.SetNiTolerante(q("1"));
    contribuinte.Nome().SetTextoTolerante(q("A"));
    EXPECT_EQ(codigos(erros), (std::vector<uint16_t>{35, 75}));
}

TEST(DataEvento, SituacaoEspecial)
{
    // 30/12/1899 and an empty text both count as no date. A CNPJ then gets 127, and its type is
    // not checked when a date is present. A CPF without a date gets 129 for types 1 and 2, with
    // the event's name as argument, and 128 for types 3 and 0. Type 0 also adds 130, so that row
    // expects two codes; type -1 with a date gets 130 alone.
    const struct
    {
        const char *ni;
        const char *data;
        int16_t tipo;
        // When false nothing is checked: the last row repeats the date and type that give 128 and
        // 130, yet expects no code.
        bool especial;
        std::vector<uint16_t> esperado;
        // Compared with the first error only, and not used by rows that expect none.
        const char *argumento;
    } casos[] = {
        {"11222333000181", "30/12/1899", 1, true, {127}, ""},
        {"11222333000181", "", 0, true, {127}, ""},
        {"11222333000181", "01/02/2015", 0, true, {}, ""},
        {"52998224725", "30/12/1899", 1, true, {129}, "encerramento de espólio"},
        {"52998224725", "", 2, true, {129}, "saída definitiva do país"},
        {"52998224725", "30/12/1899", 3, true, {128}, ""},
        {"52998224725", "30/12/1899", 0, true, {128, 130}, ""},
        {"52998224725", "01/02/2015", -1, true, {130}, ""},
        {"52998224725", "01/02/2015", 1, true, {}, ""},
        {"52998224725", "30/12/1899", 0, false, {}, ""},
    };
    for (const auto &caso : casos) {
        TErros erros;
        TNiContribuinte ni;
        ni.SetNi(q(caso.ni));
        ni.ValidaDataEvento(&erros, q("1"), q("quem"), 7, q(caso.data), caso.tipo, caso.especial);
        EXPECT_EQ(codigos(erros), caso.esperado) << caso.ni << " " << caso.data << " " << caso.tipo;
        if (erros.Count() > 0) {
            const TErro &erro = erros.GetItem(0);
            EXPECT_NE(dynamic_cast<const ETipoDataEventoInvalida *>(&erro), nullptr);
            EXPECT_EQ(erro.Argumentos(), q(caso.argumento));
            EXPECT_EQ(erro.Objeto(), 7);
            EXPECT_EQ(erro.TipoErro(), TErro::Erro);
        }
    }
}

TEST(Responsavel, ValidaResponsavelNaOrdemComOsCodigosDeCampo)
{
    TResponsavel responsavel;
    // Set on purpose, to show that ValidaResponsavel turns it off: the empty number still gives
    // 38, and the flag is false afterwards.
    responsavel.SetOpcional(true);
    // This is the only bad value entered, and it gives the 85 of field 20. The other entries come
    // from parts left empty, of which only the e-mail is a mere warning.
    responsavel.Fax().Numero().SetTextoTolerante(q("123"));
    TErros erros;
    responsavel.ValidaResponsavel(&erros);
    const std::vector<Achado> esperado = {
        {38, 15, TErro::Erro}, {75, 16, TErro::Erro}, {53, 17, TErro::Erro},
        {85, 18, TErro::Erro}, {85, 20, TErro::Erro}, {52, 21, TErro::Aviso},
    };
    // Stops here on a difference in size, since the loop would otherwise ask for items the list
    // may not have.
    ASSERT_EQ(erros.Count(), static_cast<qsizetype>(esperado.size()));
    for (size_t i = 0; i < esperado.size(); ++i) {
        const TErro &erro = erros.GetItem(static_cast<qsizetype>(i));
        EXPECT_EQ(erro.Codigo(), esperado[i].codigo) << i;
        EXPECT_EQ(erro.Objeto(), esperado[i].objeto) << i;
        EXPECT_EQ(erro.TipoErro(), esperado[i].tipo) << i;
    }
    EXPECT_FALSE(responsavel.Opcional());
}

TEST(Responsavel, CompletoSoRecebeFaltaDeEmailComoAviso)
{
    TResponsavel responsavel;
    responsavel.SetNi(q("529.982.247-25"));
    responsavel.Nome().SetTexto(q("MARIA DA SILVA"));
    responsavel.Fone().Ddd().SetTexto(q("61"));
    responsavel.Fone().Numero().SetTexto(q("32221234"));
    responsavel.Fax().Ddd().SetTextoTolerante(q("0"));
    TErros erros;
    responsavel.ValidaResponsavel(&erros);
    ASSERT_EQ(codigos(erros), (std::vector<uint16_t>{52})) << "the fax area code is not checked";
    // The call takes no keys, so the person's own number, with its punctuation, serves as both.
    EXPECT_EQ(erros.GetItem(0).AQuemPertence(), q("529.982.247-25"));
    EXPECT_EQ(erros.GetItem(0).QuemEh(), q("529.982.247-25"));
    // SemErros disregards warnings, so a list holding only the missing e-mail still counts as free
    // of errors.
    EXPECT_TRUE(erros.SemErros());

    responsavel.Email().SetTexto(q("maria@exemplo.com.br"));
    // Emptied so that the warning from the first pass cannot be taken for a result of the second.
    erros.Limpa();
    responsavel.ValidaResponsavel(&erros);
    EXPECT_EQ(erros.Count(), 0);
}

TEST(Responsavel, LimpaESetErrosCobremTodasAsPartes)
{
    TErros erros;
    TResponsavel responsavel;
    // One call reaches the nested parts as well. The codes below follow the order of the setters:
    // 35 number, 75 name, 53 phone area code, 87 fax extension, 51 e-mail. A malformed e-mail
    // gives 51, while a missing one gave 52 above.
    responsavel.SetErros(&erros);
    responsavel.SetNiTolerante(q("1"));
    responsavel.Nome().SetTextoTolerante(q("A"));
    responsavel.Fone().Ddd().SetTextoTolerante(q("0"));
    responsavel.Fax().Ramal().SetTextoTolerante(q("x"));
    responsavel.Email().SetTextoTolerante(q("x"));
    EXPECT_EQ(codigos(erros), (std::vector<uint16_t>{35, 75, 53, 87, 51}));

    responsavel.Limpa();
    EXPECT_TRUE(responsavel.GetNi().isEmpty());
    EXPECT_TRUE(responsavel.Nome().GetTexto().isEmpty());
    EXPECT_TRUE(responsavel.Fone().Ddd().GetTexto().isEmpty());
    EXPECT_TRUE(responsavel.Fax().Ramal().GetTexto().isEmpty());
    EXPECT_TRUE(responsavel.Email().GetTexto().isEmpty());
}
