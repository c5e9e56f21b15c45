/*
 * Checks where a hint balloon goes and when it appears. The first part feeds PosicionaDica with
 * plain numbers and needs no window. The second sends tooltip events to two controls in a real
 * window and watches the balloon of a TTorvinHint: its pause, text, direction, hiding and
 * painting. No test registers a control with the component, which has to pick up the events by
 * itself.
 */
#include "shell/controles/Hint.h"
#include "shell/controles/NewHint.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// One row of the placement table: the mouse and direction asked for, then the corner and direction
// expected.
struct Posicao
{
    QPoint mouse;
    THintDirection pedida;
    QPoint esperada;
    THintDirection usada;
};

// GoogleTest finds this by argument type and uses it to describe a row, which would otherwise be
// printed as raw bytes.
void PrintTo(const Posicao &posicao, std::ostream *saida)
{
    *saida << "mouse" << posicao.mouse.x() << "x" << posicao.mouse.y() << "_direcao" << int{posicao.pedida};
}

class PosicaoDaDica : public ::testing::TestWithParam<Posicao>
{
};

// Screen of 1000 x 800; a text of 100 x 30 makes a balloon of 116 x 50
// upwards and 116 x 59 downwards for the placement.
TEST_P(PosicaoDaDica, DirecaoQueCabeNaTela)
{
    const TPosicaoDica posicao =
        PosicionaDica(GetParam().mouse, QSize(100, 30), GetParam().pedida, QRect(0, 0, 1000, 800));
    EXPECT_EQ(posicao.posicao, GetParam().esperada);
    EXPECT_EQ(posicao.direcao, GetParam().usada);
}

// Upwards the top is mouse y - 60, so 400 gives 340; downwards it is y + 30, so 400 gives 430. To
// the right the balloon starts at the mouse x, and to the left at x + 6 - 116, so 950 gives 840.
// Each axis flips on its own: at x 950 the right end would be 1066, past 1000, and at y 20 the top
// would be -40. From (20, 780) both flip, since 26 - 116 is negative and 810 lies below the
// screen.
INSTANTIATE_TEST_SUITE_P(Tabela, PosicaoDaDica,
                         ::testing::Values(Posicao{{500, 400}, hdUpRight, {500, 340}, hdUpRight},
                                           Posicao{{950, 400}, hdUpRight, {840, 340}, hdUpLeft},
                                           Posicao{{500, 20}, hdUpRight, {500, 50}, hdDownRight},
                                           Posicao{{950, 20}, hdUpRight, {840, 50}, hdDownLeft},
                                           Posicao{{20, 780}, hdDownLeft, {20, 720}, hdUpRight},
                                           Posicao{{500, 400}, hdDownLeft, {390, 430}, hdDownLeft}));

TEST(PosicaoDaDicaGrande, SemDirecaoQueCaibaFicaDentroDaTela)
{
    // A text 500 high fits neither above nor below a mouse at 400 on a screen of 800, so every
    // direction fails. The check covers the balloon's top left corner.
    const QRect tela(0, 0, 1000, 800);
    for (const THintDirection direcao : {hdUpRight, hdUpLeft, hdDownRight, hdDownLeft}) {
        const TPosicaoDica posicao = PosicionaDica({500, 400}, QSize(600, 500), direcao, tela);
        EXPECT_TRUE(tela.contains(posicao.posicao)) << direcao;
    }
}

// A control that gives one hint per band of 50 pixels, and none at its left
// edge.
class TFaixas : public QWidget, public IDicaPorPonto
{
public:
    void MostraDicaCelula(const QPoint &ponto, QString &texto, bool &podeMostrar, QRect &area) override
    {
        // With x at 120 the band is 2 and the area starts at 99 and is 52 wide, one pixel more
        // than the band on either side. The division must come before the multiplication, as it
        // rounds x down to the start of its band.
        podeMostrar = ponto.x() >= 10;
        texto = QStringLiteral("Faixa %1").arg(ponto.x() / 50);
        area = QRect(ponto.x() / 50 * 50 - 1, 0, 52, height());
    }
};

class Dica : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&m_janela);
        m_rotulo = new QLabel(QStringLiteral("Nome"), &m_janela);
        m_rotulo->setToolTip(QStringLiteral("Informe o nome"));
        // Created without a parent; adding it to the layout hands it to the window, which then
        // owns it.
        m_faixas = new TFaixas;
        m_faixas->setMinimumSize(200, 40);
        layout->addWidget(m_rotulo);
        layout->addWidget(m_faixas);
        m_janela.setGeometry(200, 200, 300, 200);
        m_janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_janela));
        // Without a pause the balloon is already up when PedeDica returns, so tests can check it
        // at once. Those about waiting set 1500 afterwards.
        m_dica.SetHintPauseTime(0);
        m_dica.SetHintActive(true);
    }

    // The plain tooltip belongs to the whole application and would still be showing in the next
    // test.
    void TearDown() override { QToolTip::hideText(); }

    static void PedeDica(QWidget *controle, const QPoint &ponto)
    {
        // The event is sent straight to the control, which skips the time the platform waits
        // before asking for a tooltip.
        QHelpEvent evento(QEvent::ToolTip, ponto, controle->mapToGlobal(ponto));
        QApplication::sendEvent(controle, &evento);
    }

    QWidget m_janela;
    QLabel *m_rotulo = nullptr;
    TFaixas *m_faixas = nullptr;
    TTorvinHint m_dica;
};

TEST_F(Dica, LarguraLimitadaA300EAboutFixo)
{
    TTorvinHint dica;
    // The starting width of 350 lies above the limit, which is applied when a width is set: 500
    // becomes 300.
    EXPECT_EQ(dica.HintWidth(), 350);
    dica.SetHintWidth(500);
    EXPECT_EQ(dica.HintWidth(), 300);
    EXPECT_TRUE(dica.About().isEmpty());
    // The setter's text is not kept; after the call the property reads Hint.
    dica.SetAbout(QStringLiteral("Versão 2"));
    EXPECT_EQ(dica.About(), QStringLiteral("Hint"));
}

TEST_F(Dica, DeUmBalaoParaOutroSoAPausaCurta)
{
    PedeDica(m_rotulo, QPoint(30, 5));
    ASSERT_TRUE(m_dica.Balao().isVisible());
    // The long pause is set while a balloon is up, so the second control can show its hint at once
    // only if the short pause is used.
    m_dica.SetHintPauseTime(1500);
    QEvent saida(QEvent::Leave);
    QApplication::sendEvent(m_rotulo, &saida);
    EXPECT_FALSE(m_dica.Balao().isVisible());
    // The short pause is within what the platform has already waited.
    PedeDica(m_faixas, QPoint(120, 10));
    EXPECT_TRUE(m_dica.Balao().isVisible());

    // A click ends the run of hints: the next one waits the whole pause.
    QTest::mouseClick(m_rotulo, Qt::LeftButton);
    PedeDica(m_rotulo, QPoint(30, 5));
    EXPECT_FALSE(m_dica.Balao().isVisible());
}

TEST_F(Dica, BalaoMostraADicaNaDirecaoEscolhidaESomeAoClicar)
{
    QWidget *perguntado = nullptr;
    m_dica.SetOnSelectHintDirection([&perguntado](QWidget *controle, THintDirection &direcao) {
        perguntado = controle;
        direcao = hdDownLeft;
    });
    PedeDica(m_rotulo, QPoint(30, 5));
    const TNewHint &balao = m_dica.Balao();
    ASSERT_TRUE(balao.isVisible());
    EXPECT_EQ(balao.Texto(), QStringLiteral("Informe o nome"));
    EXPECT_EQ(balao.Direcao(), hdDownLeft);
    EXPECT_EQ(perguntado, m_rotulo);
    // The handler's choice holds for this one hint; the direction stored in the component is
    // unchanged.
    EXPECT_EQ(m_dica.HintDirection(), hdUpRight);
    // Downwards the balloon opens 30 pixels below the mouse, its tip at its
    // right end.
    const QPoint mouse = m_rotulo->mapToGlobal(QPoint(30, 5));
    EXPECT_EQ(balao.y(), mouse.y() + 30);
    // QRect::right() is left + width - 1, so 1 is added to get the true edge.
    EXPECT_EQ(balao.geometry().right() + 1, mouse.x() + 6 + 6);

    QTest::mouseClick(m_rotulo, Qt::LeftButton);
    EXPECT_FALSE(balao.isVisible());
}

TEST_F(Dica, BalaoEsperaAPausaDaDica)
{
    m_dica.SetHintPauseTime(1500);
    PedeDica(m_rotulo, QPoint(30, 5));
    EXPECT_FALSE(m_dica.Balao().isVisible());
    // The limit of 3000 is twice the pause, to leave room for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_dica.Balao().isVisible(); }, 3000));
}

TEST_F(Dica, ControleDaDicaPorPontoDaOTextoDoPonto)
{
    PedeDica(m_faixas, QPoint(120, 10));
    ASSERT_TRUE(m_dica.Balao().isVisible());
    EXPECT_EQ(m_dica.Balao().Texto(), QStringLiteral("Faixa 2"));

    // Leaving the band takes the hint away, so that the next band asks again.
    QTest::mouseMove(m_faixas, QPoint(160, 10));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_dica.Balao().isVisible(); }));

    PedeDica(m_faixas, QPoint(5, 10));
    EXPECT_FALSE(m_dica.Balao().isVisible());
}

TEST_F(Dica, InativaUsaADicaComumComOTextoDoPonto)
{
    m_dica.SetHintActive(false);
    PedeDica(m_rotulo, QPoint(30, 5));
    EXPECT_FALSE(m_dica.Balao().isVisible());
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Informe o nome"));

    // x 70 gives band 1. The plain tooltip must also ask the control for its text, since this
    // control has no tooltip of its own.
    PedeDica(m_faixas, QPoint(70, 10));
    EXPECT_FALSE(m_dica.Balao().isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Faixa 1"));
}

TEST_F(Dica, PinturaDoBalaoComSombraPontilhada)
{
    const QColor amarelo(255, 255, 0);
    const QColor roxo(128, 0, 128);
    m_dica.SetHintColor(amarelo);
    m_dica.SetHintShadowColor(roxo);
    m_dica.SetHintRadius(14);
    PedeDica(m_rotulo, QPoint(30, 150));
    const TNewHint &balao = m_dica.Balao();
    ASSERT_TRUE(balao.isVisible());
    // The pixel positions below hold for a balloon that opens upwards to the right, so another
    // direction stops the test here.
    ASSERT_EQ(balao.Direcao(), hdUpRight);
    // grab() is not a const method, while Balao() is read here through a const reference.
    const QImage imagem = const_cast<TNewHint &>(balao).grab().toImage();
    const int W = imagem.width();
    const int H = imagem.height();
    EXPECT_EQ(imagem.pixelColor(3, (H - 14) / 2), amarelo);
    // The shadow's right strip: every other pixel, the rest left clear.
    const int y = (H - 14) / 2 + ((W - 3 + (H - 14) / 2) % 2);
    // y was moved by 0 or 1 so that W - 3 + y is even, which is where the dots lie. The neighbour
    // at W - 2 then has an odd sum and must be transparent.
    EXPECT_EQ(imagem.pixelColor(W - 3, y), roxo);
    EXPECT_EQ(imagem.pixelColor(W - 2, y).alpha(), 0);
}
} // namespace
