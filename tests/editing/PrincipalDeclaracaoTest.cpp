#include "shell/PrincipalTeste.h"

#include "domain/valores/Ni.h"
#include "editing/InstalaEdicao.h"
#include "shell/principal/MenusPrincipal.h"
#include "store/ColecaoZelm.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTest>

#include <utility>

// The main window with the real declaration frame and tree, as the user
// meets it in a window of the program's first size.
namespace {
const QString Cnpj = QStringLiteral("112223330001") + TNi::CalculaDigitosCnpj(QStringLiteral("112223330001"));
const QString Nome = QStringLiteral("EMPRESA DE DEMONSTRACAO LTDA");

class PrincipalDeclaracaoTest : public TesteFoPrincipal
{
protected:
    void SetUp() override
    {
        RestauraServicosPrincipal();
        InstalaEdicao();
        ServicosPrincipal().ExecutaNovidade = [] {};
        ServicosPrincipal().GravaCopiaAutomatica = [](QWidget *) {};
        ServicosPrincipal().ExecutaCalculaResumo = [](TZelm &) { return 1; };
        ServicosPrincipal().ExecutaInicial = [this](TZelm &declaracao, TColecaoZelm &catalogo) {
            return m_inicial ? m_inicial(declaracao, catalogo) : false;
        };
    }

    void abre()
    {
        m_inicial = [this](TZelm &declaracao, TColecaoZelm &catalogo) {
            preencheDeclaracao(declaracao, Cnpj, Nome);
            if (std::exchange(m_criada, true))
                return catalogo.AbreDeclaracao(declaracao);
            catalogo.IncluiDeclaracao(declaracao);
            return true;
        };
        principal().AbrirDialogoInicial();
        ASSERT_TRUE(principal().DeclaracaoAberta());
        principal().setEnabled(true);
        principal().show();
        principal().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&principal()));
    }

    bool m_criada = false;

    QSplitter &divisor() { return *principal().findChild<QSplitter *>(QStringLiteral("splDivisor")); }
    int largura() { return principal().Arvore().Widget()->width(); }

    // The splitter's handle dragged with the mouse so that the tree would
    // be `alvo` pixels wide.
    void arrasta(int alvo)
    {
        QSplitterHandle *alca = divisor().handle(1);
        const QPoint meio = alca->rect().center();
        QTest::mousePress(alca, Qt::LeftButton, {}, meio);
        QTest::mouseMove(alca, meio + QPoint(alvo - largura(), 0));
        QTest::mouseRelease(alca, Qt::LeftButton, {}, meio + QPoint(alvo - largura(), 0));
        QApplication::processEvents();
        QApplication::processEvents();
    }

    void fecha()
    {
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &principal(),
                        Qt::Key_F, Qt::ControlModifier);
        QApplication::processEvents();
    }
};

TEST_F(PrincipalDeclaracaoTest, FecharComDadosValidosNaoMostraMensagem)
{
    for (const int32_t ficha : {101, 205}) {
        abre();
        principal().Quadro().MostraFicha(ficha);
        QApplication::processEvents();
        m_mensagens.textos.clear();

        fecha();

        EXPECT_FALSE(principal().DeclaracaoAberta()) << ficha;
        EXPECT_TRUE(m_mensagens.textos.isEmpty())
            << ficha << ": " << m_mensagens.textos.join('|').toStdString();
    }
}

TEST_F(PrincipalDeclaracaoTest, MenuDeclaracaoLevaAoResumo)
{
    abre();
    QAction *resumo = principal().Menus().Acao(QStringLiteral("MiResumo"));
    ASSERT_NE(nullptr, resumo);
    QMenu *declaracao = principal().menuBar()->actions().at(0)->menu();
    ASSERT_TRUE(declaracao->actions().contains(resumo));
    EXPECT_TRUE(resumo->isVisible());
    EXPECT_TRUE(resumo->isEnabled());

    resumo->trigger();
    EXPECT_EQ(TPaginaDeclaracao::TsResumo, principal().Quadro().PaginaAtiva());
}
} // namespace
