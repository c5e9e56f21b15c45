/*
 * Covers the colour schemes, the panel button and the scheme button. Colours are checked as
 * numbers first and then in grabbed images, by counting or sampling exact pixels. Behaviour is
 * checked in a dialog where an edit holds the focus, so that a test can tell which button takes
 * it, which keys reach a button and what a click does to the dialog's result.
 */
#include "shell/controles/ZelmButton.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/controles/CoresZelm.h"

#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// A scheme, one of its colours and the platform value that colour should have.
struct CorDoEsquema
{
    TSchemeColor esquema;
    TSchemeColors::Indice indice;
    uint32_t valor;
};

// Gives the failing row a readable name in GoogleTest's output.
void PrintTo(const CorDoEsquema &cor, std::ostream *saida)
{
    *saida << "esquema" << int{cor.esquema} << "_cor" << int{cor.indice};
}

class CoresDosEsquemas : public ::testing::TestWithParam<CorDoEsquema>
{
};

TEST_P(CoresDosEsquemas, EscolherOEsquemaCarregaSuasCores)
{
    TSchemeColors cores;
    cores.SetSchemeColor(GetParam().esquema);
    EXPECT_EQ(cores.Cor(GetParam().indice), CoresZelm::DeValor(GetParam().valor));
}

// Values have red in the low byte: 157 is (157, 0, 0), and 16769217, or 0xFFE0C1, is (193, 224,
// 255).
INSTANTIATE_TEST_SUITE_P(Tabela, CoresDosEsquemas,
                         ::testing::Values(CorDoEsquema{scBlue, TSchemeColors::ColorFace, 16769217},
                                           CorDoEsquema{scGreen, TSchemeColors::DownColorLight, 1539390},
                                           CorDoEsquema{scRed, TSchemeColors::ColorBorder, 157},
                                           CorDoEsquema{scSilver, TSchemeColors::OverColorDark, 7960953},
                                           CorDoEsquema{scYellow, TSchemeColors::ColorFocus, 4227327},
                                           CorDoEsquema{scZelm, TSchemeColors::OverColorLight, 16777215},
                                           CorDoEsquema{scZelm, TSchemeColors::DisabledColorText, 0},
                                           CorDoEsquema{scZelm, TSchemeColors::DisabledColorFace, 15461355}));

TEST(ZelmScheme, ValorDePlataformaTemOAzulNoByteAlto)
{
    // A grey reads the same in either byte order, so the second value is the one that proves red
    // is the low byte.
    EXPECT_EQ(CoresZelm::DeValor(15921906), QColor(242, 242, 242));
    EXPECT_EQ(CoresZelm::DeValor(0x0000FF), QColor(255, 0, 0));
}

TEST(ZelmScheme, NovoObjetoEhAzulEZelmApagaOFoco)
{
    TSchemeColors cores;
    EXPECT_EQ(cores.SchemeColor(), scBlue);
    EXPECT_EQ(cores.StyleFocus(), npsDefault);
    // 11753728 is 0xB35900, that is red 0, green 89, blue 179.
    EXPECT_EQ(cores.Cor(TSchemeColors::ColorText), CoresZelm::DeValor(11753728));

    cores.SetSchemeColor(scZelm);
    EXPECT_EQ(cores.StyleFocus(), npsClear);

    cores.SetCor(TSchemeColors::ColorText, Qt::red);
    // Moving to scCustom loads no colours of its own, so the red set by hand has to survive. The
    // text colour for the Over state is kept apart and does not follow it.
    cores.SetSchemeColor(scCustom);
    EXPECT_EQ(cores.Cor(TSchemeColors::ColorText), QColor(Qt::red));
    EXPECT_EQ(cores.Cor(TSchemeColors::ColorText, TSchemeColors::Over), CoresZelm::DeValor(0));
}

int ContaPixels(const QImage &imagem, const QColor &cor)
{
    int quantidade = 0;
    // Pixels count only on an exact match, so a blended edge pixel is not counted.
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            quantidade += imagem.pixelColor(x, y) == cor ? 1 : 0;
    return quantidade;
}

// A window with an edit that holds the focus and one button of each kind.
class JanelaComBotoes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&m_janela);
        m_edit = new QLineEdit(&m_janela);
        m_painel = new TBotaoPainel(QStringLiteral("Avançar"), &m_janela);
        m_zelm = new TZelmButton(QStringLiteral("Selecionar"), &m_janela);
        layout->addWidget(m_edit);
        layout->addWidget(m_painel);
        layout->addWidget(m_zelm);
        m_janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_janela));
        m_edit->setFocus();
        // The focus tests compare against this starting point, so it must be reached before any of
        // them begins.
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_edit->hasFocus(); }));
    }

    QImage Desenho(QWidget *botao)
    {
        QFont fonte = botao->font();
        fonte.setBold(true);
        // Smoothed letters would be mostly blends of text and background, and ContaPixels might
        // find none of the caption colour. Bold strokes give it more solid pixels.
        fonte.setStyleStrategy(QFont::NoAntialias);
        botao->setFont(fonte);
        return botao->grab().toImage();
    }

    QDialog m_janela;
    QLineEdit *m_edit = nullptr;
    TBotaoPainel *m_painel = nullptr;
    TZelmButton *m_zelm = nullptr;
};

TEST_F(JanelaComBotoes, BotaoDePainelClicaSemTirarOFoco)
{
    QSignalSpy cliques(m_painel, &QAbstractButton::clicked);
    QTest::mouseClick(m_painel, Qt::LeftButton);
    EXPECT_EQ(cliques.size(), 1);
    EXPECT_TRUE(m_edit->hasFocus());
    // The policy is what keeps the edit focused: a button with NoFocus does not take focus from a
    // click.
    EXPECT_EQ(m_painel->focusPolicy(), Qt::NoFocus);
}

TEST_F(JanelaComBotoes, BotaoDoEsquemaTomaOFocoAoClicar)
{
    QSignalSpy cliques(m_zelm, &QAbstractButton::clicked);
    QTest::mouseClick(m_zelm, Qt::LeftButton);
    EXPECT_EQ(cliques.size(), 1);
    EXPECT_TRUE(m_zelm->hasFocus());
}

TEST_F(JanelaComBotoes, BotaoDesabilitadoNaoClica)
{
    QSignalSpy cliques(m_painel, &QAbstractButton::clicked);
    m_painel->setEnabled(false);
    QTest::mouseClick(m_painel, Qt::LeftButton);
    // The key is sent directly to the button, so it would click if the disabled state were not
    // respected for keys as well.
    QTest::keyClick(m_painel, Qt::Key_Space);
    EXPECT_EQ(cliques.size(), 0);
}

TEST_F(JanelaComBotoes, LegendaAzulQuandoAtivoECinzaQuandoInativo)
{
    const QImage ativo = Desenho(m_painel);
    EXPECT_GT(ContaPixels(ativo, CoresZelm::LegendaAtiva), 0);
    // Checking that the other colour is absent matters as much: a caption drawn in both would pass
    // the first check alone.
    EXPECT_EQ(ContaPixels(ativo, CoresZelm::LegendaInativa), 0);

    m_painel->setEnabled(false);
    const QImage inativo = Desenho(m_painel);
    EXPECT_GT(ContaPixels(inativo, CoresZelm::LegendaInativa), 0);
    EXPECT_EQ(ContaPixels(inativo, CoresZelm::LegendaAtiva), 0);
}

TEST_F(JanelaComBotoes, EstadosDoMouse)
{
    const QPoint centro = m_zelm->rect().center();
    QTest::mouseMove(m_zelm, centro);
    // The enter event arrives through the event loop, so the state is waited for and not read at
    // once.
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_zelm->EstadoVisual() == TZelmButton::Sobre; }));

    QTest::mousePress(m_zelm, Qt::LeftButton, {}, centro);
    EXPECT_EQ(m_zelm->EstadoVisual(), TZelmButton::Pressionado);
    QTest::mouseRelease(m_zelm, Qt::LeftButton, {}, centro);
    EXPECT_EQ(m_zelm->EstadoVisual(), TZelmButton::Sobre);

    // The mouse is still over the button, yet without hot tracking the state has to read as
    // normal.
    m_zelm->SetHotTrack(false);
    EXPECT_EQ(m_zelm->EstadoVisual(), TZelmButton::Normal);
}

TEST_F(JanelaComBotoes, SoltarForaDoBotaoNaoClica)
{
    QSignalSpy cliques(m_zelm, &QAbstractButton::clicked);
    QTest::mousePress(m_zelm, Qt::LeftButton, {}, m_zelm->rect().center());
    // 20 pixels past the right and bottom edges, clearly outside the button when the mouse is
    // released.
    const QPoint fora(m_zelm->width() + 20, m_zelm->height() + 20);
    QTest::mouseMove(m_zelm, fora);
    QTest::mouseRelease(m_zelm, Qt::LeftButton, {}, fora);
    EXPECT_EQ(cliques.size(), 0);
    EXPECT_EQ(m_zelm->EstadoVisual(), TZelmButton::Normal);
}

TEST_F(JanelaComBotoes, TeclasDoBotaoComFoco)
{
    QSignalSpy cliques(m_zelm, &QAbstractButton::clicked);
    m_zelm->setFocus();
    QTest::keyClick(m_zelm, Qt::Key_Return);
    QTest::keyClick(m_zelm, Qt::Key_Space);
    // The keypad Enter is a different key from Return and needs its own check. Return, Space and
    // Enter make three clicks, and the count must stay there for the combinations below.
    QTest::keyClick(m_zelm, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(cliques.size(), 3);
    // Enter with Shift, Ctrl or Alt is not the button's.
    for (const auto modificador : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
        QTest::keyClick(m_zelm, Qt::Key_Return, modificador);
    EXPECT_EQ(cliques.size(), 3);
}

TEST_F(JanelaComBotoes, ResultadoModalDoCliqueVaiParaAJanela)
{
    // 5 is a mark that neither outcome produces. A button without a modal result overwrites it
    // with 0 and leaves the dialog open, while mrOk accepts and closes it.
    m_janela.setResult(5);
    QTest::mouseClick(m_zelm, Qt::LeftButton);
    EXPECT_EQ(m_janela.result(), 0);
    EXPECT_TRUE(m_janela.isVisible());

    m_zelm->SetModalResult(mrOk);
    QTest::mouseClick(m_zelm, Qt::LeftButton);
    EXPECT_EQ(m_janela.result(), QDialog::Accepted);
    EXPECT_FALSE(m_janela.isVisible());
}

TEST_F(JanelaComBotoes, CancelEDefaultRespondemAsTeclasDaJanela)
{
    QSignalSpy cancelar(m_zelm, &QAbstractButton::clicked);
    QSignalSpy padrao(m_painel, &QAbstractButton::clicked);
    m_zelm->SetCancel(true);
    m_painel->SetDefault(true);
    // The keys go to the window and the edit has the focus, so a click can only come from the
    // Cancel and Default settings. A count of one each also rules out a key being handled twice.
    QTest::keyClick(m_janela.windowHandle(), Qt::Key_Escape);
    QTest::keyClick(m_janela.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(cancelar.size(), 1);
    EXPECT_EQ(padrao.size(), 1);
}

TEST(ZelmButton, PinturaDegradeDaFaceAoGradiente)
{
    TZelmButton botao;
    botao.Scheme().SetSchemeColor(scZelm);
    botao.SetCtl3D(false);
    const QImage imagem = botao.grab().toImage();
    // The sampled positions assume the default size of 75 x 25.
    ASSERT_EQ(imagem.size(), QSize(75, 25));
    EXPECT_EQ(imagem.pixelColor(37, 2), QColor(218, 228, 236));
    // Row 23 is darker than row 2, so the face shades from top to bottom. The border on row 0 is
    // 13807761, or (145, 176, 210).
    EXPECT_EQ(imagem.pixelColor(37, 23), QColor(186, 207, 222));
    EXPECT_EQ(imagem.pixelColor(37, 0), CoresZelm::DeValor(13807761)); // border
}

QPixmap Celulas(const QList<QColor> &cores)
{
    // A strip of 16 x 16 cells side by side, the layout from which a button derives its number of
    // glyphs. The magenta corner pixel of each cell lies away from the centre that the tests
    // sample.
    QImage imagem(16 * static_cast<int>(cores.size()), 16, QImage::Format_RGB32);
    for (int celula = 0; celula < cores.size(); ++celula)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                imagem.setPixelColor(celula * 16 + x, y,
                                     x == 0 && y == 0 ? QColor(Qt::magenta) : cores[celula]);
    return QPixmap::fromImage(imagem);
}

TEST(ZelmButton, QuantidadeDeCelulasPelaFiguraDoGlyph)
{
    TZelmButton botao;
    // The count is width over height when that is whole and at most 4: 64 / 16 gives 4, while 80 /
    // 16 is 5 and falls back to 1. A width of 50 is no multiple of 16, so the 2 set before stays.
    // Setting 9 directly is cut to 4.
    botao.SetGlyph(QPixmap(64, 16));
    EXPECT_EQ(botao.NumGlyphs(), 4);
    botao.SetGlyph(QPixmap(80, 16));
    EXPECT_EQ(botao.NumGlyphs(), 1);
    botao.SetNumGlyphs(2);
    botao.SetGlyph(QPixmap(50, 16));
    EXPECT_EQ(botao.NumGlyphs(), 2);
    botao.SetNumGlyphs(9);
    EXPECT_EQ(botao.NumGlyphs(), 4);
}

TEST(ZelmButton, BotaoDesabilitadoMostraASegundaCelulaOuACelulaEmCinza)
{
    // Without a caption the glyph is centred: its middle is the button's.
    TZelmButton botao;
    botao.SetGlyph(Celulas({QColor(200, 0, 0), QColor(0, 200, 0)}));
    EXPECT_EQ(botao.grab().toImage().pixelColor(37, 12), QColor(200, 0, 0));
    botao.setEnabled(false);
    EXPECT_EQ(botao.grab().toImage().pixelColor(37, 12), QColor(0, 200, 0));

    botao.SetGlyph(Celulas({QColor(100, 200, 50)}));
    // With a single cell there is no disabled picture to use, so the cell is turned grey. 155 is a
    // weighted grey; the plain average of 100, 200 and 50 would be about 116.
    EXPECT_EQ(botao.grab().toImage().pixelColor(37, 12), QColor(155, 155, 155));
}
} // namespace
