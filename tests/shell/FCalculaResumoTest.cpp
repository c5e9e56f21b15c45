/*
 * Tests the recalculation of a declaration's totals from its stored items, run through a modal
 * window. The fixture starts each test with wrong totals marked out of date; a test saves items or
 * none, calls ExecutaCalculaResumo, and compares its result (1 complete, 2 cancelled, 0 when a run
 * is already open) with the totals in memory and in the store. Clicks and second calls are queued
 * beforehand, since the call returns only when the window is done.
 */
#include "shell/FCalculaResumo.h"
#include "domain/Resumo.h"
#include "shell/ZelmButton.h"
#include "store/ColecaoResumo.h"
#include "store/ItensTeste.h"

#include <QApplication>
#include <QProgressBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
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
        // 1 and 7 differ from each other and from the sums expected later (0 or 27300), so a total
        // left untouched can't pass for a recalculated one.
        m_declaracao.GetResumo().TotRendimentos.SetValor(Dinheiro::deInteiro(1));
        m_declaracao.GetResumoTotal().Zera();
        m_declaracao.GetResumoTotal().TotRendimentos.SetValor(Dinheiro::deInteiro(7));
        m_declaracao.GetResumoTotal().SetOk(0);
    }

    void GravaTresItens()
    {
        for (const QString &base : {Ana, Bruno, Carla})
            itens().SalvaItem(*novoItem(QStringLiteral("0561"), base, QStringLiteral("NOME")));
    }

    Dinheiro RendimentoGravado()
    {
        // Reads into a separate, zeroed summary, so the figure comes from the store and not from
        // the totals the declaration holds in memory.
        TResumo gravado(&m_declaracao);
        gravado.Zera();
        Resumos(m_declaracao).CarregaResumo(gravado);
        return gravado.TotRendimentos.GetValor();
    }

    // Clicks Cancelar once the walk has read its first item.
    static void CancelaNoPrimeiroItem()
    {
        // Must be called before ExecutaCalculaResumo: the timer fires in the window's own event
        // loop, when it is the active modal widget.
        QTimer::singleShot(0, [] {
            auto *janela = qobject_cast<TFoCalculaResumo *>(QApplication::activeModalWidget());
            ASSERT_NE(janela, nullptr);
            QObject::connect(&janela->Gauge(), &QProgressBar::valueChanged, janela, [janela](int valor) {
                if (valor == 1)
                    janela->BbCancelar().click();
            });
        });
    }
};

TEST_F(CalculaResumo, RefazOsTotaisAPartirDosItens)
{
    GravaTresItens();
    // The second pass starts from correct totals: a run that added to them instead of starting
    // over would give 54600, not 3 x 9100 = 27300.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(ExecutaCalculaResumo(m_declaracao), 1);
        const TResumo &total = m_declaracao.GetResumoTotal();
        EXPECT_EQ(total.GetOk(), 1);
        EXPECT_EQ(total.TotRendimentos.GetValor(), RendimentoItem + RendimentoItem + RendimentoItem);
        EXPECT_EQ(total.TotRetido.GetValor(), Dinheiro::deInteiro(3 * 13 * 10));
        EXPECT_EQ(total.QtdBeneficiarios.GetValor(), Dinheiro::deInteiro(3));
        EXPECT_EQ(m_declaracao.GetResumo().TotRendimentos.GetValor(), total.TotRendimentos.GetValor());
        EXPECT_EQ(RendimentoGravado(), total.TotRendimentos.GetValor());
    }
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(CalculaResumo, CancelarNaoGravaNadaEDeixaOTotalDesatualizado)
{
    GravaTresItens();
    // Taken after the items are saved, so that only the cancelled run lies between the two
    // readings.
    const Dinheiro gravadoAntes = RendimentoGravado();
    const Dinheiro totalAntes = m_declaracao.GetResumoTotal().TotRendimentos.GetValor();
    const Dinheiro declaranteAntes = m_declaracao.GetResumo().TotRendimentos.GetValor();
    CancelaNoPrimeiroItem();
    EXPECT_EQ(ExecutaCalculaResumo(m_declaracao), 2);
    EXPECT_EQ(m_declaracao.GetResumoTotal().GetOk(), 0);
    EXPECT_EQ(m_declaracao.GetResumoTotal().TotRendimentos.GetValor(), totalAntes);
    EXPECT_EQ(m_declaracao.GetResumo().TotRendimentos.GetValor(), declaranteAntes);
    EXPECT_EQ(RendimentoGravado(), gravadoAntes);

    // A later complete run marks it current again.
    EXPECT_EQ(ExecutaCalculaResumo(m_declaracao), 1);
    EXPECT_EQ(m_declaracao.GetResumoTotal().GetOk(), 1);
}

TEST_F(CalculaResumo, SegundoPedidoComAJanelaAbertaNaoFazNada)
{
    GravaTresItens();
    // Stays -1 if the queued call never runs, which tells that case from the expected 0.
    int segundo = -1;
    QTimer::singleShot(0, [&] { segundo = ExecutaCalculaResumo(m_declaracao); });
    EXPECT_EQ(ExecutaCalculaResumo(m_declaracao), 1);
    EXPECT_EQ(segundo, 0);
}

TEST_F(CalculaResumo, DeclaracaoSemItensFicaZeradaEAtual)
{
    EXPECT_EQ(ExecutaCalculaResumo(m_declaracao), 1);
    EXPECT_EQ(m_declaracao.GetResumoTotal().TotRendimentos.GetValor(), Dinheiro());
    EXPECT_EQ(m_declaracao.GetResumoTotal().QtdBeneficiarios.GetValor(), Dinheiro());
    EXPECT_EQ(m_declaracao.GetResumoTotal().GetOk(), 1);
    EXPECT_EQ(RendimentoGravado(), Dinheiro());
}
} // namespace
