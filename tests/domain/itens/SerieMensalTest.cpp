/*
 * Checks the monthly series of an item, twelve months plus a thirteenth for the 13th salary, and
 * the groups of series built on it: taxable, suspended, compensation and exempt amounts. A write
 * to a month flows into the series total and into a change mark that the group reports, while
 * copies, clears and zero checks go over the group. The taxable and compensation groups start out
 * marked as changed, so a test that looks for a new change first calls SetAlterado(false).
 */
#include "domain/itens/Compensacao.h"
#include "domain/itens/RendimentosIsentos.h"
#include "domain/itens/RendimentosTributaveis.h"

#include "../ContaAvisos.h"

#include <gtest/gtest.h>

namespace {
Dinheiro reais(int64_t inteiro)
{
    return Dinheiro::deInteiro(inteiro);
}
} // namespace

// Months 1 to 12 hold 1 to 12 reais, which add up to 78; the 1000 in month 13 stays out of the
// total. Months are counted from 1, and 0 or 14 throws instead of reaching a neighbouring amount.
TEST(SerieMensal, TotalSomaOsDozeMesesSemODecimoTerceiro)
{
    TSerieMensal serie;
    for (int mes = 1; mes <= 12; ++mes)
        serie.Mes(mes).SetValor(reais(mes));
    serie.Mes(13).SetValor(reais(1000));
    EXPECT_EQ(serie.Total().GetValor(), reais(78));
    EXPECT_THROW(serie.Mes(0), std::out_of_range);
    EXPECT_THROW(serie.Mes(14), std::out_of_range);
}

// The total stays zero and unmarked after a write to month 13, so a group that asked just its
// totals would miss the change. It has to look at month 13 itself, both for Alterado and for
// RendimentoZerado.
TEST(SerieMensal, DecimoTerceiroNaoMudaOTotalMasMarcaAlterado)
{
    TRendimentosTributaveis rendimentos;
    rendimentos.SetAlterado(false);
    rendimentos.GetRendimento(13).SetValor(reais(500));
    EXPECT_EQ(rendimentos.GetSerie(TRendimentosTributaveis::Rendimento).Total().GetValor(), Dinheiro());
    EXPECT_FALSE(rendimentos.GetSerie(TRendimentosTributaveis::Rendimento).Total().Alterado());
    EXPECT_TRUE(rendimentos.Alterado());
    EXPECT_FALSE(rendimentos.RendimentoZerado());
}

TEST(SerieMensal, AlteradoDosMesesQueContam)
{
    // Months 1 to 12 of every series count through their totals; the 13th
    // only for series 0 to 3.
    struct Caso
    {
        TRendimentosTributaveis::Serie serie;
        int mes;
        bool alterado;
    };
    for (const Caso caso : {Caso{TRendimentosTributaveis::DeducaoPA, 4, true},
                            Caso{TRendimentosTributaveis::ImpostoRetido, 13, true},
                            Caso{TRendimentosTributaveis::DeducaoPO, 13, false}}) {
        TRendimentosTributaveis rendimentos;
        rendimentos.SetAlterado(false);
        rendimentos.GetSerie(caso.serie).Mes(caso.mes).SetValor(reais(1));
        EXPECT_EQ(rendimentos.Alterado(), caso.alterado) << caso.serie << " " << caso.mes;
    }
}

TEST(SerieMensal, AlteradoFicaPresoAteSetAlterado)
{
    TRendimentosTributaveis rendimentos;
    EXPECT_TRUE(rendimentos.Alterado()); // adding the months marked the totals
    rendimentos.SetAlterado(false);
    EXPECT_FALSE(rendimentos.Alterado());
    rendimentos.GetImpostoRetido(2).SetValor(reais(3));
    EXPECT_TRUE(rendimentos.Alterado());
    // The group has already reported a change, and clearing the mark of one series does not take
    // that back; SetAlterado(false) has to be called on the group.
    rendimentos.GetSerie(TRendimentosTributaveis::ImpostoRetido).SetAlterado(false);
    EXPECT_TRUE(rendimentos.Alterado());
}

TEST(SerieMensal, CalculaDeducoesSomaAsQuatroEspecies)
{
    TRendimentosTributaveis rendimentos;
    rendimentos.GetDeducaoPO(5).SetValor(reais(1));
    rendimentos.GetDeducaoPP(5).SetValor(reais(2));
    rendimentos.GetDeducaoDP(5).SetValor(reais(3));
    rendimentos.GetDeducaoPA(5).SetValor(reais(10));
    rendimentos.GetDeducaoPA(13).SetValor(reais(7));
    // A stale value: month 6 has none of the four deductions, so CalculaDeducoes must overwrite
    // the 99 with zero rather than skip the month.
    rendimentos.GetDeducao(6).SetValor(reais(99));
    rendimentos.CalculaDeducoes();
    // 1 + 2 + 3 + 10 = 16 for month 5; month 13 gets its own sum of 7, which the series total
    // leaves out.
    EXPECT_EQ(rendimentos.GetDeducao(5).GetValor(), reais(16));
    EXPECT_EQ(rendimentos.GetDeducao(6).GetValor(), Dinheiro());
    EXPECT_EQ(rendimentos.GetDeducao(13).GetValor(), reais(7));
    EXPECT_EQ(rendimentos.GetSerie(TRendimentosTributaveis::Deducao).Total().GetValor(), reais(16));
}

TEST(SerieMensal, ValorNegativoContaComoZerado)
{
    TRendimentosTributaveis rendimentos;
    TMonetario cem;
    cem.SetValor(reais(100));
    // Zero minus 100 leaves a negative amount, which the zero checks treat as zero.
    rendimentos.GetMolestia(3).Subtrai(cem);
    EXPECT_TRUE(rendimentos.TodosZerados());
    rendimentos.GetMolestia(13).SetValor(reais(1));
    EXPECT_FALSE(rendimentos.TodosZerados());
}

TEST(SerieMensal, CopiaParaObjetoNovoSoAvisaOsValoresNaoZerados)
{
    TRendimentosTributaveis origem;
    origem.GetRendimento(1).SetValor(reais(10));
    origem.GetImpostoRetido(13).SetValor(reais(2));
    ContaAvisos avisosMes1;
    ContaAvisos avisosMes2;
    // Declared after the two counters so that it is destroyed before them: two of its months are
    // given their addresses.
    TRendimentosTributaveis destino;
    destino.GetRendimento(1).AdicionaObservador(&avisosMes1);
    destino.GetRendimento(2).AdicionaObservador(&avisosMes2);
    origem.CopiaPara(destino);
    EXPECT_EQ(destino.GetRendimento(1).GetValor(), reais(10));
    EXPECT_EQ(destino.GetImpostoRetido(13).GetValor(), reais(2));
    EXPECT_EQ(destino.GetSerie(TRendimentosTributaveis::Rendimento).Total().GetValor(), reais(10));
    // One notice for the month that received 10; month 2, zero on both sides, stays silent.
    EXPECT_EQ(avisosMes1.alteracoes, 1);
    EXPECT_EQ(avisosMes2.alteracoes, 0);
}

TEST(SerieMensal, ObtemTabelaEnderecaSerieEMes)
{
    TRendimentosTributaveis rendimentos;
    TRendimentosTributaveis::Tabela tabela{};
    rendimentos.ObtemTabela(tabela);
    // The first index is the series and the second the month minus one, so the 13th month sits at
    // index 12. The table holds the addresses of the group's own amounts, not copies.
    EXPECT_EQ(tabela[3][12], &rendimentos.GetImpostoRetido(13));
    EXPECT_EQ(tabela[0][0], &rendimentos.GetRendimento(1));
    EXPECT_EQ(tabela[7][5], &rendimentos.GetDeducaoPA(6));
}

TEST(SerieMensal, ZeradosOlhamDecimoTerceiroETotal)
{
    TRendimentosTributaveis rendimentos;
    EXPECT_TRUE(rendimentos.ImpostoRetidoZerado());
    rendimentos.GetImpostoRetido(12).SetValor(reais(1));
    EXPECT_FALSE(rendimentos.ImpostoRetidoZerado());
    EXPECT_TRUE(rendimentos.DeducaoZerada());
    rendimentos.LimpaImpostoRetido();
    EXPECT_TRUE(rendimentos.ImpostoRetidoZerado());
}

TEST(SerieMensal, SubJudiceIncluiODeposito)
{
    TSubJudice suspensos;
    suspensos.SetAlterado(false);
    suspensos.GetDepositoJudicial(13).SetValor(reais(4));
    EXPECT_TRUE(suspensos.Alterado());
    EXPECT_FALSE(suspensos.DepositoZerado());

    TSubJudice copia;
    suspensos.CopiaPara(copia);
    EXPECT_EQ(copia.GetDepositoJudicial(13).GetValor(), reais(4));

    TRendimentosTributaveis &comoBase = suspensos;
    // Called through the base reference, Limpa must still reach the deposit that TSubJudice adds,
    // so it depends on virtual dispatch.
    comoBase.Limpa();
    EXPECT_TRUE(suspensos.DepositoZerado());
}

TEST(SerieMensal, CompensacaoAnoAtualEAnterior)
{
    TCompensacao compensacao;
    EXPECT_TRUE(compensacao.Alterado());
    compensacao.SetAlterado(false);
    compensacao.GetAnoAnterior(13).SetValor(reais(8));
    EXPECT_TRUE(compensacao.Alterado());
    EXPECT_FALSE(compensacao.AnoAnteriorZerado());
    EXPECT_TRUE(compensacao.AnoAtualZerado());
    EXPECT_FALSE(compensacao.TodosZerados());
    compensacao.LimpaAnoAnterior();
    EXPECT_TRUE(compensacao.TodosZerados());
}

TEST(SerieMensal, IsentosComecamSemAlteracao)
{
    TRendimentosIsentos isentos;
    EXPECT_FALSE(isentos.Alterado());
    // Unlike the taxable group, a new exempt group is unmarked. Its text is kept with the
    // surrounding spaces.
    isentos.DescricaoOutros().SetTexto(QStringLiteral("  bolsa  "));
    EXPECT_EQ(isentos.DescricaoOutros().GetTexto(), QStringLiteral("  bolsa  "));
    EXPECT_TRUE(isentos.Alterado());
}

TEST(SerieMensal, IsentosAlteradoPorMesAnualEDescricao)
{
    struct Caso
    {
        const char *nome;
        void (*altera)(TRendimentosIsentos &);
        bool alterado;
    };
    const Caso casos[] = {
        {"abono 13", [](TRendimentosIsentos &i) { i.GetAbono(13).SetValor(reais(1)); }, true},
        {"copa 13", [](TRendimentosIsentos &i) { i.GetVoluntarioCopa(13).SetValor(reais(1)); }, false},
        {"copa 1", [](TRendimentosIsentos &i) { i.GetVoluntarioCopa(1).SetValor(reais(1)); }, true},
        {"anual", [](TRendimentosIsentos &i) { i.AnualLucros().SetValor(reais(1)); }, true},
    };
    // A new object for each case, since a mark left by one would hide a miss in the next. Month 13
    // counts for the Abono series but not for VoluntarioCopa.
    for (const Caso &caso : casos) {
        TRendimentosIsentos isentos;
        caso.altera(isentos);
        EXPECT_EQ(isentos.Alterado(), caso.alterado) << caso.nome;
    }
}

TEST(SerieMensal, IsentosCopiaELimpa)
{
    TRendimentosIsentos origem;
    origem.GetDiarias(2).SetValor(reais(5));
    origem.AnualOutros().SetValor(reais(9));
    origem.DescricaoOutros().SetTexto(QStringLiteral("Prêmio"));
    TRendimentosIsentos destino;
    origem.CopiaPara(destino);
    EXPECT_EQ(destino.GetDiarias(2).GetValor(), reais(5));
    EXPECT_EQ(destino.AnualOutros().GetValor(), reais(9));
    EXPECT_EQ(destino.DescricaoOutros().GetTexto(), QStringLiteral("Prêmio"));
    EXPECT_FALSE(destino.MesesZerados());

    destino.Limpa();
    EXPECT_TRUE(destino.MesesZerados());
    EXPECT_TRUE(destino.AnualOutros().Zerado());
    EXPECT_TRUE(destino.DescricaoOutros().GetTexto().isEmpty());

    // The yearly amounts are not months.
    origem.LimpaDiarias();
    EXPECT_TRUE(origem.MesesZerados());
}
