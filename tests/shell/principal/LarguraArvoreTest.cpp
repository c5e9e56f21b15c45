/*
 * Dragging the splitter checks the limits of the tree's width, 50 to 280, and the 610 that the
 * frame beside it keeps. The declaration is opened and the window sized and shown before a drag,
 * since the widths are read from the laid-out widgets.
 */
#include "shell/PrincipalTeste.h"

#include "domain/valores/Ni.h"
#include "store/ColecaoZelm.h"

#include <QApplication>
#include <QSplitter>

namespace {
const QString Cnpj = QStringLiteral("112223330001") + TNi::CalculaDigitosCnpj(QStringLiteral("112223330001"));
} // namespace

class LarguraArvoreTest : public TesteFoPrincipal
{
protected:
    QSplitter &divisor() { return *principal().findChild<QSplitter *>(QStringLiteral("splDivisor")); }

    // The tree dragged to a width: the splitter moves it, the tree resizes and
    // the window corrects it once the splitter is done.
    int arrasta(int largura)
    {
        // The total stays the same: arrasta(5) asks for 5 and the rest, and the returned width is
        // 50 once the events have run.
        const QList<int> tamanhos = divisor().sizes();
        divisor().setSizes({largura, tamanhos.at(0) + tamanhos.at(1) - largura});
        QApplication::processEvents();
        return principal().Arvore().Widget()->width();
    }
};

TEST_F(LarguraArvoreTest, ArvoreFicaEntreCinquentaEDuzentosEOitentaEOQuadroGuardaSeiscentosEDez)
{
    abreDeclaracao(Cnpj, QStringLiteral("EMPRESA TESTE"));
    principal().resize(1024, 700);
    principal().show();
    ASSERT_TRUE(principal().Arvore().Widget()->isVisible());

    EXPECT_EQ(50, arrasta(5));
    EXPECT_EQ(280, arrasta(300));
    EXPECT_EQ(200, arrasta(200));

    principal().resize(800, 600);
    QApplication::processEvents(); // the splitter takes the window's new width
    // 250 is within the tree's limits, but 250 + 610 exceeds the 800 of the window, so the frame's
    // minimum wins.
    arrasta(250);
    EXPECT_EQ(610, principal().Quadro().Widget()->width());
}

TEST_F(LarguraArvoreTest, FecharADeclaracaoDevolveAArvoreACentoENoventaEUm)
{
    abreDeclaracao(Cnpj, QStringLiteral("EMPRESA TESTE"));
    principal().resize(1024, 700);
    principal().show();
    arrasta(260);

    ASSERT_TRUE(principal().FecharDeclaracao());
    // Stands in for the initial dialog by reopening the same declaration.
    m_inicial = [](TZelm &declaracao, TColecaoZelm &catalogo) {
        preencheDeclaracao(declaracao, Cnpj, QStringLiteral("EMPRESA TESTE"));
        return catalogo.AbreDeclaracao(declaracao);
    };
    principal().AbrirDialogoInicial();
    ASSERT_TRUE(principal().DeclaracaoAberta());

    EXPECT_EQ(191, principal().Arvore().Widget()->width());
}
