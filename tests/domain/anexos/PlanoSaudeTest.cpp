/*
 * Checks the plan's register number and the dates, texts and links of a plan's dependant. The
 * register number's strict setter throws a TErro, whereas the birth date check returns a code in
 * which 0 means accepted. The conversions are plain text functions that return input of another
 * length unchanged or without filling it up. The last test builds the chain from plan to holder to
 * dependant and shows what clearing the lowest link leaves in place.
 */
#include "domain/anexos/PlanoSaude.h"
#include "domain/anexos/DependentePlanoSaude.h"
#include "domain/anexos/RegistroAns.h"
#include "domain/mensagens/Erro.h"

#include <gtest/gtest.h>

namespace {

// The setter checks the number but stores the text as received, with its hyphen or outer blanks,
// so readers must not expect six bare digits.
TEST(RegistroAns, SetTextoGuardaOTextoRecebidoOuRecusaCom256)
{
    TRegistroAns registro;
    registro.SetTexto(QStringLiteral("12345-5"));
    EXPECT_EQ(registro.GetTexto(), QStringLiteral("12345-5"));
    registro.SetTexto(QStringLiteral(" 123455 "));
    EXPECT_EQ(registro.GetTexto(), QStringLiteral(" 123455 "));

    // 12345-4 differs from the accepted 12345-5 in its last digit alone, and 1234 is too short.
    for (const QString &texto : {QStringLiteral("12345-4"), QStringLiteral("1234")}) {
        try {
            registro.SetTexto(texto);
            // Reached only when the setter did not throw.
            ADD_FAILURE() << texto.toStdString();
        } catch (const TErro &erro) {
            EXPECT_EQ(erro.Codigo(), 256);
            EXPECT_EQ(erro.Argumentos(), texto);
        }
        // A refused text must leave the earlier one in place, so the check has to come before the
        // assignment.
        EXPECT_EQ(registro.GetTexto(), QStringLiteral(" 123455 "));
    }
    // Empty text is accepted and clears the number. SetRegistro below stores without the check,
    // which is how 999 gets in.
    registro.SetTexto(QString());
    EXPECT_TRUE(registro.GetTexto().isEmpty());
    registro.SetRegistro(QStringLiteral("999"));
    EXPECT_EQ(registro.GetTexto(), QStringLiteral("999"));
}

TEST(RegistroAns, FormataERemoveHifen)
{
    // The hyphen is added to six digits; five come back as they are.
    EXPECT_EQ(FormataRegistroAns(QStringLiteral("123455")), QStringLiteral("12345-5"));
    EXPECT_EQ(FormataRegistroAns(QStringLiteral("12345")), QStringLiteral("12345"));
    EXPECT_EQ(RemoveHifen(QStringLiteral("12-345-5")), QStringLiteral("123455"));
}

TEST(DependentePlanoSaude, DatasDeNascimento)
{
    // codigo 0 means the date is accepted. evento matters when especial is true.
    struct Caso
    {
        const char *data;
        const char *ano;
        bool especial;
        const char *evento;
        uint16_t codigo;
    };
    // 31 February gives 254, as does a text of seven digits, but 29 February 2001 has its own
    // code, 274. A year after ano gives 253, and so does 1850, while 1851 and 1900 give 268. A
    // birth on 20/06 after an event on 15/06 gives 267 when especial is true; one on 10/06 passes.
    // The event date 30/12/1899 counts as no date, so nothing is compared with it.
    const Caso casos[] = {
        {"31022000", "2015", false, "", 254},
        {"31/02/2000", "2015", false, "", 254},
        {"29022001", "2015", false, "", 274},
        {"29/02/2000", "2015", false, "", 0},
        {"29021900", "2015", false, "", 268},
        {"15061850", "2015", false, "", 253},
        {"15061851", "2015", false, "", 268},
        {"01012016", "2015", false, "", 253},
        // Two-digit years: 90 is 1990, 05 is 2005.
        {"010190", "1989", false, "", 253},
        {"010190", "1990", false, "", 0},
        {"01/01/05", "2004", false, "", 253},
        {"01/01/05", "2005", false, "", 0},
        {"20/06/2015", "2015", true, "15/06/2015", 267},
        {"20/06/2015", "2015", true, "30/12/1899", 0},
        {"20/06/2015", "2015", false, "15/06/2015", 0},
        {"10/06/2015", "2015", true, "15/06/2015", 0},
        {"1234567", "2015", false, "", 254},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.data);
        EXPECT_EQ(TkroDependentePlanoSaude::ValidaDataNascimento(QString::fromLatin1(caso.data),
                                                                 QString::fromLatin1(caso.ano), caso.especial,
                                                                 QString::fromLatin1(caso.evento)),
                  caso.codigo);
    }
}

TEST(DependentePlanoSaude, MaiorDeIdadeEConversoesDeTexto)
{
    // Dates come year first. Against 2015, a birth in 1997 makes 18 years and one on the last day
    // of 1998 makes 17.
    EXPECT_TRUE(TkroDependentePlanoSaude::MaiorDeIdade(QStringLiteral("19970101"), QStringLiteral("2015")));
    EXPECT_FALSE(TkroDependentePlanoSaude::MaiorDeIdade(QStringLiteral("19981231"), QStringLiteral("2015")));

    EXPECT_EQ(TkroDependentePlanoSaude::DataAaaaMmDd(QStringLiteral("05/03/2010")),
              QStringLiteral("20100305"));
    // A two-digit year stays two digits; no century is added.
    EXPECT_EQ(TkroDependentePlanoSaude::DataAaaaMmDd(QStringLiteral("050310")), QStringLiteral("100305"));
    EXPECT_EQ(InverteDataAaaaMmDd(QStringLiteral("20100305")), QStringLiteral("05032010"));
    EXPECT_EQ(FormataDataNascimento(QStringLiteral("05032010")), QStringLiteral("05/03/2010"));
    // The slashes need eight digits. With six the text comes back as it was, and FormataCpf below
    // treats a text that is too short in the same way.
    EXPECT_EQ(FormataDataNascimento(QStringLiteral("050310")), QStringLiteral("050310"));
    EXPECT_EQ(RemoveBarras(QStringLiteral("05/03/2010")), QStringLiteral("05032010"));
    EXPECT_EQ(TkroDependentePlanoSaude::RemoveSeparadores(QStringLiteral("123.456.789-09")),
              QStringLiteral("12345678909"));
    EXPECT_EQ(TkroDependentePlanoSaude::FormataCpf(QStringLiteral("12345678909")),
              QStringLiteral("123.456.789-09"));
    EXPECT_EQ(TkroDependentePlanoSaude::FormataCpf(QStringLiteral("1234")), QStringLiteral("1234"));
}

// Limpa resets the dependant's own data, including the nested name and amount, but keeps the
// relation code and the links upwards, so a cleared object can be filled again under the same
// holder.
TEST(DependentePlanoSaude, LimpaGuardaARelacao)
{
    // Each object is given the address of the one above it. Declared from the top down, they are
    // destroyed from the bottom up, so no link outlives its target.
    TkroPlanoSaude operadora(nullptr);
    TkroTitularPlanoSaude titular(&operadora);
    TkroDependentePlanoSaude dependente(&titular);
    dependente.SetId(7);
    dependente.SetDataNascimento(QStringLiteral("20100305"));
    dependente.SetCdRelacao(QStringLiteral("06"));
    dependente.ValorPago().SetValor(Dinheiro::deInteiro(5));
    dependente.Dependente().Nome().SetTexto(QStringLiteral("ANA"));
    dependente.Limpa();
    EXPECT_EQ(dependente.Id(), 0);
    EXPECT_TRUE(dependente.DataNascimento().isEmpty());
    EXPECT_EQ(dependente.CdRelacao(), QStringLiteral("06"));
    EXPECT_EQ(dependente.ValorPago().GetValor(), Dinheiro());
    EXPECT_TRUE(dependente.Dependente().Nome().GetTexto().isEmpty());
    EXPECT_EQ(dependente.Titular(), &titular);
    EXPECT_EQ(titular.PlanoSaude(), &operadora);
}

} // namespace
