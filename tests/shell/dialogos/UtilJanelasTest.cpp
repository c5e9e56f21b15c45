#include "shell/dialogos/UtilJanelas.h"
#include "shell/dialogos/Aguarde.h"
#include "support/PastaPrograma.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

TEST(UtilJanelasTest, TituloDoPrograma)
{
    EXPECT_EQ(TituloPrograma(QString()), QStringLiteral("Zelm 2016 - Versão 1.0"));
    EXPECT_EQ(TituloPrograma(QStringLiteral("EMPRESA LTDA")),
              QStringLiteral("Zelm 2016 - EMPRESA LTDA - Versão 1.0"));
    QWidget janela;
    AtualizaTituloPrograma(&janela, QStringLiteral("X"));
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Zelm 2016 - X - Versão 1.0"));
}

TEST(UtilJanelasTest, TeclaSimuladaChegaAoCampoComFoco)
{
    QWidget janela;
    auto *layout = new QVBoxLayout(&janela);
    auto *primeiro = new QLineEdit(&janela);
    auto *segundo = new QLineEdit(&janela);
    layout->addWidget(primeiro);
    layout->addWidget(segundo);
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    primeiro->setFocus();
    ASSERT_TRUE(primeiro->hasFocus());

    SimulaTecla(Qt::Key_A, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(primeiro->text(), QStringLiteral("A"));

    SimulaTecla(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(segundo->hasFocus());
}

TEST(UtilJanelasTest, FocoNoPrimeiroBotaoQuePodeRecebeLo)
{
    QWidget janela;
    auto *layout = new QVBoxLayout(&janela);
    auto *oculto = new QPushButton(&janela);
    auto *desabilitado = new QPushButton(&janela);
    auto *semFoco = new QPushButton(&janela);
    auto *disponivel = new QPushButton(&janela);
    for (QPushButton *botao : {oculto, desabilitado, semFoco, disponivel})
        layout->addWidget(botao);
    desabilitado->setEnabled(false);
    semFoco->setFocusPolicy(Qt::NoFocus);
    janela.show();
    oculto->hide();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));

    FocaPrimeiroBotaoDisponivel({oculto, desabilitado, semFoco, disponivel});
    EXPECT_TRUE(disponivel->hasFocus());
}

class AguardeTest : public TesteComPasta
{
protected:
    void TearDown() override { FechaAguarde(); }
};

TEST_F(AguardeTest, UmaJanelaDeCadaVez)
{
    QWidget principal;
    principal.resize(1024, 768);
    principal.show();

    MostraAguarde(&principal);
    MostraAguarde(&principal);
    const QList<QWidget *> janelas = principal.findChildren<QWidget *>(QStringLiteral("frmAguarde"));
    ASSERT_EQ(janelas.size(), 1);
    EXPECT_TRUE(AguardeVisivel());
    EXPECT_EQ(janelas[0]->size(), QSize(792, 536));
    EXPECT_EQ(janelas[0]->windowTitle(), QStringLiteral("Aguarde..."));
    const auto *mensagem = janelas[0]->findChild<QLabel *>(QStringLiteral("lbl1"));
    ASSERT_NE(mensagem, nullptr);
    EXPECT_EQ(mensagem->text(), QStringLiteral("Aguarde, abrindo a declaração"));

    FechaAguarde();
    EXPECT_FALSE(AguardeVisivel());
    EXPECT_TRUE(principal.findChildren<QWidget *>(QStringLiteral("frmAguarde")).isEmpty());
    FechaAguarde();
}
