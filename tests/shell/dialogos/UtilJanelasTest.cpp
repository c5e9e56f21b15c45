/*
 * Tests the helpers that put windows, pop-ups and keyboard focus in their place, along with the
 * program title and the waiting window. The placement rules are checked first as plain rectangle
 * arithmetic, with fixed areas and expected results, and then on real windows shown on the test
 * screens. Those real windows depend on the event loop: a test waits until the window is exposed
 * or active, and lets events run after a move or resize, before it reads geometry or focus.
 */
#include "shell/dialogos/UtilJanelas.h"
#include "shell/controles/EditData.h"
#include "shell/dialogos/Aguarde.h"
#include "support/PastaPrograma.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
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
    // hasFocus is true only inside the active window, so without this wait the focus checks could
    // fail for reasons foreign to the helper.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    primeiro->setFocus();
    ASSERT_TRUE(primeiro->hasFocus());

    SimulaTecla(Qt::Key_A, Qt::ShiftModifier);
    // Lets the event loop deliver the key before the field is read.
    QApplication::processEvents();
    EXPECT_EQ(primeiro->text(), QStringLiteral("A"));

    // Tab follows the order in which the fields were created, so the focus goes from the first to
    // the second.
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
    // setFocus does not look at the focus policy, so the helper has to weigh it by itself.
    semFoco->setFocusPolicy(Qt::NoFocus);
    janela.show();
    oculto->hide();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));

    // Each of the first three fails one condition: visible, enabled, accepting focus. Only the
    // fourth meets them all.
    FocaPrimeiroBotaoDisponivel({oculto, desabilitado, semFoco, disponivel});
    EXPECT_TRUE(disponivel->hasFocus());
}

// A window's frame placed within the available area of a 1366x768 and a
// 1024x768 screen (the second standing to the first's right): as it is
// when it fits, moved the least when it stands partly off, its size capped
// to the area when larger.
TEST(UtilJanelasTest, MolduraDentroDaArea)
{
    const QRect largo(0, 0, 1366, 728);
    const QRect estreito(1366, 0, 1024, 768);
    // Worked cases: at x 365 a width of 1219 would end at 1584, past 1366, so x becomes 1366 -
    // 1219 = 147. At y 400 a height of 470 would end at 870, past 728, so y becomes 258. A width
    // of 1994 is cut to 1366 and starts at 0. On the second screen the limits are 1366 and 2390,
    // so 1219 is cut to 1024 and x becomes 1366.
    const struct
    {
        const char *caso;
        QRect moldura;
        QRect area;
        QRect esperado;
    } casos[] = {
        {"cabe", {365, 100, 640, 470}, largo, {365, 100, 640, 470}},
        {"assistente alargado", {365, 100, 1219, 470}, largo, {147, 100, 1219, 470}},
        {"mais largo que a tela", {365, 100, 1994, 470}, largo, {0, 100, 1366, 470}},
        {"abaixo da barra de tarefas", {200, 400, 640, 470}, largo, {200, 258, 640, 470}},
        {"mais alto que a tela", {200, 10, 640, 900}, largo, {200, 0, 640, 728}},
        {"acima e à esquerda", {-50, -20, 640, 470}, largo, {0, 0, 640, 470}},
        {"na segunda tela", {1366 + 365, 100, 640, 470}, estreito, {1366 + 365, 100, 640, 470}},
        {"alargado na segunda tela", {1366 + 365, 100, 1219, 470}, estreito, {1366, 100, 1024, 470}},
        {"na segunda tela, à esquerda dela", {1300, 100, 800, 470}, estreito, {1366, 100, 800, 470}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        EXPECT_EQ(DentroDaArea(caso.moldura, caso.area), caso.esperado);
    }
}

// A window shown partly off its screen, or grown past its edge, is brought
// wholly inside the screen's available area, its size capped to it; one
// that cannot shrink keeps its left edge on the screen.
TEST(UtilJanelasTest, JanelaMantidaNaTela)
{
    QDialog janela;
    janela.resize(300, 200);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    const QRect area = AreaDaTela(janela);
    ASSERT_FALSE(area.isEmpty());
    // Measures the frame and not just the client area, since the title bar and borders have to be
    // on the screen too. The coordinates are printed when the check fails.
    const auto dentro = [&] {
        MantemNaTela(janela);
        QApplication::processEvents();
        EXPECT_TRUE(area.contains(janela.frameGeometry()))
            << janela.frameGeometry().x() << "," << janela.frameGeometry().y() << " "
            << janela.frameGeometry().width() << "x" << janela.frameGeometry().height();
    };

    // Past the bottom edge, its centre kept on this screen: another screen
    // stands to its right.
    janela.move(area.right() - 200, area.bottom() - 50);
    QApplication::processEvents();
    dentro();
    // The window fits the area, so it may be moved but not shrunk.
    EXPECT_EQ(janela.size(), QSize(300, 200));

    janela.move(area.topLeft());
    janela.resize(area.width() + 600, 200);
    QApplication::processEvents();
    dentro();
    // The frame takes the whole width of the area, so the window inside it gives up the room its
    // borders need.
    EXPECT_EQ(janela.frameGeometry().width(), area.width());

    janela.setMinimumSize(area.width() + 200, 100);
    QApplication::processEvents();
    // Called directly and not through dentro, because a window with a minimum width 200 above that
    // of the area cannot lie wholly inside it. Just the left edge and the vertical limits are
    // checked.
    MantemNaTela(janela);
    QApplication::processEvents();
    EXPECT_EQ(janela.frameGeometry().left(), area.left());
    EXPECT_GE(janela.frameGeometry().top(), area.top());
    EXPECT_LE(janela.frameGeometry().bottom(), area.bottom());
}

// A pop-up opens under its field, flipped above it where only that fits,
// moved left from the right edge, on the screen of the field: the test
// screens, a 1366x768 one with a 1024x768 one to its right.
TEST(UtilJanelasTest, PopupDentroDaTelaDoCampo)
{
    const QSize calendario(296, 149);
    // Worked cases: the pop-up's top is the field's bottom, 100 + 24 = 124. From x 1246 it would
    // end at 1542, so it goes to 1366 - 296 = 1070. From y 700 it would end at 873, so it flips to
    // 700 - 149 = 551. On the second screen the right limit is 2390, which gives 2094, and a field
    // at 1366 keeps its x instead of sliding onto the first screen.
    const struct
    {
        const char *caso;
        QRect campo;
        QRect esperado;
    } casos[] = {
        {"cabe embaixo", {100, 100, 120, 24}, {100, 124, 296, 149}},
        {"borda direita", {1246, 100, 120, 24}, {1070, 124, 296, 149}},
        {"embaixo", {100, 700, 120, 24}, {100, 551, 296, 149}},
        {"canto", {1246, 700, 120, 24}, {1070, 551, 296, 149}},
        {"segunda tela, borda direita", {2270, 100, 120, 24}, {2094, 124, 296, 149}},
        {"segunda tela, canto", {2270, 744, 120, 24}, {2094, 595, 296, 149}},
        {"segunda tela, borda esquerda", {1366, 300, 120, 24}, {1366, 324, 296, 149}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        const QRect lugar = LugarDoPopup(calendario, caso.campo);
        EXPECT_EQ(lugar, caso.esperado);
        // The area comes from the field's rectangle, so a pop-up placed on the neighbouring screen
        // fails here.
        EXPECT_TRUE(AreaDaTela(caso.campo).contains(lugar));
    }
}

// The calendar of a date field at the right edge, at the bottom and in the
// bottom right corner of each test screen, opened by its button: within
// the screen, above the field where it does not fit below, every row of days
// whole.
TEST(UtilJanelasTest, CalendarioDoCampoDentroDaTela)
{
    for (QScreen *tela : QGuiApplication::screens()) {
        const QRect area = tela->availableGeometry();
        const QSize tamanho(240, 40);
        // QRect::right() is left + width - 1, hence the + 1. On an area 1366 wide starting at 0,
        // right() is 1365 and the window starts at 1365 + 1 - 240 = 1126, with its last pixel
        // column on the edge.
        const struct
        {
            const char *caso;
            QPoint lugar;
            bool acima;
        } casos[] = {
            {"borda direita", {area.right() + 1 - tamanho.width(), area.top() + 100}, false},
            {"embaixo", {area.left() + 100, area.bottom() + 1 - tamanho.height()}, true},
            {"canto", {area.right() + 1 - tamanho.width(), area.bottom() + 1 - tamanho.height()}, true},
        };
        for (const auto &caso : casos) {
            SCOPED_TRACE(tela->name().toStdString() + ", " + caso.caso);
            // Without a frame the window stands exactly where it is moved to, and the field's
            // distance from the edge of the screen is known.
            QWidget janela(nullptr, Qt::FramelessWindowHint);
            janela.setFixedSize(tamanho);
            auto *campo = new TEditData(&janela);
            campo->setGeometry(tamanho.width() - campo->minimumWidth() - 4, 8, campo->minimumWidth(), 24);
            janela.move(caso.lugar);
            janela.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
            // Stops here if the window ended up on another screen, since the comparisons with area
            // below would then mean nothing.
            ASSERT_EQ(janela.screen(), tela);

            QTest::mouseClick(campo->BotaoCalendario(), Qt::LeftButton);
            QCalendarWidget *calendario = campo->Calendario();
            ASSERT_NE(calendario, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(calendario));
            const QRect moldura = calendario->frameGeometry();
            EXPECT_TRUE(area.contains(moldura))
                << moldura.x() << "," << moldura.y() << " " << moldura.width() << "x" << moldura.height();
            // The field's rectangle in global coordinates, the same system as the calendar's
            // frame.
            const QRect doCampo(campo->mapToGlobal(QPoint(0, 0)), campo->size());
            if (caso.acima)
                EXPECT_LT(moldura.bottom(), doCampo.top());
            else
                EXPECT_GT(moldura.top(), doCampo.bottom());
            // The calendar has to be moved to fit, not squeezed below the size it asks for.
            EXPECT_EQ(calendario->size(), calendario->sizeHint());
            const auto *dias = calendario->findChild<QTableView *>();
            ASSERT_NE(dias, nullptr);
            EXPECT_TRUE(
                calendario->rect().contains(QRect(dias->mapTo(calendario, QPoint(0, 0)), dias->size())));
            // The cells of a row share its height, so the first column is enough to show a row cut
            // at the top or bottom.
            for (int linha = 0; linha < dias->model()->rowCount(); ++linha)
                EXPECT_TRUE(
                    dias->viewport()->rect().contains(dias->visualRect(dias->model()->index(linha, 0))))
                    << "linha " << linha;
            calendario->close();
        }
    }
}

class AguardeTest : public TesteComPasta
{
protected:
    // Runs also when an ASSERT leaves the test early, so that the waiting window does not reach
    // the next test.
    void TearDown() override { FechaAguarde(); }
};

TEST_F(AguardeTest, UmaJanelaDeCadaVez)
{
    QWidget principal;
    principal.resize(1024, 768);
    principal.show();

    MostraAguarde(&principal);
    // The second call must reuse the window already open; the count below would otherwise be 2.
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
    // No events run between the closing and this search, so the window has to leave its parent at
    // once; a deletion put off to the event loop would still be found.
    EXPECT_TRUE(principal.findChildren<QWidget *>(QStringLiteral("frmAguarde")).isEmpty());
    // Closing with nothing open has to do nothing; TearDown relies on this as well.
    FechaAguarde();
}
