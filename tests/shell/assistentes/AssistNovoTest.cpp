/*
 * Drives the wizard base class through a small subclass whose step answers, page buttons and step
 * work can be replaced in each test. A click or key reaches the base, which asks the current step
 * for the next number, runs the work of the step it enters and shows its page. The subclass logs
 * both calls, so a test compares the lists with the route it expects. Replacements go in after
 * construction, because the constructor already enters step 1 with the default answers.
 */
#include "shell/assistentes/AssistNovo.h"
#include "shell/controles/BotaoPainel.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {
// A wizard of four pages whose steps answer as a head-office change wizard
// does: step 1 goes on to 2 (and, on Concluir, through it), 2 to 3, 3 to 4,
// 4 ends with OK. Each test may change a step's answer or its buttons.
class TAssistTeste : public TFormAssistNovo
{
public:
    // Filled by position in the brace lists, so the order of the four flags matters: cancel, back,
    // next, finish.
    struct Botoes
    {
        bool cancelar, voltar, avancar, concluir;
    };

    // Steps and pages count from 1, while m_botoes counts from 0. The first step is entered from
    // this body and not earlier, since the virtual calls must reach this class and find its
    // members built.
    explicit TAssistTeste(int quantidade = 4)
    {
        for (int numero = 1; numero <= quantidade; ++numero) {
            DefinePagina(numero, new QLineEdit(QStringLiteral("Página %1").arg(numero)));
            // With four pages, page 1 gets {true, false, true, false} and page 4 gets all true.
            // Avançar therefore stays enabled on the last page, which lets a test leave it with
            // btnNext.
            m_botoes.append({true, numero > 1, true, numero == quantidade});
            AdicionaPasso([this, numero, quantidade](TEstadoNovo &estado, int evento) {
                // Looked up when the step is asked, not when it is added, so an answer put in
                // m_respostas later still replaces the default.
                if (m_respostas.contains(numero))
                    return m_respostas[numero](estado, evento);
                // Zero in place of a step number ends the wizard with OK: with four steps, 3
                // answers 4 and 4 answers 0.
                estado.SetProximo(numero == quantidade ? 0 : numero + 1);
                return numero == 1 && evento == EventoConcluir;
            });
        }
        ExecutaEstadoAtual();
    }

    // The base calls this on entering a page; a test may also call it directly to apply flags it
    // has just changed in m_botoes.
    void MostraPasso(int numero) override
    {
        TrocaPagina(numero);
        const Botoes &b = m_botoes.at(numero - 1);
        HabilitaBotoes(b.cancelar, b.voltar, b.avancar, b.concluir);
        m_mostrados.append(numero);
    }

    void ExecutaPasso(int numero) override
    {
        // Logged before the work runs, so calls the work makes back into the wizard come after
        // this entry.
        m_executados.append(numero);
        if (m_trabalhos.contains(numero))
            m_trabalhos[numero]();
    }

    void Cancela() override
    {
        // Counted first, then the hook, then the base: the hook runs while the cancel is still
        // under way and the window has not yet been closed by it.
        ++m_cancelamentos;
        if (m_aoCancelar)
            m_aoCancelar();
        TFormAssistNovo::Cancela();
    }

    // The default -99 matches no step, so every step may be left until a test sets m_prende.
    bool PodeSair(int indice) override { return indice != m_prende; }

    void Clica(const char *nome)
    {
        QTest::mouseClick(findChild<TBotaoPainel *>(QString::fromLatin1(nome)), Qt::LeftButton);
    }

    QList<Botoes> m_botoes;
    // Keyed by step number from 1, unlike m_botoes; a step without an entry keeps its default
    // answer.
    QHash<int, TEstadoResposta::Resposta> m_respostas;
    QHash<int, std::function<void()>> m_trabalhos;
    std::function<void()> m_aoCancelar;
    QList<int> m_executados;
    QList<int> m_mostrados;
    int m_cancelamentos = 0;
    int m_prende = -99;
};

class AssistNovo : public ::testing::Test
{
protected:
    // The tests tell an open wizard from a finished one by isVisible(), so it must be on screen
    // first. A failed ASSERT here leaves only this function; the test itself goes on.
    void Mostra(TAssistTeste &assistente)
    {
        assistente.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&assistente));
    }
};

TEST_F(AssistNovo, CriarMostraEExecutaOPrimeiroPasso)
{
    TAssistTeste assistente;
    EXPECT_EQ(assistente.m_executados, QList<int>{1});
    EXPECT_EQ(assistente.PaginaAtual(), 1);
    EXPECT_EQ(assistente.IndiceAtual(), 1);
    EXPECT_FALSE(assistente.findChild<TBotaoPainel *>(QStringLiteral("btnPrior"))->isEnabled());
    EXPECT_FALSE(assistente.findChild<TBotaoPainel *>(QStringLiteral("btnFinish"))->isEnabled());
}

TEST_F(AssistNovo, BotoesDaBarraInferior)
{
    TAssistTeste assistente;
    // The context is set on the form alone, after its buttons exist, and each button must still
    // answer it.
    assistente.SetContextoAjuda(50080);
    const QList<std::pair<const char *, QString>> botoes{{"btnCancel", QStringLiteral("Cancelar")},
                                                         {"btnPrior", QStringLiteral("Voltar")},
                                                         {"btnNext", QStringLiteral("Avançar")},
                                                         {"btnFinish", QStringLiteral("Concluir")}};
    for (const auto &[nome, legenda] : botoes) {
        const auto *botao = assistente.findChild<TBotaoPainel *>(QString::fromLatin1(nome));
        // Stops the test here on a missing button, since the checks below dereference the pointer.
        ASSERT_NE(botao, nullptr) << nome;
        EXPECT_EQ(botao->text(), legenda);
        EXPECT_EQ(botao->size(), QSize(90, 25));
        EXPECT_EQ(botao->ContextoAjuda(), 50080);
    }
    EXPECT_EQ(assistente.findChild<QWidget *>(QStringLiteral("PnInferior"))->height(), 41);
}

TEST_F(AssistNovo, AvancarVoltarEAvancarDeNovo)
{
    TAssistTeste assistente;
    Mostra(assistente);
    assistente.Clica("btnNext");
    assistente.Clica("btnNext");
    EXPECT_EQ(assistente.m_executados, (QList<int>{1, 2, 3}));
    EXPECT_EQ(assistente.PaginaAtual(), 3);

    // Going back only shows the earlier page; going forward again runs the
    // work of the step that follows it.
    assistente.Clica("btnPrior");
    EXPECT_EQ(assistente.PaginaAtual(), 2);
    EXPECT_EQ(assistente.IndiceAtual(), 2);
    EXPECT_EQ(assistente.m_executados, (QList<int>{1, 2, 3}));
    assistente.Clica("btnNext");
    // The second 3 is the renewed entry from page 2; step 2 is not run again, because Voltar only
    // showed it.
    EXPECT_EQ(assistente.m_executados, (QList<int>{1, 2, 3, 3}));
    EXPECT_EQ(assistente.Estado(3)->EstadoAnterior(), 2);
}

// Step 1 answers true to Concluir, so step 2 runs without stopping there. Step 2 answers false to
// the same event, so the wizard stops at 3 and stays open.
TEST_F(AssistNovo, ConcluirNoPrimeiroPassoSegueAteOTerceiro)
{
    TAssistTeste assistente;
    Mostra(assistente);
    assistente.m_botoes[0].concluir = true;
    // The changed flag reaches the button only when the page is shown. Calling this directly adds
    // nothing to m_executados, so the expected list still starts with a single 1.
    assistente.MostraPasso(1);
    assistente.Clica("btnFinish");
    EXPECT_EQ(assistente.m_executados, (QList<int>{1, 2, 3}));
    EXPECT_EQ(assistente.PaginaAtual(), 3);
    EXPECT_TRUE(assistente.isVisible());
}

TEST_F(AssistNovo, UltimoPassoTerminaComOk)
{
    TAssistTeste assistente;
    Mostra(assistente);
    // Three clicks go 1 to 2, 2 to 3 and 3 to 4; Concluir then meets step 4's answer of 0, which
    // accepts and leaves the current index at 0.
    for (int vez = 0; vez < 3; ++vez)
        assistente.Clica("btnNext");
    EXPECT_EQ(assistente.PaginaAtual(), 4);
    assistente.Clica("btnFinish");
    EXPECT_FALSE(assistente.isVisible());
    EXPECT_EQ(assistente.result(), QDialog::Accepted);
    EXPECT_EQ(assistente.IndiceAtual(), 0);
}

// The first step branches as the user chose; the branch ends the wizard.
struct Ramo
{
    // What step 1 names as next: 0 ends with OK, -1 ends as cancelled, another number enters that
    // step.
    int escolha;
    int resultado;
    QList<int> executados;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Ramo.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Ramo &ramo, std::ostream *saida)
{
    *saida << "proximo" << ramo.escolha;
}

class AssistNovoRamos : public AssistNovo, public ::testing::WithParamInterface<Ramo>
{
};

TEST_P(AssistNovoRamos, PrimeiroPassoEscolheORamo)
{
    TAssistTeste assistente;
    Mostra(assistente);
    const int escolha = GetParam().escolha;
    assistente.m_respostas[1] = [escolha](TEstadoNovo &estado, int) {
        estado.SetProximo(escolha);
        return false;
    };
    assistente.m_respostas[3] = [](TEstadoNovo &estado, int) {
        estado.SetProximo(-1);
        return false;
    };
    assistente.Clica("btnNext");
    // Choices 0 and -1 have closed the window with the first click. Choices 3 and 4 need a second:
    // step 3 answers -1 and rejects, step 4 keeps its default 0 and accepts.
    if (assistente.isVisible())
        assistente.Clica("btnNext");
    EXPECT_FALSE(assistente.isVisible());
    EXPECT_EQ(assistente.result(), GetParam().resultado);
    EXPECT_EQ(assistente.m_executados, GetParam().executados);
}

INSTANTIATE_TEST_SUITE_P(Tabela, AssistNovoRamos,
                         ::testing::Values(Ramo{0, QDialog::Accepted, {1}}, Ramo{-1, QDialog::Rejected, {1}},
                                           Ramo{3, QDialog::Rejected, {1, 3}},
                                           Ramo{4, QDialog::Accepted, {1, 4}}));

// Both ways must pass through Cancela() exactly once and run no further step, so the log stays at
// 1 and 2.
TEST_F(AssistNovo, CancelarPeloBotaoOuPeloEsc)
{
    for (const bool peloEsc : {false, true}) {
        TAssistTeste assistente;
        Mostra(assistente);
        assistente.Clica("btnNext");
        if (peloEsc)
            QTest::keyClick(&assistente, Qt::Key_Escape);
        else
            assistente.Clica("btnCancel");
        EXPECT_FALSE(assistente.isVisible());
        EXPECT_EQ(assistente.result(), QDialog::Rejected);
        EXPECT_TRUE(assistente.Cancelado());
        EXPECT_EQ(assistente.m_cancelamentos, 1);
        EXPECT_EQ(assistente.m_executados, (QList<int>{1, 2}));
    }
}

TEST_F(AssistNovo, SegundoCancelarDuranteOPrimeiroNaoFazNada)
{
    TAssistTeste assistente;
    Mostra(assistente);
    // The hook cancels again from inside Cancela(). If the second call were let through, it would
    // run the hook once more and recurse without end.
    assistente.m_aoCancelar = [&assistente] { assistente.CancelBtnClick(); };
    assistente.Clica("btnCancel");
    EXPECT_EQ(assistente.m_cancelamentos, 1);
    EXPECT_FALSE(assistente.isVisible());
}

TEST_F(AssistNovo, AvancarDuranteOTrabalhoDeUmPassoNaoFazNada)
{
    TAssistTeste assistente;
    Mostra(assistente);
    // The handlers are called directly, past the buttons, while step 2 is still being entered. If
    // one of them took effect, the wizard would land on another page or log another step.
    assistente.m_trabalhos[2] = [&assistente] {
        assistente.BtnAvancarClick();
        assistente.BtnOKClick();
        assistente.BtnRetornarClick();
    };
    assistente.Clica("btnNext");
    EXPECT_EQ(assistente.m_executados, (QList<int>{1, 2}));
    EXPECT_EQ(assistente.PaginaAtual(), 2);
}

TEST_F(AssistNovo, EnterSoAvancaQuandoAvancarEstaHabilitado)
{
    TAssistTeste assistente;
    Mostra(assistente);
    // Index 1 is page 2: Avançar off, Concluir on. It is set before the page is entered, because
    // MostraPasso reads the flags then.
    assistente.m_botoes[1] = {true, true, false, true};
    QTest::keyClick(&assistente, Qt::Key_Return);
    EXPECT_EQ(assistente.PaginaAtual(), 2);
    EXPECT_FALSE(assistente.PodeAvancar());

    QTest::keyClick(&assistente, Qt::Key_Return);
    EXPECT_EQ(assistente.PaginaAtual(), 2);
    // Concluir still works with Avançar off; step 2 answers false to it, so the wizard stops at 3.
    assistente.Clica("btnFinish");
    EXPECT_EQ(assistente.PaginaAtual(), 3);

    // Back on page 2 Avançar looks disabled, yet Voltar has let Enter go on.
    assistente.Clica("btnPrior");
    EXPECT_EQ(assistente.PaginaAtual(), 2);
    EXPECT_FALSE(assistente.findChild<TBotaoPainel *>(QStringLiteral("btnNext"))->isEnabled());
    QTest::keyClick(&assistente, Qt::Key_Return);
    EXPECT_EQ(assistente.PaginaAtual(), 3);
}

TEST_F(AssistNovo, EnterEEscDeQualquerControleDaJanela)
{
    TAssistTeste assistente;
    Mostra(assistente);
    auto *campo = assistente.findChild<QLineEdit *>();
    // The key goes to an edit and not to the window, yet the wizard must act on it just the same.
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_EQ(assistente.PaginaAtual(), 2);
    QTest::keyClick(campo, Qt::Key_Escape);
    EXPECT_EQ(assistente.result(), QDialog::Rejected);
    EXPECT_FALSE(assistente.isVisible());
}

TEST_F(AssistNovo, PassoQueNaoPodeSerDeixadoSegura)
{
    TAssistTeste assistente;
    Mostra(assistente);
    // Holds step 1 only. Once released, the same click goes on, so the refused attempt left
    // nothing blocked.
    assistente.m_prende = 1;
    assistente.Clica("btnNext");
    EXPECT_EQ(assistente.PaginaAtual(), 1);
    assistente.m_prende = -99;
    assistente.Clica("btnNext");
    EXPECT_EQ(assistente.PaginaAtual(), 2);
}

TEST_F(AssistNovo, PassoAlemDaTabelaDeixaOAssistenteOndeEsta)
{
    TAssistTeste assistente;
    Mostra(assistente);
    assistente.m_respostas[1] = [](TEstadoNovo &estado, int) {
        // Only four steps exist, so 9 has no entry. Even with true as the answer, page, index and
        // log must stay as they were.
        estado.SetProximo(9);
        return true;
    };
    assistente.Clica("btnNext");
    EXPECT_EQ(assistente.PaginaAtual(), 1);
    EXPECT_EQ(assistente.IndiceAtual(), 1);
    EXPECT_EQ(assistente.m_executados, QList<int>{1});
    EXPECT_TRUE(assistente.isVisible());
}

TEST_F(AssistNovo, PassoQueFalhouLevaAPaginaDeErroENaoRodaDeNovo)
{
    // Step 2's work fails and marks itself; it then names the error page 4
    // instead of 3.
    TAssistTeste assistente;
    Mostra(assistente);
    // Marks the step from within its own work, so NaoConcluido() is already false when the step is
    // asked for its next number and it names 4 instead of 3.
    assistente.m_trabalhos[2] = [&assistente] { assistente.SetConcluido(true); };
    assistente.m_respostas[2] = [](TEstadoNovo &estado, int) {
        estado.SetProximo(estado.NaoConcluido() ? 3 : 4);
        return false;
    };
    assistente.Clica("btnNext");
    EXPECT_FALSE(assistente.Estado(2)->NaoConcluido());
    assistente.Clica("btnNext");
    EXPECT_EQ(assistente.PaginaAtual(), 4);

    // Entering the marked step again shows its page without running it.
    assistente.m_respostas[4] = [](TEstadoNovo &estado, int) {
        estado.SetProximo(2);
        return false;
    };
    assistente.Clica("btnNext");
    EXPECT_EQ(assistente.PaginaAtual(), 2);
    // No second 2 in the list, although page 2 was shown again: the mark keeps the work from being
    // repeated.
    EXPECT_EQ(assistente.m_executados, (QList<int>{1, 2, 4}));
}

TEST_F(AssistNovo, NoMaximoQuinzePassos)
{
    TAssistTeste assistente(TFormAssistNovo::MaximoEstados);
    EXPECT_EQ(assistente.QuantidadeEstados(), 15);
    // The sixteenth step must be refused with the exception before it is stored, so the count
    // stays at 15.
    EXPECT_THROW(assistente.AdicionaPasso([](TEstadoNovo &, int) { return false; }), std::length_error);
    EXPECT_EQ(assistente.QuantidadeEstados(), 15);

    Mostra(assistente);
    // Fourteen clicks lead from step 1 to step 15, whose answer of 0 then lets Concluir accept.
    for (int vez = 1; vez < 15; ++vez)
        assistente.Clica("btnNext");
    EXPECT_EQ(assistente.PaginaAtual(), 15);
    assistente.Clica("btnFinish");
    EXPECT_EQ(assistente.result(), QDialog::Accepted);
    EXPECT_EQ(assistente.m_executados.size(), 15);
}
} // namespace
