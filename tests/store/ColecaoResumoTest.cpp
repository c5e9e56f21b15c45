/*
 * Checks the stored totals of a declaration and of its fund sources: saving, loading,
 * recalculating from the items and summing over the sources. TColecaoResumo works on the fixture's
 * transaction, while executaFora prepares data and leFora reads results through attachments of
 * their own, so the tests also show what is committed and when. The source given to a TResumo
 * decides which row of RESUMOS is used: the declaration has key 1 and the fund key 2.
 */
#include "store/ColecaoResumo.h"

#include "domain/declaracao/Resumo.h"
#include "domain/declaracao/Zelm.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"
#include "support/BancoTeste.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {
const QString Arquivo = QStringLiteral("ZELM2016123456789092016.FDB");

// A fund source of the declaration, with the key of FONTES row 2.
class FundoDaDeclaracao : public TZelmAnexo
{
public:
    // Keeps a reference to the declaration, which must outlive the fund. The key is preset, but
    // the FONTES row it names exists only in tests that insert it.
    explicit FundoDaDeclaracao(TZelm &declaracao)
        : TZelmAnexo(std::make_unique<TContribuinte>()), m_declaracao(declaracao)
    {
        SetChaveFonte(QStringLiteral("2"));
    }
    TZelm &GetDeclaracao() override { return m_declaracao; }
    const TZelm &GetDeclaracao() const override { return m_declaracao; }
    void SetErros(TErros *lista) override { SetListaErros(lista); }

private:
    TZelm &m_declaracao;
};

class ColecaoResumoTest : public TesteComBanco
{
protected:
    ColecaoResumoTest() : m_colecao(m_transacao, Arquivo) {}

    // Another attachment to the declaration file, committing what it runs,
    // as another program part would.
    void executaFora(const QString &sql, const QVariantList &valores = {})
    {
        // Connection, transaction and command are locals, so they go away in reverse order and the
        // attachment is closed before the collection is used again.
        Conexao conexao;
        conexao.conecta(QDir(m_programa.dados()).filePath(Arquivo), credenciaisTeste());
        Transacao transacao(conexao);
        Comando comando(transacao, sql);
        for (int i = 0; i < valores.size(); ++i)
            comando.defineParametro(i, valores[i]);
        comando.executa();
        // Without this commit the collection's attachment would not see the change.
        transacao.confirma();
    }

    // First column of the first row, or an invalid value when there is no row. The attachment is
    // opened anew on each call, so it sees what was committed before the call and nothing that is
    // still pending.
    QVariant leFora(const QString &sql)
    {
        Conexao conexao;
        conexao.conecta(QDir(m_programa.dados()).filePath(Arquivo), credenciaisTeste());
        Transacao transacao(conexao);
        Comando comando(transacao, sql);
        comando.abre();
        return comando.proximo() ? comando.valor(0) : QVariant();
    }

    // Gives each amount a different value, so two columns swapped in the save or the load would
    // show up. The last one, 9.999.999,99, checks that a large amount keeps its centavos.
    static void preenche(TResumo &resumo)
    {
        resumo.QtdBeneficiarios.SetValor(Dinheiro::deInteiro(3));
        resumo.TotRendimentos.SetValor(Dinheiro::deCentavos(123456));
        resumo.TotDeducoes.SetValor(Dinheiro::deCentavos(1));
        resumo.TotRetido.SetValor(Dinheiro::deCentavos(2));
        resumo.TotCompensacaoAnoAtual.SetValor(Dinheiro::deCentavos(3));
        resumo.TotCompensacaoAnosAnteriores.SetValor(Dinheiro::deCentavos(4));
        resumo.TotRendSubJudice.SetValor(Dinheiro::deCentavos(5));
        resumo.TotDedSubJudice.SetValor(Dinheiro::deCentavos(6));
        resumo.TotRetidoSubJudice.SetValor(Dinheiro::deCentavos(7));
        resumo.TotDepositoSubJudice.SetValor(Dinheiro::deCentavos(999999999));
        resumo.SetOk(1);
    }

    TZelm m_declaracao;
    // Read committed, so the collection sees what executaFora commits even after its transaction
    // has begun. It is declared before m_colecao, which uses it, and is therefore built first and
    // destroyed last.
    Transacao m_transacao{Transacao::Tipo::LeituraConfirmada};
    TColecaoResumo m_colecao;
};

TEST_F(ColecaoResumoTest, TotaisGravadosVoltamExatos)
{
    TResumo gravado(&m_declaracao);
    preenche(gravado);
    m_colecao.SalvaResumo(gravado);

    // A second object, so the values below must have come from the table.
    TResumo lido(&m_declaracao);
    m_colecao.CarregaResumo(lido);
    EXPECT_EQ(lido.QtdBeneficiarios.GetValor(), Dinheiro::deInteiro(3));
    EXPECT_EQ(lido.TotRendimentos.GetValor(), Dinheiro::deCentavos(123456));
    EXPECT_EQ(lido.TotDeducoes.GetValor(), Dinheiro::deCentavos(1));
    EXPECT_EQ(lido.TotRetido.GetValor(), Dinheiro::deCentavos(2));
    EXPECT_EQ(lido.TotCompensacaoAnoAtual.GetValor(), Dinheiro::deCentavos(3));
    EXPECT_EQ(lido.TotCompensacaoAnosAnteriores.GetValor(), Dinheiro::deCentavos(4));
    EXPECT_EQ(lido.TotRendSubJudice.GetValor(), Dinheiro::deCentavos(5));
    EXPECT_EQ(lido.TotDedSubJudice.GetValor(), Dinheiro::deCentavos(6));
    EXPECT_EQ(lido.TotRetidoSubJudice.GetValor(), Dinheiro::deCentavos(7));
    EXPECT_EQ(lido.TotDepositoSubJudice.GetValor(), Dinheiro::deCentavos(999999999));
    EXPECT_EQ(lido.GetOk(), 1);
    EXPECT_DOUBLE_EQ(leFora(QStringLiteral("SELECT TOT_REND FROM RESUMOS WHERE E_FONTE_DK = 1")).toDouble(),
                     1234.56)
        << "committed at once, visible to another attachment";
}

TEST_F(ColecaoResumoTest, FonteSemChaveOuSemLinhaNaoGravaNemCarrega)
{
    FundoDaDeclaracao fundo(m_declaracao);
    // Takes away the key that the constructor set; the save then has no source to write for and
    // leaves RESUMOS empty.
    fundo.SetChaveFonte(QString());
    TResumo semChave(&fundo);
    preenche(semChave);
    m_colecao.SalvaResumo(semChave);
    EXPECT_EQ(leFora(QStringLiteral("SELECT COUNT(*) FROM RESUMOS")).toInt(), 0);

    // Now there is a key but no totals row. The load must leave the object alone, which the values
    // filled in beforehand make visible.
    fundo.SetChaveFonte(QStringLiteral("2"));
    TResumo semLinha(&fundo);
    preenche(semLinha);
    m_colecao.CarregaResumo(semLinha);
    EXPECT_EQ(semLinha.TotRendimentos.GetValor(), Dinheiro::deCentavos(123456)) << "kept as it was";
}

TEST_F(ColecaoResumoTest, SemTotaisNoBancoCadaCargaZera)
{
    EXPECT_EQ(m_colecao.Quantidade(), 0) << "no RESUMOS row yet";
    // The row is inserted with some non-zero figures, but the declaration has no items, so the
    // load is expected to end in zeros.
    executaFora(QStringLiteral("EXECUTE PROCEDURE INCLUI_ATU_RESUMO(1, 2, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0)"));
    TResumo resumo(&m_declaracao);
    preenche(resumo);
    // Set to 0 so that the 1 expected after the load cannot be left over from preenche().
    resumo.SetOk(0);
    m_colecao.CarregaResumo(resumo);
    EXPECT_EQ(resumo.TotRendimentos.GetValor(), Dinheiro());
    EXPECT_EQ(resumo.TotDepositoSubJudice.GetValor(), Dinheiro());
    EXPECT_EQ(resumo.GetOk(), 1);
}

TEST_F(ColecaoResumoTest, RecalculoRefazOsTotaisDosItens)
{
    // The new row becomes source 2, the key that FundoDaDeclaracao carries.
    executaFora(QStringLiteral("INSERT INTO FONTES (IN_TIPO, NR_PF_PJ) VALUES (0, '123456780001')"));
    QVariantList item{2, 0, QVariant(), QVariant(), QVariant()};
    // 104 values, that is 8 groups of 13. Only the first group is filled, which makes the income
    // 13 x 100 = 1.300.
    for (int i = 0; i < 104; ++i)
        item << (i < 13 ? 100.0 : 0.0);
    item << 2 << QStringLiteral("6800") << QStringLiteral("1") << QStringLiteral("111111111")
         << QStringLiteral("ANA") << QString() << QString() << QString() << QStringLiteral("N") << QVariant()
         << QStringLiteral("T");
    // One marker for each value, 5 + 104 + 11 = 120, so the call keeps matching the list when the
    // list changes.
    QStringList marcas;
    for (int i = 0; i < item.size(); ++i)
        marcas << QStringLiteral("?");
    executaFora(
        QStringLiteral("EXECUTE PROCEDURE INCLUI_ATU_ZELM_ITEM(%1)").arg(marcas.join(QStringLiteral(", "))),
        item);

    // The item was written behind the collection's back, so its totals have to be rebuilt before
    // they are loaded.
    m_colecao.RecalculaResumos();
    FundoDaDeclaracao fundo(m_declaracao);
    TResumo resumo(&fundo);
    m_colecao.CarregaResumo(resumo);
    EXPECT_EQ(resumo.QtdBeneficiarios.GetValor(), Dinheiro::deInteiro(1));
    EXPECT_EQ(resumo.TotRendimentos.GetValor(), Dinheiro::deInteiro(1300));
    EXPECT_EQ(resumo.GetOk(), 1);
}
} // namespace

// The whole declaration's totals, as an administrator of funds sees them:
// the sum of every source's stored totals, up to date only when all are.
TEST_F(ColecaoResumoTest, TotalReabertoSomaTodasAsFontes)
{
    executaFora(QStringLiteral("INSERT INTO FONTES (IN_TIPO, NR_PF_PJ) VALUES (0, '123456780001')"));
    TResumo proprio(&m_declaracao);
    preenche(proprio);
    m_colecao.SalvaResumo(proprio);
    FundoDaDeclaracao fundo(m_declaracao);
    TResumo doFundo(&fundo);
    preenche(doFundo);
    // One source that is not up to date is enough for the total to answer 0.
    doFundo.SetOk(0);
    m_colecao.SalvaResumo(doFundo);

    TResumo total(&m_declaracao);
    m_colecao.ReabreTotal(total);
    // Both sources were filled alike, so each sum is twice the single value: 3 + 3 beneficiaries
    // and 2 x 1.234,56 of income.
    EXPECT_EQ(total.QtdBeneficiarios.GetValor(), Dinheiro::deInteiro(6));
    EXPECT_EQ(total.TotRendimentos.GetValor(), Dinheiro::deCentavos(2 * 123456));
    EXPECT_EQ(total.TotDepositoSubJudice.GetValor(), Dinheiro::deCentavos(2 * 999999999LL));
    EXPECT_EQ(total.GetOk(), 0);
}
