/*
 * Checks how a summary follows the items of a declaration. AtualizaItem takes the old and the new
 * state of an item and moves the totals by the difference, so inserting, changing and deleting are
 * the same call with an empty item on one side or the other. The fixture holds the declaration,
 * whose year decides whether suspended amounts count, and a summary tied to it. The last tests set
 * totals directly to check the judicial test, copying and clearing.
 */
#include "domain/declaracao/Resumo.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts are compared through this too, since the quantity of beneficiaries is also held as a
// Dinheiro.
Dinheiro reais(int64_t valor)
{
    return Dinheiro::deInteiro(valor);
}

// Items of the declarant's own part of a 2015 declaration; no storage is
// touched by the summary.
class ResumoTeste : public ::testing::Test
{
protected:
    // An empty key stands for a state that is not stored: before an insertion or after a deletion.
    std::unique_ptr<TZelmItem> Item(const char *chave = "")
    {
        auto item = std::make_unique<TZelmItem>(zelm, zelm);
        item->SetChave(QString::fromLatin1(chave));
        return item;
    }

    // Income, deductions, withheld, both compensations and the four
    // suspended series, each with the given amount in January.
    static void PreencheJaneiro(TZelmItem &item, Dinheiro valor)
    {
        using S = TRendimentosTributaveis;
        // The same amount goes into all nine places, so the totals can be compared with nine
        // copies of it.
        item.Tributaveis().GetRendimento(1).SetValor(valor);
        item.Tributaveis().GetDeducao(1).SetValor(valor);
        item.Tributaveis().GetImpostoRetido(1).SetValor(valor);
        item.Compensacao().GetAnoAtual(1).SetValor(valor);
        item.Compensacao().GetAnoAnterior(1).SetValor(valor);
        item.SubJudice().GetSerie(S::Rendimento).Mes(1).SetValor(valor);
        item.SubJudice().GetSerie(S::Deducao).Mes(1).SetValor(valor);
        item.SubJudice().GetSerie(S::ImpostoRetido).Mes(1).SetValor(valor);
        item.SubJudice().GetDepositoJudicial(1).SetValor(valor);
    }

    // Every member the item changes, in the order of PreencheJaneiro.
    static std::vector<Dinheiro> Totais(const TResumo &resumo)
    {
        // The signed reading keeps a total that fell below zero visible in the comparison.
        return {resumo.TotRendimentos.GetValorComSinal(),
                resumo.TotDeducoes.GetValorComSinal(),
                resumo.TotRetido.GetValorComSinal(),
                resumo.TotCompensacaoAnoAtual.GetValorComSinal(),
                resumo.TotCompensacaoAnosAnteriores.GetValorComSinal(),
                resumo.TotRendSubJudice.GetValorComSinal(),
                resumo.TotDedSubJudice.GetValorComSinal(),
                resumo.TotRetidoSubJudice.GetValorComSinal(),
                resumo.TotDepositoSubJudice.GetValorComSinal()};
    }

    // Nine is the length of the list built by Totais. Vectors of different sizes are never equal,
    // so a total added there needs this number raised too.
    static std::vector<Dinheiro> Todos(Dinheiro valor) { return std::vector<Dinheiro>(9, valor); }

    // Must stay declared before the summary, which points to it: members are built in this order
    // and destroyed in the reverse one.
    TZelm zelm;
    TResumo resumo{&zelm};
};

TEST_F(ResumoTeste, IncluiAlteraEExclui)
{
    // A new item: the stored state has no key, the saved one got its key.
    const auto vazio = Item();
    const auto novo = Item("31");
    PreencheJaneiro(*novo, reais(100));
    // From an empty state the difference is the whole 100, and the item counts as one more
    // beneficiary.
    resumo.AtualizaItem(*vazio, *novo);
    EXPECT_EQ(resumo.QtdBeneficiarios.GetValor(), reais(1));
    EXPECT_EQ(Totais(resumo), Todos(reais(100)));

    // Saved again with other amounts: only the difference.
    const auto alterado = Item("31");
    PreencheJaneiro(*alterado, reais(130));
    // From 100 to 130 each total moves by 30. The key is the same on both sides, so the count
    // stays at one.
    resumo.AtualizaItem(*novo, *alterado);
    EXPECT_EQ(resumo.QtdBeneficiarios.GetValor(), reais(1));
    EXPECT_EQ(Totais(resumo), Todos(reais(130)));

    // Deleted: the new state is empty.
    resumo.AtualizaItem(*alterado, *Item());
    EXPECT_EQ(resumo.QtdBeneficiarios.GetValorComSinal(), Dinheiro());
    EXPECT_EQ(Totais(resumo), Todos(Dinheiro()));
}

TEST_F(ResumoTeste, ContagemDeBeneficiarios)
{
    // The change in the count depends on both keys and on the new action. With AcaoSubstituir an
    // empty old key adds one whether or not the new state has a key, and losing the key takes one
    // away. With AcaoSomar and an empty old key the change is 0 when the new state has a key and
    // -1 when it has none.
    const struct
    {
        const char *chaveAntiga;
        const char *chaveNova;
        uint8_t acaoNova;
        int64_t variacao;
    } casos[] = {
        {"", "", TZelmItem::AcaoSubstituir, 1},   {"", "", TZelmItem::AcaoSomar, -1},
        {"", "9", TZelmItem::AcaoSubstituir, 1},  {"", "9", TZelmItem::AcaoSomar, 0},
        {"9", "", TZelmItem::AcaoSubstituir, -1}, {"9", "9", TZelmItem::AcaoSubstituir, 0},
        {"9", "9", TZelmItem::AcaoManter, 0},
    };
    for (const auto &caso : casos) {
        // A new summary for each case starts at zero, so the count read afterwards is the change
        // itself and may be negative.
        TResumo contagem(&zelm);
        const auto antigo = Item(caso.chaveAntiga);
        const auto novo = Item(caso.chaveNova);
        novo->SetAcao(caso.acaoNova);
        contagem.AtualizaItem(*antigo, *novo);
        EXPECT_EQ(contagem.QtdBeneficiarios.GetValorComSinal(), reais(caso.variacao))
            << "'" << caso.chaveAntiga << "' '" << caso.chaveNova << "' " << int(caso.acaoNova);
    }
}

TEST_F(ResumoTeste, ItemSomadoMudaValoresSemContar)
{
    const auto antigo = Item();
    const auto somado = Item("12");
    somado->SetAcao(TZelmItem::AcaoSomar);
    PreencheJaneiro(*somado, reais(7));
    resumo.AtualizaItem(*antigo, *somado);
    EXPECT_TRUE(resumo.QtdBeneficiarios.Zerado());
    EXPECT_EQ(resumo.TotRendimentos.GetValor(), reais(7));
}

TEST_F(ResumoTeste, DecimoTerceiroEntraNoTotal)
{
    const auto novo = Item("1");
    novo->Tributaveis().GetRendimento(1).SetValor(reais(100));
    // The thirteenth salary has its own position in the monthly series, and the yearly total takes
    // it in: 100 of January plus 50 gives 150.
    novo->Tributaveis().GetRendimento(TSerieMensal::DecimoTerceiro).SetValor(reais(50));
    resumo.AtualizaItem(*Item(), *novo);
    EXPECT_EQ(resumo.TotRendimentos.GetValor(), reais(150));
}

TEST_F(ResumoTeste, DeducoesRecalculadasPelasEspecies)
{
    const auto novo = Item("1");
    // With this flag off, AtualizaItem works out the deductions from their kinds before totalling:
    // 30 in month 2, 12 in month 3 and 5 in the thirteenth give 47. The new item itself is
    // changed, which is why its deduction of month 2 reads 30 afterwards without having been set
    // here.
    novo->SetDeducaoEspecializada(false);
    novo->Tributaveis().GetDeducaoPO(2).SetValor(reais(30));
    novo->Tributaveis().GetDeducaoDP(3).SetValor(reais(12));
    novo->Tributaveis().GetDeducaoPA(TSerieMensal::DecimoTerceiro).SetValor(reais(5));
    resumo.AtualizaItem(*Item(), *novo);
    EXPECT_EQ(resumo.TotDeducoes.GetValor(), reais(47));
    EXPECT_EQ(novo->Tributaveis().GetDeducao(2).GetValor(), reais(30));
}

TEST_F(ResumoTeste, AnoSemSubJudiceNaoMudaSuspensos)
{
    // A year before 2001 cannot be set; the lenient setter leaves the year
    // empty, which sorts below it as well.
    zelm.SetAnoCalendarioTolerante(QStringLiteral("2000"));
    ASSERT_TRUE(zelm.GetAnoCalendario().isEmpty());
    const auto novo = Item("1");
    PreencheJaneiro(*novo, reais(100));
    resumo.AtualizaItem(*Item(), *novo);
    // Income and compensation still follow the item without a year; the four suspended totals stay
    // at zero.
    EXPECT_EQ(resumo.TotRendimentos.GetValor(), reais(100));
    EXPECT_EQ(resumo.TotCompensacaoAnosAnteriores.GetValor(), reais(100));
    EXPECT_TRUE(resumo.TotRendSubJudice.Zerado());
    EXPECT_TRUE(resumo.TotDedSubJudice.Zerado());
    EXPECT_TRUE(resumo.TotRetidoSubJudice.Zerado());
    EXPECT_TRUE(resumo.TotDepositoSubJudice.Zerado());
}

TEST_F(ResumoTeste, AtualizaItemZeraIsentos)
{
    resumo.TotIsentos.SetValor(reais(3));
    resumo.SetOk(0);
    // Both states are alike, so there is no difference to apply. The exempt total still drops from
    // 3 to zero, because the call clears it, while the ok mark keeps its 0.
    resumo.AtualizaItem(*Item("1"), *Item("1"));
    EXPECT_TRUE(resumo.TotIsentos.Zerado());
    EXPECT_EQ(resumo.GetOk(), 0);
}

TEST_F(ResumoTeste, PossuiJudiciais)
{
    EXPECT_FALSE(resumo.PossuiJudiciais());
    // Negative totals do not count as judicial amounts, so -5 and -1 leave the answer false.
    resumo.TotRendSubJudice.SetValor(-reais(5));
    resumo.TotCompensacaoAnoAtual.SetValor(-reais(1));
    EXPECT_FALSE(resumo.PossuiJudiciais());
    EXPECT_FALSE(resumo.GetTemJudiciais());
    // One ten-thousandth is enough, with no rounding to cents first. The totals are looked at one
    // by one: a sum with the -5 and -1 above would still be negative.
    resumo.TotDepositoSubJudice.SetValor(Dinheiro::deDecimilesimos(1));
    EXPECT_TRUE(resumo.PossuiJudiciais());
    EXPECT_TRUE(resumo.GetTemJudiciais());
}

TEST_F(ResumoTeste, ZeraECopia)
{
    resumo.TotRemessa.SetValor(reais(8));
    resumo.QtdTitulares.SetValor(reais(2));
    resumo.TotRetido.SetValor(-reais(1));
    resumo.SetOk(0);

    // The target has no declaration and still has none after the copy: amounts, signs and the ok
    // mark travel, the link to the source does not.
    TResumo copia(nullptr);
    EXPECT_EQ(resumo.CopiaPara(copia), 0);
    EXPECT_EQ(copia.TotRemessa.GetValor(), reais(8));
    EXPECT_EQ(copia.QtdTitulares.GetValor(), reais(2));
    EXPECT_EQ(copia.TotRetido.GetValorComSinal(), -reais(1));
    EXPECT_EQ(copia.GetOk(), 0);
    EXPECT_EQ(copia.GetFonte(), nullptr);

    resumo.Zera();
    // Clearing sets the ok mark to 1, unlike the amounts, which go to zero.
    EXPECT_EQ(resumo.GetOk(), 1);
    EXPECT_TRUE(resumo.TotRemessa.Zerado());
    EXPECT_EQ(resumo.TotRetido.GetValorComSinal(), Dinheiro());
    EXPECT_TRUE(resumo.QtdTitulares.Zerado());
}

} // namespace
