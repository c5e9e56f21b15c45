// The whole-declaration totals recomputed from a declaration database.

#include "store/RecalculaResumo.h"
#include "domain/ambiente/NomesArquivos.h"
#include "domain/declaracao/Resumo.h"
#include "store/BancoDireto.h"

#include <gtest/gtest.h>

namespace {

// Goes through a double, which is enough for the small amounts it is given here; the exactness
// tests build their expected values from whole cents or ten-thousandths instead.
Dinheiro reais(double valor)
{
    return Dinheiro::deReais(valor);
}

class RecalculaResumoTest : public BancoDireto
{
protected:
    RecalculaResumoTest() : BancoDireto(NomesArquivos::Modelo) {}

    void insere(const QString &sql, const QVariantList &valores = {})
    {
        // Values bind by position, the first to parameter 0. The statement runs in m_transacao,
        // the same transaction the tests hand to RecalculaResumo, so the new rows are visible to
        // it without a commit.
        Comando comando(m_transacao, sql);
        for (int i = 0; i < valores.size(); ++i)
            comando.defineParametro(i, valores[i]);
        comando.executa();
    }

    // One item with the same income in each of the thirteen months.
    void insereTrezeMeses(const QString &valor)
    {
        // The column list and the value list must have the same length, so the second is sized
        // from the first. The amount is pasted into the SQL as text, which is why callers write it
        // with a point, and no double is involved on this side.
        QStringList colunas;
        for (const char *mes :
             {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ", "13"})
            colunas << QStringLiteral("VL_RENDIME_%1").arg(QLatin1String(mes));
        const QStringList valores(colunas.size(), valor);
        insere(QStringLiteral("INSERT INTO ZELM_ITENS (ZELM_ITEM_DK, E_FONTE_DK, %1) VALUES (0, 1, %2)")
                   .arg(colunas.join(u','), valores.join(u',')));
    }

    // Takes the largest key as that of the row just inserted. The tests insert 0 as the key and
    // read the real one back, so this relies on keys that grow, and must be called before another
    // row enters the same table.
    int ultimo(const QString &coluna, const QString &tabela)
    {
        return valor(QStringLiteral("SELECT MAX(%1) FROM %2").arg(coluna, tabela)).toInt();
    }

    TResumo resumo{nullptr};
};

TEST_F(RecalculaResumoTest, BancoVazioZeraTudoMenosBeneficiarios)
{
    // Nonzero values go in first; otherwise a total that was never touched would look the same as
    // one that was reset.
    resumo.QtdBeneficiarios.SetValor(reais(5));
    resumo.TotRendimentos.SetValor(reais(10));
    resumo.TotIsentos.SetValor(reais(10));
    resumo.QtdOperadoras.SetValor(reais(2));
    resumo.TotPagoTitulares.SetValor(reais(3));
    resumo.SetOk(0);

    RecalculaResumo(resumo, m_transacao);

    EXPECT_EQ(resumo.QtdBeneficiarios.GetValor(), reais(5));
    EXPECT_EQ(resumo.GetOk(), 0);
    EXPECT_TRUE(resumo.TotRendimentos.Zerado());
    EXPECT_TRUE(resumo.TotIsentos.Zerado());
    EXPECT_TRUE(resumo.QtdOperadoras.Zerado());
    EXPECT_TRUE(resumo.TotPagoTitulares.Zerado());
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(RecalculaResumoTest, SomaItensJudiciaisIsentosRemessaEPlanoDeSaude)
{
    // The amounts differ from one another so that a wrong sum points to the column behind it. The
    // 999 in VL_DEDUCAO_JAN would turn the expected deductions of 15 into 1014.
    insere(
        QStringLiteral("INSERT INTO ZELM_ITENS (ZELM_ITEM_DK, E_FONTE_DK, VL_RENDIME_JAN, VL_RENDIME_13, "
                       "VL_DEDUCAO_PO_MAR, VL_DEDUCAO_PA_13, VL_RETIDO_DEZ, VL_MOLESTIA_FEV, VL_DEDUCAO_JAN) "
                       "VALUES (0, 1, 1000.5, 200, 10, 5, 30, 40, 999)"));
    // Read before the second item goes in, so the judicial and exempt rows below hang from the
    // first item.
    const int item = ultimo(QStringLiteral("ZELM_ITEM_DK"), QStringLiteral("ZELM_ITENS"));
    insere(
        QStringLiteral("INSERT INTO ZELM_ITENS (ZELM_ITEM_DK, E_FONTE_DK, VL_RENDIME_JAN) VALUES (0, 1, 1)"));
    insere(QStringLiteral(
               "INSERT INTO JUDICIAIS (E_ZELM_ITEM_DK, VL_RENDIME_JAN, VL_DEDUCAO_DP_JAN, VL_RETIDO_13, "
               "VL_DEPOSITO_JAN, VL_ANOATUAL_MAR, VL_ANOANTERIOR_13) VALUES (?, 50, 3, 4, 6, 7, 8)"),
           {item});
    insere(QStringLiteral("INSERT INTO ISENTOS (E_ZELM_ITEM_DK, VL_RIP65_13, VL_COPA_JAN, VL_COPA_13, "
                          "VL_ANUAL_TITSOC, VL_COMP_APO_13) VALUES (?, 11, 2, 500, 9, 1)"),
           {item});
    insere(
        QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME) "
                       "VALUES (0, 105, 'F', 'RESIDENTE')"));
    insere(QStringLiteral(
               "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) "
               "VALUES (0, ?, 300, 45)"),
           {ultimo(QStringLiteral("TREM_ID"), QStringLiteral("TB_REMESSA"))});
    insere(QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ) "
                          "VALUES (0, '2', '112223330001')"));
    const int operadora = ultimo(QStringLiteral("TPO_ID"), QStringLiteral("TB_PS_OPERADORA"));
    insere(QStringLiteral(
               "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) "
               "VALUES (0, ?, '1', '529982247', 100.5)"),
           {operadora});
    insere(QStringLiteral(
               "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) "
               "VALUES (0, ?, '1', '111444777', 20)"),
           {operadora});
    // The largest key now belongs to the second holder, the one who paid 20, so the dependant is
    // attached to that holder.
    insere(
        QStringLiteral("INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_VL_PAGO) VALUES (0, ?, 7.25)"),
        {ultimo(QStringLiteral("TPT_ID"), QStringLiteral("TB_PS_TITULAR"))});

    RecalculaResumo(resumo, m_transacao);

    // 1000.5 + 200 from the first item plus 1 from the second: the thirteenth month counts, and
    // items are added together. The judicial 50 stays in its own total.
    EXPECT_EQ(resumo.TotRendimentos.GetValor(), reais(1201.5));
    // The deductions total column is not read: only its four kinds.
    EXPECT_EQ(resumo.TotDeducoes.GetValor(), reais(15));
    EXPECT_EQ(resumo.TotRetido.GetValor(), reais(30));
    // Exempt rows (the World Cup volunteer without its 13th) and the
    // illness-exempt income of the items.
    EXPECT_EQ(resumo.TotIsentos.GetValor(), reais(11 + 2 + 9 + 1 + 40));
    EXPECT_EQ(resumo.TotRendSubJudice.GetValor(), reais(50));
    EXPECT_EQ(resumo.TotDedSubJudice.GetValor(), reais(3));
    EXPECT_EQ(resumo.TotRetidoSubJudice.GetValor(), reais(4));
    EXPECT_EQ(resumo.TotDepositoSubJudice.GetValor(), reais(6));
    EXPECT_EQ(resumo.TotCompensacaoAnoAtual.GetValor(), reais(7));
    EXPECT_EQ(resumo.TotCompensacaoAnosAnteriores.GetValor(), reais(8));
    EXPECT_EQ(resumo.TotRemessa.GetValor(), reais(300));
    EXPECT_EQ(resumo.TotRetidoRemessa.GetValor(), reais(45));
    EXPECT_EQ(resumo.QtdOperadoras.GetValor(), reais(1));
    EXPECT_EQ(resumo.QtdTitulares.GetValor(), reais(2));
    EXPECT_EQ(resumo.QtdDependentes.GetValor(), reais(1));
    // 100.5 + 20 from the two holders; the dependant's 7.25 is kept apart.
    EXPECT_EQ(resumo.TotPagoTitulares.GetValor(), reais(120.5));
    EXPECT_EQ(resumo.TotPagoDependentes.GetValor(), reais(7.25));
    EXPECT_TRUE(resumo.QtdBeneficiarios.Zerado());
}

// Without the health-plan sheet its tables are not read, and every other
// total still is.
TEST_F(RecalculaResumoTest, SemPlanosDeSaudeLeOsDemaisTotais)
{
    insere(QStringLiteral("INSERT INTO ZELM_ITENS (ZELM_ITEM_DK, E_FONTE_DK, VL_RENDIME_13, VL_MOLESTIA_FEV) "
                          "VALUES (0, 1, 200, 40)"));
    // With an operator and a holder present, zero totals show that the tables were skipped and not
    // that they were empty.
    insere(QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ) "
                          "VALUES (0, '2', '112223330001')"));
    insere(QStringLiteral(
               "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) "
               "VALUES (0, ?, '1', '529982247', 100.5)"),
           {ultimo(QStringLiteral("TPO_ID"), QStringLiteral("TB_PS_OPERADORA"))});
    // Starting from 3 separates three outcomes: 3 would mean the total was left alone, 1 that the
    // table was read, and 0 that it was cleared without reading.
    resumo.QtdOperadoras.SetValor(reais(3));

    RecalculaResumo(resumo, m_transacao, PartesResumo::SemPlanosSaude);

    EXPECT_EQ(resumo.TotRendimentos.GetValor(), reais(200));
    EXPECT_EQ(resumo.TotIsentos.GetValor(), reais(40));
    EXPECT_TRUE(resumo.QtdOperadoras.Zerado());
    EXPECT_TRUE(resumo.QtdTitulares.Zerado());
    EXPECT_TRUE(resumo.TotPagoTitulares.Zerado());
}

// Thirteen months of an amount the program accepts: adding them as floating
// point drifts by a couple of ten-thousandths, which a total must not show.
TEST_F(RecalculaResumoTest, SomasGrandesSaoExatas)
{
    insereTrezeMeses(QStringLiteral("33333333333.33"));
    insere(QStringLiteral("INSERT INTO ZELM_ITENS (ZELM_ITEM_DK, E_FONTE_DK, VL_RENDIME_JAN, VL_RETIDO_JAN) "
                          "VALUES (0, 1, 0.01, 55555555555.55)"));
    insere(QStringLiteral("INSERT INTO ZELM_ITENS (ZELM_ITEM_DK, E_FONTE_DK, VL_RETIDO_JAN) "
                          "VALUES (0, 1, 55555555555.55)"));

    RecalculaResumo(resumo, m_transacao);

    // 13 x 33333333333.33 = 433333333333.29, and the 0.01 of the second item makes
    // 433333333333.30, given here in cents.
    EXPECT_EQ(resumo.TotRendimentos.GetValor(), Dinheiro::deCentavos(43333333333330));
    EXPECT_EQ(resumo.TotRetido.GetValor(), Dinheiro::deCentavos(11111111111110));
}

// Thirteen months of the largest amount the program accepts and one
// ten-thousandth: a total no double holds to the ten-thousandth, so it
// must reach the summary without passing through floating point.
TEST_F(RecalculaResumoTest, TotalAlemDaPrecisaoDoRealEhExato)
{
    insereTrezeMeses(QStringLiteral("99999999999.99"));
    insere(QStringLiteral("INSERT INTO ZELM_ITENS (ZELM_ITEM_DK, E_FONTE_DK, VL_RENDIME_JAN) "
                          "VALUES (0, 1, 0.0001)"));

    RecalculaResumo(resumo, m_transacao);

    // 13 x 99999999999.99 + 0.0001 = 1299999999999.8701. Near that size neighbouring doubles lie
    // about 0.00024 apart, so the last digit would be lost; the expected value is therefore a
    // whole number of ten-thousandths.
    EXPECT_EQ(resumo.TotRendimentos.GetValor(), Dinheiro::deDecimilesimos(12'999'999'999'998'701));
}

} // namespace
