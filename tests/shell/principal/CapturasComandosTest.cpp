/*
 * Drives the main window through an open declaration, its print menu and the new declaration
 * dialog, and saves a picture of the screen at each stage. The folder named in the environment
 * decides whether the test runs at all. Grava has to be called while the window or menu concerned
 * is up, so the test calls it directly for the first two pictures and from the dialog's handler
 * for the last.
 */
#include "shell/PrincipalTeste.h"

#include "domain/valores/Ni.h"
#include "shell/dialogos/FoNovaDeclaracao.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "shell/principal/MenusPrincipal.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QTest>

// Pictures of the main window's commands for a look by eye: only when
// ZELM_CAPTURAS names the folder to write them to (scripts/capturas-comandos
// runs this under a virtual display).
namespace {
class CapturasComandos : public TesteFoPrincipal
{
protected:
    void SetUp() override
    {
        m_pasta = qEnvironmentVariable("ZELM_CAPTURAS");
        // Skipping in SetUp also keeps the test body from running, so Grava never sees an empty
        // folder name.
        if (m_pasta.isEmpty())
            GTEST_SKIP() << "ZELM_CAPTURAS not set";
        QDir().mkpath(m_pasta);
        // The program's own frame and tree, as the user sees them.
        RestauraServicosPrincipal();
        ServicosPrincipal().ExecutaNovidade = [] {};
        ServicosPrincipal().ExecutaCalculaResumo = [](TZelm &) { return 1; };
        ServicosPrincipal().ExecutaInicial = [this](TZelm &declaracao, TColecaoZelm &catalogo) {
            return m_inicial ? m_inicial(declaracao, catalogo) : false;
        };
    }

    // What the screen shows over the main window.
    void Grava(const char *nome)
    {
        // The wait lets pending paints reach the screen. Window 0 stands for the whole screen, so
        // a menu open over the main window is in the picture too.
        QTest::qWait(300);
        const QRect area = principal().frameGeometry();
        const QPixmap tela =
            principal().screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        const QString caminho = QDir(m_pasta).filePath(QLatin1String(nome));
        EXPECT_TRUE(tela.save(caminho)) << caminho.toStdString();
    }

    QString m_pasta;
};

TEST_F(CapturasComandos, DeclaracaoAbertaNovaDeclaracaoEImpressao)
{
    const QString cnpj =
        QStringLiteral("112223330001") + TNi::CalculaDigitosCnpj(QStringLiteral("112223330001"));
    abreDeclaracao(cnpj, QStringLiteral("EMPRESA DE DEMONSTRACAO LTDA"));
    TZelm2016 &janela = principal();
    janela.show();
    janela.setEnabled(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    Grava("principal-declaracao.png");

    QMenu *impressao = janela.Menus().PmImpressao();
    janela.Menus().Acao(QStringLiteral("MiImprimir"))->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(impressao));
    impressao->setActiveAction(impressao->actions().at(1));
    Grava("menu-impressao.png");
    impressao->close();

    // Both handlers are in place before the trigger, which brings up the two dialogs. Return takes
    // the chooser's current option and leads on to the second.
    TRoteiroJanela<TfrmTipoDeclarante>::DefineProximo(
        [](TfrmTipoDeclarante &escolha) { QTest::keyClick(&escolha, Qt::Key_Return); });
    TRoteiroJanela<TFoNovaDeclaracao>::DefineProximo([this](TFoNovaDeclaracao &dialogo) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
        Grava("nova-declaracao.png");
    });
    janela.Menus().Acao(QStringLiteral("MiNova"))->trigger();
}
} // namespace
