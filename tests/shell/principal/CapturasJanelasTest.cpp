/*
 * Opens the program's windows one after another over a real main window and saves a picture of
 * each. Dialogs that hold their caller are worked from a handler registered beforehand: it waits
 * for the window to be exposed, fills it in, takes the picture and, in most cases, rejects it so
 * that the call returns. The calculator and the backup wizard do not hold the caller, so the test
 * works them directly. The first test pictures single windows, the second mostly the whole screen,
 * to show positions.
 */
#include "shell/PrincipalTeste.h"

#include "domain/valores/Ni.h"
#include "shell/assistentes/AssistCopSeg.h"
#include "shell/calculo/Calculadora.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/dialogos/FoInicial.h"
#include "shell/dialogos/FoNovaDeclaracao.h"
#include "shell/dialogos/FoNovidade.h"
#include "shell/impressao/FoPreview.h"
#include "shell/impressao/ProtocoloRelatorio.h"
#include "shell/impressao/RelatorioTeste.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "store/ColecaoZelm.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

// Pictures of the windows a user meets first, for a look by eye: only when
// ZELM_CAPTURAS names the folder to write them to (scripts/capturas runs
// this under a virtual display).
namespace {
class CapturasJanelas : public TesteFoPrincipal
{
protected:
    void SetUp() override
    {
        m_pasta = qEnvironmentVariable("ZELM_CAPTURAS");
        // GTEST_SKIP returns from SetUp and the test body is not run, but the destructor still is.
        if (m_pasta.isEmpty())
            GTEST_SKIP() << "ZELM_CAPTURAS not set";
        QDir().mkpath(m_pasta);
        RestauraServicosPrincipal();
    }

    // A handler waits for the next window of its type, even past the end of a test that stopped at
    // a failed assertion before opening it. Clearing them here keeps a leftover, with its captured
    // this, from running in a later test.
    ~CapturasJanelas() override
    {
        TRoteiroJanela<TFoInicial>::Limpa();
        TRoteiroJanela<TfrmTipoDeclarante>::Limpa();
        TRoteiroJanela<TFoNovaDeclaracao>::Limpa();
        TRoteiroJanela<TFoNovidade>::Limpa();
        TRoteiroJanela<TFoPreview>::Limpa();
    }

    // What the screen shows of the window.
    void Grava(QWidget &janela, const char *nome)
    {
        QTest::qWait(300);
        const QRect area = janela.frameGeometry();
        // Cut from the screen by the window's frame, so the title bar is in the picture, and so is
        // whatever lies over the window.
        const QPixmap tela = janela.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        const QString caminho = QDir(m_pasta).filePath(QLatin1String(nome));
        EXPECT_TRUE(tela.save(caminho)) << caminho.toStdString();
    }

    // The whole screen, to see where a window opens over the main window.
    void GravaTela(QWidget &janela, const char *nome)
    {
        QTest::qWait(300);
        const QString caminho = QDir(m_pasta).filePath(QLatin1String(nome));
        EXPECT_TRUE(janela.screen()->grabWindow(0).save(caminho)) << caminho.toStdString();
    }

    QString m_pasta;
};

TEST_F(CapturasJanelas, PrimeirasJanelas)
{
    TZelm2016 &janela = principal();
    janela.show();
    janela.setEnabled(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    Grava(janela, "principal.png");

    // One declaration goes into the catalogue before the start window opens, so that the window
    // has something to list.
    TZelm exemplo;
    preencheDeclaracao(
        exemplo, QStringLiteral("112223330001") + TNi::CalculaDigitosCnpj(QStringLiteral("112223330001")),
        QStringLiteral("EMPRESA DE DEMONSTRACAO LTDA"));
    janela.ColecaoCatalogo().IncluiDeclaracao(exemplo);
    janela.ColecaoCatalogo().Atualiza();
    TRoteiroJanela<TFoInicial>::DefineProximo([this](TFoInicial &inicial) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&inicial));
        Grava(inicial, "inicial.png");
        // Ends the dialog, without which ExecutaInicial below would not return.
        inicial.reject();
    });
    TZelm declaracao;
    ExecutaInicial(&janela, declaracao, janela.ColecaoCatalogo(), {});

    TRoteiroJanela<TfrmTipoDeclarante>::DefineProximo(
        [](TfrmTipoDeclarante &escolha) { QTest::keyClick(&escolha, Qt::Key_Return); });
    TRoteiroJanela<TFoNovaDeclaracao>::DefineProximo([this](TFoNovaDeclaracao &nova) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&nova));
        // Focus is moved by hand before each field is typed in: the key events go straight to the
        // widget named, and leaving a field is what ends its editing.
        nova.EdtNI()->setFocus();
        // Twelve digits and their two check digits, 05 here, make the 14 of a CNPJ. It differs
        // from the example's, so this is not a declaration already in the catalogue.
        QTest::keyClicks(nova.EdtNI(), QStringLiteral("998877660001") +
                                           TNi::CalculaDigitosCnpj(QStringLiteral("998877660001")));
        nova.DeNome()->setFocus();
        QTest::keyClicks(nova.DeNome(), QStringLiteral("EMPRESA NOVA LTDA"));
        nova.CbbTipoDeclarante()->setFocus();
        QTest::keyClick(nova.CbbTipoDeclarante(), Qt::Key_Down);
        Grava(nova, "nova-declaracao-natureza.png");
        nova.reject();
    });
    ExecutaNovaDeclaracao(&janela, declaracao, janela.ColecaoCatalogo());

    TRoteiroJanela<TFoNovidade>::DefineProximo([this](TFoNovidade &novidade) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&novidade));
        QTest::mouseClick(novidade.Titulos().first(), Qt::LeftButton);
        Grava(novidade, "novidades.png");
        novidade.reject();
    });
    ExecutaNovidade(&janela);

    ExecutaCalcula(&janela);
    // ExecutaCalcula returns with the calculator still open, so the window is fetched here and
    // closed at the end of the test.
    TFoCalcula *calculadora = CalculadoraAtual();
    ASSERT_NE(calculadora, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calculadora));
    QTest::keyClicks(calculadora, QStringLiteral("1234,5+"));
    Grava(*calculadora, "calculadora.png");
    calculadora->close();
}
// Where the declarant chooser, the backup wizard's list and the preview open
// over the main window of the program's first size.
TEST_F(CapturasJanelas, PosicoesSobreAPrincipal)
{
    TZelm2016 &janela = principal();
    janela.show();
    janela.setEnabled(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));

    TRoteiroJanela<TfrmTipoDeclarante>::DefineProximo([this](TfrmTipoDeclarante &escolha) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&escolha));
        GravaTela(escolha, "posicao-escolha-declarante.png");
        // Rejecting the chooser ends the command there, so no handler is needed for the new
        // declaration dialog.
        escolha.reject();
    });
    TZelm declaracao;
    ExecutaNovaDeclaracao(&janela, declaracao, janela.ColecaoCatalogo());

    TZelm exemplo;
    preencheDeclaracao(
        exemplo, QStringLiteral("112223330001") + TNi::CalculaDigitosCnpj(QStringLiteral("112223330001")),
        QStringLiteral("EMPRESA DE DEMONSTRACAO COMERCIO E SERVICOS DE INFORMATICA LTDA"));
    janela.ColecaoCatalogo().IncluiDeclaracao(exemplo);
    janela.ColecaoCatalogo().Atualiza();
    TFormAssistCopSeg copia(&janela);
    copia.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&copia));
    // Six pixels from the left edge, at half height, is where the option's mark is. Without a
    // point the click would go to the middle of the widget, which may lie beyond its text.
    QTest::mouseClick(copia.RBCopDec, Qt::LeftButton, {}, QPoint(6, copia.RBCopDec->height() / 2));
    QTest::mouseClick(copia.findChild<TBotaoPainel *>(QStringLiteral("btnNext")), Qt::LeftButton);
    GravaTela(copia, "copia-lista.png");
    copia.reject();

    TFormRelatorio *instancia = nullptr;
    TRoteiroJanela<TFoPreview>::DefineProximo([this](TFoPreview &preview) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
        GravaTela(preview, "posicao-preview.png");
    });
    // The wizard had the focus until it closed, so the main window is made active again before the
    // preview opens over it.
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    ExecutaRelatorio(
        instancia, [] { return std::make_unique<TFormTeste>(6); }, true);
}
} // namespace
