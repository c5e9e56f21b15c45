/*
 * Opens the program's wizards and dialogs one at a time on a small test screen and checks that
 * each ends up wholly inside it. A table pairs a name for the failure messages with a function
 * that builds the window; the loop shows it, pushes it towards the right edge, lets it react to
 * the events and only then measures. The fixture supplies the catalogue and the declaration that
 * some of the windows need.
 */
#include "editing/beneficiarios/DialogosPesquisa.h"
#include "shell/CatalogoTeste.h"
#include "shell/JanelaLegivel.h"
#include "shell/assistentes/AssistCopSeg.h"
#include "shell/assistentes/AssistRestCopSeg.h"
#include "shell/assistentes/FoAssistAlteracao.h"
#include "shell/calculo/FCalculaResumo.h"
#include "shell/dialogos/FoAbreDeclaracao.h"
#include "shell/dialogos/FoExcluiDeclaracao.h"
#include "shell/dialogos/FoInicial.h"
#include "shell/dialogos/FoNovaDeclaracao.h"
#include "shell/dialogos/FoNovidade.h"
#include "shell/dialogos/FoPesquisar.h"
#include "shell/dialogos/FoRepararBanco.h"
#include "shell/dialogos/FoSobre.h"
#include "shell/dialogos/KRODialogoArquivo.h"
#include "shell/dialogos/KROFolderDialogBox.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "transmission/AssistTransmissao.h"

#include <QApplication>
#include <QScreen>

#include <functional>

namespace {
class JanelasNaTelaTest : public TesteCatalogo
{
protected:
    JanelasNaTelaTest()
    {
        InstalaColecoesZelm();
        // One saved declaration, so that the windows listing the catalogue have a row to size
        // themselves by.
        insere({{"2", "112223330001", "EMPRESA TESTE LTDA", "2015"}});
    }
    TZelm m_declaracao;
};

// The wizards and dialogs of the program's shell, its sheets and its
// delivery, shown on a 1024x768 screen where the user left the last one 365
// pixels from its left edge: each stands wholly within the screen, no
// larger than it.
TEST_F(JanelasNaTelaTest, AssistentesEDialogosEm1024x768)
{
    QScreen *tela = JanelaLegivel::tela(1024, 768);
    // Null when the platform running the tests offers no screen of this size; the test then stops
    // here.
    ASSERT_NE(tela, nullptr);
    TZelm &declaracao = m_declaracao;
    // The local name hides the method from its own initializer on, hence the explicit this.
    TColecaoZelm &catalogo = this->catalogo();
    // Functions rather than ready windows: each is built when its turn comes, so one window's
    // state on screen does not mix with the next.
    const std::pair<const char *, std::function<QWidget *()>> janelas[] = {
        {"transmissão", [] { return new TFoAssistTransmissao(nullptr); }},
        {"cópia de segurança", [] { return new TFormAssistCopSeg(nullptr); }},
        {"restauração", [] { return new TFormAssistRestCopSeg(nullptr); }},
        {"alteração do CNPJ", [&] { return new TFoAssistAlteracao(nullptr, catalogo, declaracao); }},
        {"abrir", [&] { return new TFoAbreDeclaracao(nullptr, declaracao, catalogo); }},
        {"excluir", [&] { return new TFoExcluiDeclaracao(nullptr, catalogo); }},
        {"nova", [&] { return new TFoNovaDeclaracao(nullptr, declaracao, catalogo); }},
        {"tipo de declarante", [] { return new TfrmTipoDeclarante(nullptr, nullptr); }},
        {"inicial", [] { return new TFoInicial(nullptr); }},
        {"novidades", [] { return new TFoNovidade(nullptr); }},
        {"pesquisar", [] { return new TFoPesquisar(nullptr); }},
        {"reparar", [] { return new TFoRepararBanco(nullptr); }},
        {"sobre", [] { return new TfmSobre(nullptr, QStringLiteral("1.0")); }},
        {"salvar arquivo", [] { return new TKROSaveDialogBox(nullptr); }},
        {"abrir arquivo", [] { return new TKROOpenDialogBox(nullptr); }},
        {"pasta", [] { return new TKROFolderDialogBox(nullptr); }},
        {"mensagem",
         [] {
             return new TFormMessageZelm(QStringLiteral("Confirma a exclusão da declaração?"),
                                         QStringLiteral("Zelm 2016"),
                                         EstiloMensagem::Pergunta | EstiloMensagem::SimNao);
         }},
        {"recalcular resumo", [&] { return new TFoCalculaResumo(declaracao, nullptr); }},
        {"pesquisar fundo", [&] { return new TfrmPesquisarFundo(nullptr, declaracao, {}); }},
        {"pesquisar processo", [&] { return new TfrmPesquisarProcesso(nullptr, declaracao, {}); }},
    };
    for (const auto &[nome, cria] : janelas) {
        SCOPED_TRACE(nome);
        // The windows have no parent, so this pointer is their owner and deletes each at the end
        // of its turn.
        const std::unique_ptr<QWidget> janela(cria());
        // Moved there once shown: some place themselves on the primary
        // screen as they show.
        janela->show();
        QApplication::processEvents();
        // From 365 pixels in, 1024 - 365 = 659 remain to the right edge. A wider window fits only
        // if it moves itself back to the left, and a taller one than 768 - 100 = 668 only if it
        // moves up.
        janela->move(tela->availableGeometry().topLeft() + QPoint(365, 100));
        // Gives the window its chance to react to the move before it is measured.
        QApplication::processEvents();
        JanelaLegivel::esperaCabeNaTela(*janela);
        // Fitting is not enough by itself: a window that jumped to another screen would also fit
        // there.
        EXPECT_EQ(janela->screen(), tela);
        janela->close();
    }
}
} // namespace
