/*
 * Runs ExecutaCalculaResumo against a stored declaration and checks the three places where totals
 * live: the total summary in memory, the declarant's summary in memory, and the summaries read
 * back from the store. The fixture plants wrong totals first, so a right figure afterwards can
 * only come from the run. The expected results are 1 for a complete run, 2 for a cancelled one and
 * 0 for a request made while another run has its window open. Cancelling has to happen inside the
 * run, so it is queued on a timer before the call.
 */
#include "shell/calculo/FCalculaResumo.h"
#include "domain/declaracao/AnexoFC.h"
#include "domain/declaracao/Resumo.h"
#include "shell/controles/ZelmButton.h"
#include "store/ColecaoAnexo.h"
#include "store/ColecaoResumo.h"
#include "store/ItensTeste.h"

#include <QApplication>
#include <QProgressBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Nine-digit bases without check digits; GravaFundo appends what CalculaDigitosNi returns for
// them. Three different people give a beneficiary count of 3.
const QString Ana = QStringLiteral("111222333");
const QString Bruno = QStringLiteral("222333444");
const QString Carla = QStringLiteral("333444555");

// Income of one item of novoItem: months 1 to 12 and the 13th salary.
const Dinheiro RendimentoItem =
    Dinheiro::deInteiro(100 * (1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11 + 12 + 13));

class CalculaResumo : public TesteComItens
{
protected:
    CalculaResumo()
    {
        itens().SetModoSequencial(false);
        // Totals gone astray, as after an interrupted session.
        m_declaracao.GetResumo().Zera();
        // 1 here and 7 in the total differ from each other and from the sums the tests expect, so
        // a failure shows which stale figure survived.
        m_declaracao.GetResumo().TotRendimentos.SetValor(Dinheiro::deInteiro(1));
        m_declaracao.GetResumoTotal().Zera();
        m_declaracao.GetResumoTotal().TotRendimentos.SetValor(Dinheiro::deInteiro(7));
        // Ok at 0 marks the total as stale; a finished run is expected to turn it to 1.
        m_declaracao.GetResumoTotal().SetOk(0);
    }

    void GravaTresItens()
    {
        for (const QString &base : {Ana, Bruno, Carla})
            itens().SalvaItem(*novoItem(QStringLiteral("0561"), base, QStringLiteral("NOME")));
    }

    // A fund with two items of 100 in January, and its stored summary gone
    // astray.
    std::unique_ptr<TAnexoFC> GravaFundo(const QString &cnpj = QStringLiteral("223334440001"),
                                         const QString &nome = QStringLiteral("FUNDO ALFA"))
    {
        auto fundo = std::make_unique<TAnexoFC>(m_declaracao, TAnexoFC::TipoFundo);
        fundo->Declarante().SetNi(cnpj + TNi::CalculaDigitosNi(cnpj));
        fundo->Declarante().Nome().SetTexto(nome);
        TColecoesZelm::De(m_declaracao).Anexos().SalvaAnexo(*fundo);
        for (const QString &base : {Ana, Bruno}) {
            TZelmItem item(m_declaracao, *fundo);
            item.CodigoRetencao().SetCodigo(QStringLiteral("0561"));
            item.Beneficiario().SetNi(base + TNi::CalculaDigitosNi(base));
            item.Beneficiario().Nome().SetTexto(QStringLiteral("NOME"));
            item.Tributaveis().GetRendimento(1).SetValor(Dinheiro::deInteiro(100));
            Itens(*fundo).SalvaItem(item);
        }
        // The items add up to 200 while 5 is stored. Reading 5 later means the run left this fund
        // alone, and 200 means it was recalculated.
        TResumo &resumo = fundo->GetResumo();
        resumo.TotRendimentos.SetValor(Dinheiro::deInteiro(5));
        resumo.SetOk(0);
        Resumos(m_declaracao).SalvaResumo(resumo);
        return fundo;
    }

    // The declaration is itself a source of items, so it can be passed where an annex is expected.
    Dinheiro RendimentoGravado() { return RendimentoGravado(m_declaracao); }

    Dinheiro RendimentoGravado(TZelmAnexo &fonte)
    {
        // A fresh object is loaded from the store, so the result shows what was written and not
        // what the source holds in memory. It is zeroed first so that a figure the load does not
        // fill counts as zero.
        TResumo gravado(&fonte);
        gravado.Zera();
        Resumos(m_declaracao).CarregaResumo(gravado);
        return gravado.TotRendimentos.GetValor();
    }

    // Clicks Cancelar once the walk has read so many items.
    static void CancelaNoItem(int item = 1)
    {
        // The zero timer fires once an event loop runs, which is the loop of the window opened by
        // the next ExecutaCalculaResumo. Call this helper before that run, and again for each
        // further run, since the timer is single shot.
        QTimer::singleShot(0, [item] {
            auto *janela = qobject_cast<TFoCalculaResumo *>(QApplication::activeModalWidget());
            // A failed assertion leaves just this lambda. The run then goes on uncancelled and the
            // caller's check for 2 fails as well.
            ASSERT_NE(janela, nullptr);
            // The window is the context object, so the connection ends with it. The gauge counts
            // items across all sources: with three items of the declarant, value 4 is the first
            // item of the first fund.
            QObject::connect(&janela->Gauge(), &QProgressBar::valueChanged, janela,
                             [janela, item](int valor) {
                                 if (valor == item)
                                     janela->BbCancelar().click();
                             });
        });
    }
};

TEST_F(CalculaResumo, RefazOsTotaisAPartirDosItens)
{
    GravaTresItens();
    // The second round starts from correct totals and would give 54600 instead of 27300 if the run
    // added to them without clearing.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(ExecutaCalculaResumo(m_declaracao), 1);
        const TResumo &total = m_declaracao.GetResumoTotal();
        EXPECT_EQ(total.GetOk(), 1);
        // One item is worth 100 * 91 = 9100, so three make 27300.
        EXPECT_EQ(total.TotRendimentos.GetValor(), RendimentoItem + RendimentoItem + RendimentoItem);
        // Each item has 10 withheld in each of its 13 entries: 3 * 13 * 10 = 390.
        EXPECT_EQ(total.TotRetido.GetValor(), Dinheiro::deInteiro(3 * 13 * 10));
        EXPECT_EQ(total.QtdBeneficiarios.GetValor(), Dinheiro::deInteiro(3));
        EXPECT_EQ(m_declaracao.GetResumo().TotRendimentos.GetValor(), total.TotRendimentos.GetValor());
        EXPECT_EQ(RendimentoGravado(), total.TotRendimentos.GetValor());
    }
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(CalculaResumo, CancelarNaoGravaNadaEMantemOTotalComoEstava)
{
    GravaTresItens();
    // Taken after the items are saved, so that whatever saving changes is not blamed on the
    // cancelled run.
    const Dinheiro gravadoAntes = RendimentoGravado();
    const Dinheiro totalAntes = m_declaracao.GetResumoTotal().TotRendimentos.GetValor();
    const Dinheiro declaranteAntes = m_declaracao.GetResumo().TotRendimentos.GetValor();
    // A current total stays current and a stale one stale.
    for (const int ok : {1, 0}) {
        m_declaracao.GetResumoTotal().SetOk(ok);
        CancelaNoItem();
        EXPECT_EQ(ExecutaCalculaResumo(m_declaracao), 2);
        EXPECT_EQ(m_declaracao.GetResumoTotal().GetOk(), ok);
        EXPECT_EQ(m_declaracao.GetResumoTotal().TotRendimentos.GetValor(), totalAntes);
        EXPECT_EQ(m_declaracao.GetResumo().TotRendimentos.GetValor(), declaranteAntes);
        EXPECT_EQ(RendimentoGravado(), gravadoAntes);
    }

    // A later complete run marks it current again.
    EXPECT_EQ(ExecutaCalculaResumo(m_declaracao), 1);
    EXPECT_EQ(m_declaracao.GetResumoTotal().GetOk(), 1);
}

TEST_F(CalculaResumo, FundosSomadosSoQuandoODeclaranteOsAdministra)
{
    GravaTresItens();
    const std::unique_ptr<TAnexoFC> fundo = GravaFundo();
    const Dinheiro declarante = RendimentoItem + RendimentoItem + RendimentoItem;

    // Funds left in the database are not the declaration's business.
    m_declaracao.SetAdministradoraFundos(false);
    EXPECT_EQ(ExecutaCalculaResumo(m_declaracao), 1);
    EXPECT_EQ(m_declaracao.GetResumoTotal().TotRendimentos.GetValor(), declarante);
    // The 5 planted by GravaFundo is still there, so the fund was neither added to the total nor
    // recalculated.
    EXPECT_EQ(RendimentoGravado(*fundo), Dinheiro::deInteiro(5));

    m_declaracao.SetAdministradoraFundos(true);
    EXPECT_EQ(ExecutaCalculaResumo(m_declaracao), 1);
    const TResumo &total = m_declaracao.GetResumoTotal();
    EXPECT_EQ(total.GetOk(), 1);
    // 27300 of the declarant plus 2 * 100 of the fund give 27500. The withheld tax stays at 390
    // because the fund's items have none.
    EXPECT_EQ(total.TotRendimentos.GetValor(), declarante + Dinheiro::deInteiro(200));
    EXPECT_EQ(total.TotRetido.GetValor(), Dinheiro::deInteiro(3 * 13 * 10));
    // The declarant's own summary keeps its own items only.
    EXPECT_EQ(RendimentoGravado(), declarante);
    EXPECT_EQ(RendimentoGravado(*fundo), Dinheiro::deInteiro(200));
    EXPECT_TRUE(mensagens().isEmpty());
}

// Results are written one source at a time, so what a cancelled run leaves behind depends on how
// many sources it had finished. The gauge runs 1 to 3 over the declarant, 4 and 5 over the first
// fund, 6 and 7 over the second.
TEST_F(CalculaResumo, CancelarDepoisDeUmFundoCompletoMarcaOTotalAtual)
{
    GravaTresItens();
    const std::unique_ptr<TAnexoFC> alfa = GravaFundo();
    const std::unique_ptr<TAnexoFC> beta =
        GravaFundo(QStringLiteral("334445550001"), QStringLiteral("FUNDO BETA"));
    m_declaracao.SetAdministradoraFundos(true);
    const Dinheiro totalAntes = m_declaracao.GetResumoTotal().TotRendimentos.GetValor();
    const Dinheiro declarante = RendimentoItem + RendimentoItem + RendimentoItem;

    // The three items of the declarant and the first of the first fund.
    CancelaNoItem(4);
    EXPECT_EQ(ExecutaCalculaResumo(m_declaracao), 2);
    EXPECT_EQ(m_declaracao.GetResumoTotal().GetOk(), 0);
    EXPECT_EQ(m_declaracao.GetResumoTotal().TotRendimentos.GetValor(), totalAntes);
    // The declarant's part was complete and stays written; the fund's is not.
    EXPECT_EQ(RendimentoGravado(), declarante);
    EXPECT_EQ(RendimentoGravado(*alfa), Dinheiro::deInteiro(5));

    // Cancelled in the second fund: the first was finished.
    CancelaNoItem(6);
    EXPECT_EQ(ExecutaCalculaResumo(m_declaracao), 2);
    EXPECT_EQ(m_declaracao.GetResumoTotal().GetOk(), 1);
    EXPECT_EQ(m_declaracao.GetResumoTotal().TotRendimentos.GetValor(), totalAntes);
    // One fund is finished at 200 and the other still holds 5. Adding them keeps the test
    // independent of which fund is walked first.
    EXPECT_EQ(RendimentoGravado(*alfa) + RendimentoGravado(*beta), Dinheiro::deInteiro(205));
}

TEST_F(CalculaResumo, SegundoPedidoComAJanelaAbertaNaoFazNada)
{
    GravaTresItens();
    // Starts at -1 so that a nested call that never ran is not mistaken for one that returned 0.
    // The timer fires inside the first run's window.
    int segundo = -1;
    QTimer::singleShot(0, [&] { segundo = ExecutaCalculaResumo(m_declaracao); });
    EXPECT_EQ(ExecutaCalculaResumo(m_declaracao), 1);
    EXPECT_EQ(segundo, 0);
}

TEST_F(CalculaResumo, DeclaracaoSemItensFicaZeradaEAtual)
{
    // With nothing to walk the run still has to replace the planted 1 and 7 by zeros and mark the
    // total current.
    EXPECT_EQ(ExecutaCalculaResumo(m_declaracao), 1);
    EXPECT_EQ(m_declaracao.GetResumoTotal().TotRendimentos.GetValor(), Dinheiro());
    EXPECT_EQ(m_declaracao.GetResumoTotal().QtdBeneficiarios.GetValor(), Dinheiro());
    EXPECT_EQ(m_declaracao.GetResumoTotal().GetOk(), 1);
    EXPECT_EQ(RendimentoGravado(), Dinheiro());
}
} // namespace
