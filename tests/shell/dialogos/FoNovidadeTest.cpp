/*
 * Opens the news dialog and checks its titles, the folding of its subjects, the fit of its texts,
 * its tick box and its closing by key. The executa helper queues a script for the next
 * TFoNovidade, waits until the window is active and runs the script inside ExecutaNovidade. A
 * click on a title opens its subject in the one shared memo, Mmo2, if nothing is open; otherwise
 * it just folds what is. Tests that go through several subjects therefore have to fold one before
 * they open the next.
 */
#include "shell/dialogos/FoNovidade.h"

#include "../JanelaLegivel.h"
#include "domain/ambiente/Configuracao.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "support/PastaPrograma.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {
class FoNovidadeTest : public TesteComPasta
{
protected:
    ~FoNovidadeTest() override { TRoteiroJanela<TFoNovidade>::Limpa(); }

    // The script is held by reference, which works because the dialog runs inside this call. The
    // last check catches a dialog that did not open, whose script would have checked nothing.
    static void executa(const TRoteiroJanela<TFoNovidade>::Roteiro &roteiro)
    {
        TRoteiroJanela<TFoNovidade>::DefineProximo([&roteiro](TFoNovidade &janela) {
            janela.activateWindow();
            // Waits for the window to be active before the script sends it any keys or clicks.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
            roteiro(janela);
        });
        ExecutaNovidade(nullptr);
        EXPECT_FALSE(TRoteiroJanela<TFoNovidade>::Pendente());
    }
};

TEST_F(FoNovidadeTest, TitulosEJanela)
{
    executa([](TFoNovidade &janela) {
        EXPECT_EQ(janela.objectName(), QStringLiteral("FoNovidade"));
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Novidades"));
        EXPECT_EQ(janela.size(), QSize(452, 261));
        QStringList titulos;
        for (const QLabel *titulo : janela.Titulos())
            titulos << titulo->text();
        // Compared exactly as shown, including the three spaces that begin the second title.
        EXPECT_EQ(titulos, (QStringList{QStringLiteral("Rendimentos recebidos acumuladamente"),
                                        QStringLiteral("   Jogos Olímpicos 2016 e Jogos Paraolímpicos 2016"),
                                        QStringLiteral("Entidades de Previdência Complementar – Atenção!"),
                                        QStringLiteral("Aposentadoria, Reserva, Reforma ou Pensão"),
                                        QStringLiteral("Participação nos Lucros ou Resultados (PLR)")}));
        EXPECT_FALSE(janela.Mmo2()->isVisible());
        EXPECT_EQ(janela.ChkNaoMostrar()->text(), QStringLiteral("Não exibir tela novamente"));
        janela.reject();
    });
}

// One subject at a time: any title bar folds what is open.
TEST_F(FoNovidadeTest, DesdobraUmAssuntoPorVez)
{
    executa([](TFoNovidade &janela) {
        const QList<QLabel *> titulos = janela.Titulos();
        QTest::mouseClick(titulos[0], Qt::LeftButton);
        ASSERT_TRUE(janela.Mmo2()->isVisible());
        const QStringList rra = janela.LinhasMemo();
        ASSERT_EQ(rra.size(), 11);
        EXPECT_EQ(
            rra[0],
            QStringLiteral("      Devem ser declarados no código 1889  os  rendimentos  pagos  de  forma"));
        EXPECT_EQ(rra[8], QStringLiteral(
                              "para a reserva remunerada ou reforma,  pagos  pela  Previdência  Social da "));
        EXPECT_EQ(janela.Mmo2()->y(), 40);

        // Two clicks are needed: with the first subject open, the first click folds it and the
        // second opens this one.
        QTest::mouseClick(titulos[1], Qt::LeftButton);
        EXPECT_FALSE(janela.Mmo2()->isVisible());
        QTest::mouseClick(titulos[1], Qt::LeftButton);
        ASSERT_TRUE(janela.Mmo2()->isVisible());
        const QStringList jogos = janela.LinhasMemo();
        ASSERT_EQ(jogos.size(), 11);
        EXPECT_EQ(
            jogos[3],
            QStringLiteral("devem   selecionar  a  opção:  \"Efetuou  pagamentos  relacionados  aos  Jogos"));
        EXPECT_EQ(jogos[4], QStringLiteral("Olímpicos 2016 e Jogos Paraolímpicos 2016\"."));
        // The subject has two paragraphs, and the blank line between them counts as a line.
        EXPECT_TRUE(jogos[5].isEmpty());
        EXPECT_EQ(janela.Mmo2()->y(), 76);

        // A click on the text folds it too. It goes to the viewport, the part of a text edit that
        // receives the mouse.
        QTest::mouseClick(janela.Mmo2()->viewport(), Qt::LeftButton);
        EXPECT_FALSE(janela.Mmo2()->isVisible());

        // For each remaining title: where the memo must open, how many lines it has and how the
        // text ends. The count includes a blank last line, so the 3 lines of the last subject hold
        // at most two of text, and the ending is checked after trimming.
        const struct
        {
            int titulo;
            int topo;
            qsizetype linhas;
            const char *ultimaPalavra;
        } outros[] = {{2, 116, 8, "Respostas."}, {3, 156, 5, "3533."}, {4, 196, 3, "3562."}};
        for (const auto &outro : outros) {
            QTest::mouseClick(titulos[outro.titulo], Qt::LeftButton);
            ASSERT_TRUE(janela.Mmo2()->isVisible());
            EXPECT_EQ(janela.Mmo2()->y(), outro.topo);
            const QStringList linhas = janela.LinhasMemo();
            EXPECT_EQ(linhas.size(), outro.linhas);
            EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("       ")));
            EXPECT_TRUE(linhas.join(u' ').trimmed().endsWith(QString::fromLatin1(outro.ultimaPalavra)));
            EXPECT_TRUE(linhas.last().isEmpty());
            // Folds the subject, as the next title would otherwise only close it and leave the
            // memo hidden.
            QTest::mouseClick(titulos[outro.titulo], Qt::LeftButton);
        }
        janela.reject();
    });
}

// Each written line stays one line (the one-paragraph subjects wrap at word
// ends), and the whole text is within reach: inside the window, its last
// line shown or a scroll bar to reach it, over whole title bars only.
TEST_F(FoNovidadeTest, TextoInteiroSemQuebrarAsLinhas)
{
    executa([](TFoNovidade &janela) {
        JanelaLegivel::esperaLegivel(janela);
        const QList<QLabel *> titulos = janela.Titulos();
        for (int assunto = 0; assunto < titulos.size(); ++assunto) {
            SCOPED_TRACE(assunto);
            QTest::mouseClick(titulos[assunto], Qt::LeftButton);
            QPlainTextEdit *memo = janela.Mmo2();
            ASSERT_TRUE(memo->isVisible());
            QApplication::processEvents();
            EXPECT_TRUE(janela.rect().contains(memo->geometry()));
            // No title bar below the open text is left half covered.
            for (int abaixo = assunto + 1; abaixo < titulos.size(); ++abaixo) {
                const QRect barra = titulos[abaixo]->geometry();
                // A lower bar must be either clear of the memo or wholly covered by it.
                EXPECT_TRUE(!memo->geometry().intersects(barra) || memo->geometry().contains(barra))
                    << abaixo;
            }
            QTextBlock ultima;
            // Remembers the last block that has text, since a subject may end in a blank line that
            // nobody needs to see.
            for (QTextBlock bloco = memo->document()->begin(); bloco.isValid(); bloco = bloco.next()) {
                if (assunto < 3) {
                    EXPECT_LE(bloco.layout()->lineCount(), 1) << bloco.text().toStdString();
                }
                if (!bloco.text().isEmpty())
                    ultima = bloco;
            }
            QTextCursor fim(ultima);
            fim.movePosition(QTextCursor::EndOfBlock);
            // With no scroll bar there is no way to reach hidden text, so the end of the last line
            // must lie within the viewport. The cursor's rectangle is already in viewport
            // coordinates.
            if (!memo->verticalScrollBar()->isVisible()) {
                EXPECT_LE(memo->cursorRect(fim).bottom(), memo->viewport()->height());
            }
            QTest::mouseClick(titulos[assunto], Qt::LeftButton);
        }
        janela.reject();
    });
}

TEST_F(FoNovidadeTest, MarcaFicaNasConfiguracoes)
{
    // A new TConfiguracao is made for each check, so the value comes from the settings and not
    // from an object the dialog may hold.
    EXPECT_FALSE(TConfiguracao().JahMostrou());
    executa([](TFoNovidade &janela) {
        EXPECT_FALSE(janela.ChkNaoMostrar()->isChecked());
        // A check box reacts on its box and label and not on the empty space after them, so the
        // click goes 6 pixels from the left edge at half height.
        QTest::mouseClick(janela.ChkNaoMostrar(), Qt::LeftButton, {},
                          QPoint(6, janela.ChkNaoMostrar()->height() / 2));
        // The mark is saved by the click itself, while the dialog is still open.
        EXPECT_TRUE(TConfiguracao().JahMostrou());
        janela.reject();
    });
    executa([](TFoNovidade &janela) {
        // A second dialog must show the mark left by the first, and clearing it must be saved as
        // well.
        EXPECT_TRUE(janela.ChkNaoMostrar()->isChecked());
        QTest::mouseClick(janela.ChkNaoMostrar(), Qt::LeftButton, {},
                          QPoint(6, janela.ChkNaoMostrar()->height() / 2));
        EXPECT_FALSE(TConfiguracao().JahMostrou());
        janela.reject();
    });
}

TEST_F(FoNovidadeTest, QualquerTeclaFecha)
{
    // The keys include Shift, which types nothing by itself, and A and Enter, which a text field
    // could take for itself.
    for (const Qt::Key tecla : {Qt::Key_Shift, Qt::Key_A, Qt::Key_Return, Qt::Key_Escape, Qt::Key_F1}) {
        SCOPED_TRACE(tecla);
        bool fechou = false;
        executa([tecla, &fechou](TFoNovidade &janela) {
            // A subject is opened first, so the key must close the dialog even with a text on
            // show.
            QTest::mouseClick(janela.Titulos()[0], Qt::LeftButton);
            QTest::keyClick(&janela, tecla);
            // Read inside the script, right after the key. The flag starts as false, so a script
            // that did not run fails the test.
            fechou = !janela.isVisible();
        });
        EXPECT_TRUE(fechou);
    }
}
} // namespace
