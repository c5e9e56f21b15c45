/*
 * Drives the calendar popups of two kinds of date input, a date field on an annex sheet and the
 * date cell of the payments grid, with simulated keys and clicks. Each test brings its window to a
 * known state, opens the calendar and waits until it is exposed before checking it. The checks
 * cover the typed text, the popup's place on the screen, the number of grid rows and the day
 * written back. Events are processed between steps because focus changes and closing popups take
 * effect through the event loop.
 */
#include "PrincipalAnexosTeste.h"
#include "RemessaTeste.h"

#include "shell/controles/EditData.h"
#include "shell/dialogos/UtilJanelas.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QScreen>

namespace {
class CalendarioAnexosTest : public TestePrincipalAnexos
{
};

// Alt+Down on the accumulated income's report date opens its calendar
// through the main window, as the date's button does, with the typed text
// left as it is; the arrows and Enter then pick the day.
TEST_F(CalendarioAnexosTest, AltBaixoAbreOCalendarioDaDataDoLaudo)
{
    m_principal->Quadro().MostraFicha(150);
    QApplication::processEvents();
    auto *folha = controle<QWidget>("frmRraDeclarante");
    auto *caixa = folha->findChild<QCheckBox *>(QStringLiteral("chkMolestia"));
    ASSERT_NE(caixa, nullptr);
    // Clicked near the left edge, where the check mark is, since the box may be wider than its
    // text. Checking it is what should enable the date field, as asserted below.
    QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(5, caixa->height() / 2));
    auto *data = folha->findChild<TEditData *>(QStringLiteral("cmbDataMolestia"));
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->isEnabled());
    QTest::mouseClick(data, Qt::LeftButton);
    ASSERT_TRUE(data->hasFocus());
    QTest::keyClicks(data, QStringLiteral("1003"));

    QTest::keyClick(data, Qt::Key_Down, Qt::AltModifier);
    QCalendarWidget *calendario = data->Calendario();
    ASSERT_NE(calendario, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calendario));
    EXPECT_TRUE(m_mensagens.isEmpty());
    // The field puts in the slashes itself, so the four typed digits read "10/03/"; opening the
    // calendar must neither complete nor clear this unfinished date.
    EXPECT_EQ(data->text(), QStringLiteral("10/03/"));
    QTest::keyClick(calendario, Qt::Key_Escape);
    QApplication::processEvents();
    // Escape must leave the field with no calendar, not merely a hidden one.
    EXPECT_EQ(data->Calendario(), nullptr);
}

class CalendarioRemessaTest : public TesteRemessa
{
};

// The payments grid's date cell, its sheet at the bottom right of each test
// screen: Alt+Down opens the calendar where every date field opens its own,
// within the screen, every row of days whole.
TEST_F(CalendarioRemessaTest, CalendarioDaCelulaDentroDaTela)
{
    const QStringList nomes = {QStringLiteral("ANA"), QStringLiteral("BETO")};
    for (QScreen *tela : QGuiApplication::screens()) {
        SCOPED_TRACE(tela->name().toStdString());
        const QRect area = tela->availableGeometry();
        const QString nome = nomes.value(QGuiApplication::screens().indexOf(tela));
        abre(QSize(900, 420));
        // QRect::bottomRight is the last pixel inside the area, hence the added point. On a 1920
        // by 1080 area at the origin, a 900 by 420 frame goes to 1919 - 900 + 1 = 1020 and 1079 -
        // 420 + 1 = 660, so its last pixel is the area's last one.
        m_janela->move(area.bottomRight() -
                       QPoint(m_janela->frameGeometry().width(), m_janela->frameGeometry().height()) +
                       QPoint(1, 1));
        QApplication::processEvents();
        // If the window landed on another screen, the checks against area would compare the wrong
        // one.
        ASSERT_EQ(m_janela->screen(), tela);
        beneficiario(false, nome, nome);
        clica("SpeedButton9");
        grade()->setFocus();
        // The current row is -1 when no cell is current; the maximum turns that into row 0.
        grade()->setCurrentIndex(grade()->model()->index(std::max(grade()->currentIndex().row(), 0), 0));
        // Typing opens the cell's editor, which takes the focus; that is how the editor is found,
        // and the assertion stops the test if the focus stayed on the grid.
        QTest::keyClicks(grade(), QStringLiteral("1"));
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, grade());

        QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
        auto *calendario = editor->findChild<QCalendarWidget *>(QStringLiteral("calendarioRemessa"));
        ASSERT_NE(calendario, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(calendario));
        // The expected place comes from the shared popup rule, applied to the editor's rectangle
        // in global coordinates. The next check does not depend on that rule: whatever it answers,
        // the frame must lie within the screen.
        EXPECT_EQ(
            calendario->geometry(),
            LugarDoPopup(calendario->sizeHint(), QRect(editor->mapToGlobal(QPoint(0, 0)), editor->size())));
        EXPECT_TRUE(area.contains(calendario->frameGeometry()));
        const auto *dias = calendario->findChild<QTableView *>();
        ASSERT_NE(dias, nullptr);
        // One cell per row is enough, as only the height can cut a row off; a row partly outside
        // the viewport fails.
        for (int linha = 0; linha < dias->model()->rowCount(); ++linha)
            EXPECT_TRUE(dias->viewport()->rect().contains(dias->visualRect(dias->model()->index(linha, 0))))
                << "linha " << linha;
        calendario->close();
        QApplication::processEvents();
    }
}

// The date cell of a row only selected, not typed into: a click on its
// calendar button opens the calendar, as Alt+Down does; neither adds a row,
// and the day picked fills the cell.
TEST_F(CalendarioRemessaTest, BotaoEAltBaixoAbremOCalendarioDaCelulaSelecionada)
{
    responde();
    abre();
    beneficiario(false, QStringLiteral("ANA"), QStringLiteral("ANA"));
    pagamento({QStringLiteral("20/05/2015"), QStringLiteral("0473"), QStringLiteral("110"),
               QStringLiteral("10"), QStringLiteral("1000"), QStringLiteral("15")});
    ASSERT_EQ(texto(0, 0), QStringLiteral("20/05/2015"));
    // Counted once the payment is in, so that later counts show whether opening or picking added a
    // row.
    const int linhas = grade()->model()->rowCount();
    const auto calendario = [this] {
        // Calendars already closed may still be children of the sheet, so only a visible one
        // counts as open.
        for (auto *aberto : valores()->findChildren<QCalendarWidget *>(QStringLiteral("calendarioRemessa")))
            if (aberto->isVisible())
                return aberto;
        return static_cast<QCalendarWidget *>(nullptr);
    };
    // An ASSERT in here leaves only this lambda, so the calls are wrapped in
    // ASSERT_NO_FATAL_FAILURE to stop the whole test.
    const auto escolheDia = [&](const QDate &dia) {
        QCalendarWidget *aberto = calendario();
        ASSERT_NE(aberto, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(aberto));
        aberto->setSelectedDate(dia);
        // Setting the date only marks the day; Return confirms it, and goes to the table inside
        // the calendar because that is where the keys are handled.
        QTest::keyClick(aberto->findChild<QTableView *>(), Qt::Key_Return);
        QApplication::processEvents();
        grade()->setFocus();
        QApplication::processEvents();
        QApplication::processEvents();
    };

    grade()->setFocus();
    grade()->setCurrentIndex(grade()->model()->index(linhas - 1, TfrValoresRemessa::ColData));
    QTest::keyClick(grade(), Qt::Key_Down, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(grade()->model()->rowCount(), linhas);
    ASSERT_NO_FATAL_FAILURE(escolheDia(QDate(2015, 6, 12)));
    EXPECT_EQ(texto(linhas - 1, 0), QStringLiteral("12/06/2015"));

    // The current cell moves to another column first, so the click lands on a date cell that is
    // not the current one.
    grade()->setCurrentIndex(grade()->model()->index(linhas - 1, TfrValoresRemessa::ColValorPago));
    const QRect celula = grade()->visualRect(grade()->model()->index(linhas - 1, TfrValoresRemessa::ColData));
    // Three pixels inside the cell's right edge, where its calendar button is expected.
    QTest::mouseClick(grade()->viewport(), Qt::LeftButton, {},
                      QPoint(celula.right() - 3, celula.center().y()));
    QApplication::processEvents();
    EXPECT_EQ(grade()->model()->rowCount(), linhas);
    ASSERT_NO_FATAL_FAILURE(escolheDia(QDate(2015, 7, 3)));
    EXPECT_EQ(texto(linhas - 1, 0), QStringLiteral("03/07/2015"));
    EXPECT_TRUE(respondidas().isEmpty()) << respondidas().join(u'\n').toStdString();
}
} // namespace
