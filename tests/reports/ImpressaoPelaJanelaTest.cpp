#include "MensalResumoFixture.h"
#include "annexes/InstalaAnexos.h"
#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/PastaPrograma.h"
#include "editing/InstalaEdicao.h"
#include "reports/InstalaRelatorios.h"
#include "shell/impressao/Impressora.h"
#include "shell/impressao/SobreposicaoTeste.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/principal/FoPrincipal.h"
#include "shell/principal/FoPrincipalServicos.h"
#include "shell/principal/MenusPrincipal.h"

#include <QApplication>
#include <QMenu>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The program's main window over a declaration filled to its limits, every
// report that prints without its wizard chosen with the mouse in the print
// menu, printed to PDF as the user's saved choice says, and every page
// checked as it is made. The income statements' submenu shows only with
// their sheet, which this declaration hides; their pages are checked apart.
namespace {
class ImpressaoPelaJanelaTest : public MensalResumoFixture
{
protected:
    void SetUp() override
    {
        if (ImpressoraPadrao() != NomeImpressoraPdf)
            GTEST_SKIP() << "this system has a printer";
        QStandardPaths::setTestModeEnabled(true);
        valoresExtremos();
        fechaTudo();
        TArquivoIni(PastaPrograma::arquivoEscolhasRelatorio())
            .GravaString(QStringLiteral("Relatorio"), QStringLiteral("Impressao"),
                         QStringLiteral("Imprimir"));
        RestauraServicosPrincipal();
        InstalaEdicao();
        InstalaAnexos();
        InstalaRelatorios();
        TServicosPrincipal &servicos = ServicosPrincipal();
        servicos.ExecutaNovidade = [] {};
        servicos.GravaCopiaAutomatica = [](QWidget *) {};
        servicos.ExecutaInicial = [](TZelm &declaracao, TColecaoZelm &catalogo) {
            declaracao.GetContribuinte().SetNi(cnpj());
            declaracao.SetAnoCalendarioTolerante(QStringLiteral("2015"));
            return catalogo.AbreDeclaracao(declaracao);
        };
        m_principal = std::make_unique<TZelm2016>();
        m_principal->AbrirDialogoInicial();
        ASSERT_TRUE(m_principal->DeclaracaoAberta());
        m_principal->setEnabled(true);
        m_principal->show();
        m_principal->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_principal.get()));
    }

    void TearDown() override
    {
        m_principal.reset();
        RestauraServicosPrincipal();
    }

    // The print menu opened on the window, the report's submenu opened when
    // it lies in one, and the report clicked.
    void escolheImpressao(const char *nome)
    {
        QMenu *menu = m_principal->Menus().Acao(QStringLiteral("MiImprimir"))->menu();
        menu->popup(m_principal->mapToGlobal(QPoint(40, 40)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QAction *alvo = m_principal->Menus().Acao(QString::fromLatin1(nome));
        ASSERT_NE(alvo, nullptr) << nome;
        QMenu *onde = menu;
        for (QAction *item : menu->actions()) {
            if (item->menu() == nullptr || !item->menu()->actions().contains(alvo))
                continue;
            // The mouse rests on the submenu's entry, and the right arrow
            // opens it if resting has not yet.
            QTest::mouseMove(menu, menu->actionGeometry(item).center());
            menu->setActiveAction(item);
            onde = item->menu();
            if (!onde->isVisible())
                QTest::keyClick(menu, Qt::Key_Right);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(onde)) << nome;
        }
        ASSERT_TRUE(onde->actions().contains(alvo)) << nome;
        ASSERT_TRUE(alvo->isEnabled()) << nome;
        QTest::mouseClick(onde, Qt::LeftButton, {}, onde->actionGeometry(alvo).center());
        QApplication::processEvents();
    }

    std::unique_ptr<TZelm2016> m_principal;
};
} // namespace

TEST_F(ImpressaoPelaJanelaTest, RelatoriosDoMenuSemTextoSobreOutro)
{
    const char *const relatorios[] = {"actImpDecComp",         "actImpListaBenef", "actImpTotCodAnalitico",
                                      "actImpTotCodSintetico", "actImpTotMensCod", "actImpResumoDeclaracao",
                                      "actImpGerencial"};
    for (const char *relatorio : relatorios) {
        SCOPED_TRACE(relatorio);
        TFormMessageZelm::LimpaRespostas();
        // "Deseja abrir o arquivo?": no.
        TFormMessageZelm::RespondeProximas(QList<int32_t>(8, RespostaMensagem::Nao));
        TVigiaPaginas vigia;
        escolheImpressao(relatorio);
        EXPECT_GT(vigia.Paginas(), 0);
        EXPECT_TRUE(vigia.Problemas().isEmpty()) << vigia.Problemas().join(u'\n').toStdString();
        EXPECT_FALSE(TFormMessageZelm::MensagensRespondidas().isEmpty());
        for (const auto &mensagem : TFormMessageZelm::MensagensRespondidas())
            EXPECT_TRUE(mensagem.texto.contains(QStringLiteral("gravado no arquivo")))
                << mensagem.texto.toStdString();
    }
}
