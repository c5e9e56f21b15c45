/*
 * Opens the about box through ExecutaSobre and drives it from a script queued in TRoteiroJanela,
 * then checks its texts, the keys that close it and the scrolling credits. The script has to be
 * queued before the box is run, because it works on the window while ExecutaSobre has not yet
 * returned; executa keeps that order and hands back how the box ended. The last two tests need no
 * window: they step a TAnimacaoSobre by hand and look at its phase, counter and image.
 */
#include "shell/dialogos/FoSobre.h"

#include "../JanelaLegivel.h"
#include "shell/dialogos/FoSobreAnimacao.h"
#include "shell/mensagens/RoteiroJanela.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
class FoSobreTest : public ::testing::Test
{
protected:
    // Clears the script queue after each test, so that a script whose box did not open cannot act
    // on the box of a later test.
    ~FoSobreTest() override { TRoteiroJanela<TfmSobre>::Limpa(); }

    // A missing label gives "<ausente>" instead of a null dereference, so a comparison with the
    // expected text fails with a readable message.
    static QString texto(const TfmSobre &janela, const char *nome)
    {
        const auto *label = janela.findChild<QLabel *>(QString::fromLatin1(nome));
        return label ? label->text() : QStringLiteral("<ausente>");
    }

    // Runs the box and answers whether it closed with OK.
    static bool executa(const std::function<void(TfmSobre &)> &roteiro)
    {
        bool fechou = false;
        TRoteiroJanela<TfmSobre>::DefineProximo([&](TfmSobre &janela) {
            // Connected before the script runs, since the script itself may close the box. The
            // flag lives on this stack frame and is read once ExecutaSobre has returned.
            QObject::connect(&janela, &QDialog::accepted, [&fechou] { fechou = true; });
            roteiro(janela);
        });
        ExecutaSobre(nullptr, QStringLiteral("Versão 1.0"));
        // A script still pending means the box did not open. Without this check, that would look
        // the same as a box closed without OK.
        EXPECT_FALSE(TRoteiroJanela<TfmSobre>::Pendente());
        return fechou;
    }
};

TEST_F(FoSobreTest, TextosDaCaixa)
{
    executa([](TfmSobre &janela) {
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Sobre a Zelm 2016"));
        EXPECT_TRUE(janela.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(texto(janela, "LabVersao"), QStringLiteral("Versão 1.0"));
        EXPECT_EQ(texto(janela, "LabNomeEx"), QStringLiteral("Zelm 2016"));
        EXPECT_EQ(texto(janela, "LabNomePrograma"), QStringLiteral("Programa Zelm 2016"));
        EXPECT_EQ(texto(janela, "Label1"), QStringLiteral("MINISTÉRIO DA ORVANDA"));
        EXPECT_EQ(texto(janela, "Label2"), QStringLiteral("SECRETARIA DA VARNELIA DO BRASIL"));
        EXPECT_EQ(texto(janela, "Label15"), QStringLiteral("Declaração do Imposto"));
        EXPECT_EQ(texto(janela, "Label13"), QStringLiteral("sobre a Renda"));
        EXPECT_EQ(texto(janela, "Label14"), QStringLiteral("Retido na Fonte"));
        EXPECT_FALSE(texto(janela, "Label7").isEmpty());
        EXPECT_FALSE(texto(janela, "Label8").isEmpty());
        EXPECT_EQ(janela.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->text(), QStringLiteral("&OK"));
        EXPECT_EQ(janela.PaintBox1()->size(), QSize(164, 130));
        EXPECT_TRUE(janela.Timer1()->isActive());
        EXPECT_EQ(janela.Timer1()->interval(), 30);
        // The credits timer must be idle at first; the click on PaintBox1 starts it, while Timer1
        // runs from the opening.
        EXPECT_FALSE(janela.Timer2()->isActive());
        JanelaLegivel::esperaLegivel(janela);
    });
}

TEST_F(FoSobreTest, TeclasQueFecham)
{
    for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space}) {
        SCOPED_TRACE(tecla);
        EXPECT_TRUE(executa([tecla](TfmSobre &janela) { QTest::keyClick(&janela, tecla); }));
    }
    EXPECT_TRUE(executa([](TfmSobre &janela) {
        QTest::mouseClick(janela.findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    }));
    // Another key leaves the box open; the script then cancels it.
    EXPECT_FALSE(executa([](TfmSobre &janela) { QTest::keyClick(&janela, Qt::Key_A); }));
}

TEST_F(FoSobreTest, CliqueMostraERolaCreditos)
{
    executa([](TfmSobre &janela) {
        const QList<QLabel *> nomes = janela.Nomes();
        ASSERT_GE(nomes.size(), 2);
        EXPECT_TRUE(nomes.first()->text().isEmpty());
        // The blank first label is nearly as tall as the panel behind the list, so at the start it
        // fills the view and the names come up from below.
        EXPECT_EQ(nomes.first()->height(), janela.PanFundoNomes()->height() - 2);
        EXPECT_EQ(nomes.at(1)->text(), QStringLiteral("Programa Zelm 2016"));
        EXPECT_EQ(nomes.at(1)->font().pixelSize(), 24);
        EXPECT_TRUE(nomes.at(1)->font().bold());
        EXPECT_EQ(nomes.at(1)->palette().color(QPalette::WindowText), QColor(0, 128, 128));
        int soma = 0;
        for (const QLabel *nome : nomes)
            soma += nome->height();
        // Equal to the sum of the labels, the list's height leaves neither a gap nor a cut last
        // name; the restart of the scrolling is measured by this height.
        EXPECT_EQ(janela.PanNomes()->height(), soma);
        // Each credit whole across the panel, long ones on more lines.
        for (const QLabel *nome : nomes) {
            SCOPED_TRACE(nome->text().toStdString());
            const QRect ocupado =
                nome->fontMetrics().boundingRect(nome->contentsRect(), Qt::TextWordWrap, nome->text());
            EXPECT_LE(ocupado.width(), nome->contentsRect().width());
            EXPECT_LE(ocupado.height(), nome->contentsRect().height());
        }

        QTest::mouseClick(janela.PaintBox1(), Qt::LeftButton);
        EXPECT_TRUE(janela.PanFundoNomes()->isVisible());
        EXPECT_TRUE(janela.Timer2()->isActive());
        // Called directly instead of waiting for the timer, so the number of steps is exact. One
        // pixel up each time, from the starting 1: 1, 0, -1.
        janela.Timer2Timer();
        janela.Timer2Timer();
        EXPECT_EQ(janela.PanNomes()->y(), -1);
        // Past its own height the list starts over at the top.
        janela.PanNomes()->move(0, -janela.PanNomes()->height() - 15);
        janela.Timer2Timer();
        EXPECT_EQ(janela.PanNomes()->y(), 1);
        // Moves the list off 1 once more, so that the 1 expected after the next click shows that
        // hiding the credits put it back.
        janela.Timer2Timer();

        QTest::mouseClick(janela.PaintBox1(), Qt::LeftButton);
        EXPECT_FALSE(janela.PanFundoNomes()->isVisible());
        EXPECT_FALSE(janela.Timer2()->isActive());
        EXPECT_EQ(janela.PanNomes()->y(), 1);
    });
}

TEST(AnimacaoSobre, PercorreAsFasesERecomeca)
{
    TAnimacaoSobre animacao;
    using Fase = TAnimacaoSobre::Fase;
    QList<Fase> fases{animacao.FaseAtual()};
    bool recomecou = false;
    // The limit makes an animation stuck in one phase fail the test instead of hanging it.
    for (int tick = 0; tick < 5000 && !recomecou; ++tick) {
        animacao.Passo();
        if (animacao.FaseAtual() != fases.last())
            fases.append(animacao.FaseAtual());
        // The animation already starts in Esmaecimento, so finding that phase counts as a restart
        // only after another one has been recorded.
        recomecou = fases.size() > 1 && animacao.FaseAtual() == Fase::Esmaecimento;
    }
    EXPECT_TRUE(recomecou);
    EXPECT_EQ(fases, (QList<Fase>{Fase::Esmaecimento, Fase::Pausa, Fase::Particulas, Fase::Onda,
                                  Fase::Dissolucao, Fase::Esmaecimento}));
    EXPECT_EQ(animacao.Contador(), 0);
}

TEST(AnimacaoSobre, ParticulasMontamAFigura)
{
    TAnimacaoSobre animacao;
    // Stops on the step that enters Onda, when Particulas has just ended and its finished picture
    // can be compared with ImgBrasil.
    while (animacao.FaseAtual() != TAnimacaoSobre::Fase::Onda)
        animacao.Passo();
    // Where the globe's blue lies, the particles laid it down.
    EXPECT_EQ(animacao.Imagem().pixel(82, 75), TAnimacaoSobre::ImgBrasil().pixel(82, 75));
    EXPECT_EQ(animacao.Imagem().pixel(40, 40), TAnimacaoSobre::ImgBrasil().pixel(40, 40));
}
} // namespace
