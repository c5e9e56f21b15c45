/*
 * Tests how a row of text columns turns into a retention code that answers questions about
 * deductions, exemptions and courts. A row is built by linha and loaded by carregado together with
 * a nature number, after which the tests query the getters. Later tests cover clearing, copying
 * and comparing loaded codes.
 */
#include "domain/declaracao/CodigoRetencao.h"

#include <gtest/gtest.h>

namespace {
// Only code and year are required; an empty deduction or exemption list stands for none. The annex
// is fixed at 0, so a test that needs another one sets it after loading.
TLinhaCodRet linha(const char *codigo, const char *ano, const char *deducao = "", const char *isentos = "")
{
    TLinhaCodRet resultado;
    resultado.CodRetencao = QString::fromUtf8(codigo);
    resultado.Ano = QString::fromUtf8(ano);
    resultado.Anexo = QStringLiteral("0");
    resultado.Deducao = QString::fromUtf8(deducao);
    resultado.RendimentosIsentos = QString::fromUtf8(isentos);
    return resultado;
}

// The nature is passed beside the row because it is not one of its columns, yet it decides whether
// some exemptions count.
TCodigoRetencao carregado(const TLinhaCodRet &origem, uint8_t natureza = 0)
{
    TCodigoRetencao codigo;
    codigo.CarregaLinha(origem, natureza);
    return codigo;
}
} // namespace

TEST(CodigoRetencao, DeducoesPorEspecie)
{
    // The column is a list separated by semicolons. Here 2 is the entry left out, and GetDeducaoPP
    // is the getter that answers false.
    const TCodigoRetencao codigo = carregado(linha("0561", "2015", "1;3;4"));
    EXPECT_TRUE(codigo.GetDeducaoPO());
    EXPECT_FALSE(codigo.GetDeducaoPP());
    EXPECT_TRUE(codigo.GetDeducaoDP());
    EXPECT_TRUE(codigo.GetDeducaoPA());
    // A single total is never taken in this edition.
    EXPECT_FALSE(carregado(linha("0561", "2015", "T")).GetDeducao());
}

TEST(CodigoRetencao, IsentosQueDependemDaNatureza)
{
    // The same entry can count or not depending on the nature: 7 gives exempt profits with nature
    // 3 but not with 1, and A holds with 2 but not with 3. The rows without such a pair check
    // plain entries, for instance that 1;2 does not switch on GetIsentoAbono.
    const struct
    {
        const char *isentos;
        uint8_t natureza;
        // A pointer to member lets one table drive different getters.
        bool (TCodigoRetencao::*atributo)() const;
        bool esperado;
    } casos[] = {
        {"7", 3, &TCodigoRetencao::GetIsentoLucros, true},
        {"8", 8, &TCodigoRetencao::GetIsentoLucros, true},
        {"7", 1, &TCodigoRetencao::GetIsentoLucros, false},
        {"A", 2, &TCodigoRetencao::GetIsentoBolsaMedico, true},
        {"A", 3, &TCodigoRetencao::GetIsentoBolsaMedico, false},
        {"B", 8, &TCodigoRetencao::GetIsentoVoluntarioCopa, true},
        {"B", 1, &TCodigoRetencao::GetIsentoVoluntarioCopa, false},
        {"C", 9, &TCodigoRetencao::GetIsentoContribuicoes8995, true},
        {"1;2;3", 9, &TCodigoRetencao::GetIsentoIndenizacao, true},
        {"1;2", 9, &TCodigoRetencao::GetIsentoAbono, false},
        {"5", 9, &TCodigoRetencao::GetIsentoOutros, true},
    };
    for (const auto &caso : casos) {
        const TCodigoRetencao codigo = carregado(linha("3533", "2015", "", caso.isentos), caso.natureza);
        // The parentheses around the member access are required, because a call binds tighter than
        // the .* operator. The nature is cast to int since a uint8_t would be printed as a
        // character.
        EXPECT_EQ((codigo.*caso.atributo)(), caso.esperado)
            << caso.isentos << " natureza " << int(caso.natureza);
    }
}

TEST(CodigoRetencao, MolestiaSozinhaNaoContaComoIsento)
{
    // GetTemIsentos is not simply true when some exemption is set: entry 6 alone sets illness yet
    // leaves it false, and adding entry 2 makes it true.
    const TCodigoRetencao molestia = carregado(linha("3533", "2015", "", "6"));
    EXPECT_TRUE(molestia.GetIsentoMolestia());
    EXPECT_FALSE(molestia.GetTemIsentos());
    EXPECT_TRUE(carregado(linha("3533", "2015", "", "6;2")).GetTemIsentos());
    // Profits that the nature does not admit are no exempt kind either.
    EXPECT_FALSE(carregado(linha("3533", "2015", "", "7"), 1).GetTemIsentos());
}

TEST(CodigoRetencao, TipoJusticaPorCodigoEAno)
{
    // The year matters as well as the code: 5936 belongs to no court in 2004 but to the labour
    // court in 2015.
    const struct
    {
        const char *codigo;
        const char *ano;
        TCodigoRetencao::TipoJustica esperado;
    } casos[] = {
        {"5936", "2004", TCodigoRetencao::NenhumaJustica}, {"5936", "2015", TCodigoRetencao::JusticaTrabalho},
        {"5928", "2005", TCodigoRetencao::JusticaFederal}, {"1895", "2015", TCodigoRetencao::JusticaEstadual},
        {"0561", "2015", TCodigoRetencao::NenhumaJustica},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(carregado(linha(caso.codigo, caso.ano)).GetTipoJustica(), caso.esperado)
            << caso.codigo << caso.ano;
}

TEST(CodigoRetencao, ColunasDeTextoEBandeiras)
{
    // Two notations for flags meet in one row: In4 and SubJudice use S and N, while DecimoTerceiro
    // uses T and F. The F in PfPjAmbos is plain text and comes back unchanged.
    TLinhaCodRet origem = linha("3533", "2015");
    origem.Resumo = QStringLiteral("Aposentadoria");
    origem.PfPjAmbos = QStringLiteral("F");
    origem.NatDeclarante = QStringLiteral("01234589");
    origem.In4 = QStringLiteral("S");
    origem.SubJudice = QStringLiteral("N");
    origem.DecimoTerceiro = QStringLiteral("T");
    const TCodigoRetencao codigo = carregado(origem);
    EXPECT_EQ(codigo.GetResumo(), QStringLiteral("Aposentadoria"));
    EXPECT_EQ(codigo.GetPfPjAmbos(), QStringLiteral("F"));
    EXPECT_EQ(codigo.GetNatDeclarante(), QStringLiteral("01234589"));
    EXPECT_TRUE(codigo.GetIn4());
    EXPECT_FALSE(codigo.GetSubJudice());
    EXPECT_TRUE(codigo.GetDecimoTerceiro());
    origem.DecimoTerceiro = QStringLiteral("F");
    EXPECT_FALSE(carregado(origem).GetDecimoTerceiro());
}

TEST(CodigoRetencao, LimpaGuardaAnexoETipoJustica)
{
    // The annex is set to 2 after loading so that it differs from the 0 in the row. Limpa empties
    // code, year, deductions and exemptions but keeps the annex and court type, so a cleared
    // object still answers JusticaTrabalho.
    TCodigoRetencao codigo = carregado(linha("5936", "2015", "1;2;3;4", "1;2;6"));
    codigo.SetAnexo(QStringLiteral("2"));
    codigo.Limpa();
    EXPECT_TRUE(codigo.GetCodigo().isEmpty());
    EXPECT_TRUE(codigo.GetAno().isEmpty());
    EXPECT_FALSE(codigo.GetDeducaoPO());
    EXPECT_FALSE(codigo.GetIsentoMolestia());
    EXPECT_FALSE(codigo.GetTemIsentos());
    EXPECT_EQ(codigo.GetAnexo(), QStringLiteral("2"));
    EXPECT_EQ(codigo.GetTipoJustica(), TCodigoRetencao::JusticaTrabalho);
}

TEST(CodigoRetencao, CopiaAtributosLevaTudo)
{
    // Nature 0 still admits entry A, so the copy has a nature-dependent exemption to carry over.
    const TCodigoRetencao origem = carregado(linha("5936", "2015", "2", "A;6"), 0);
    TCodigoRetencao copia;
    copia.CopiaAtributos(origem);
    EXPECT_EQ(copia.GetCodigo(), QStringLiteral("5936"));
    EXPECT_TRUE(copia.GetDeducaoPP());
    EXPECT_TRUE(copia.GetIsentoBolsaMedico());
    EXPECT_TRUE(copia.GetIsentoMolestia());
    EXPECT_EQ(copia.GetTipoJustica(), TCodigoRetencao::JusticaTrabalho);
}

TEST(CodigoRetencao, ContemAtributosDe)
{
    // Containment runs one way: deductions 1;2;3;4 include 3, but 3 does not include the rest. The
    // differing codes, 0561 and 0588, do not prevent a match.
    const TCodigoRetencao todas = carregado(linha("0561", "2015", "1;2;3;4"));
    const TCodigoRetencao dependentes = carregado(linha("0588", "2015", "3"));
    EXPECT_TRUE(todas.ContemAtributosDe(dependentes));
    EXPECT_FALSE(dependentes.ContemAtributosDe(todas));

    // Profits and the 13th month are not compared; illness is.
    TLinhaCodRet comLucros = linha("0588", "2015", "3", "7");
    comLucros.DecimoTerceiro = QStringLiteral("T");
    EXPECT_TRUE(dependentes.ContemAtributosDe(carregado(comLucros, 0)));
    EXPECT_FALSE(dependentes.ContemAtributosDe(carregado(linha("0588", "2015", "3", "6"))));
}
