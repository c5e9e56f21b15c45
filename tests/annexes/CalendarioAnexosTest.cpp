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
    EXPECT_EQ(data->text(), QStringLiteral("10/03/"));
    QTest::keyClick(calendario, Qt::Key_Escape);
    QApplication::processEvents();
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
        m_janela->move(area.bottomRight() -
                       QPoint(m_janela->frameGeometry().width(), m_janela->frameGeometry().height()) +
                       QPoint(1, 1));
        QApplication::processEvents();
        ASSERT_EQ(m_janela->screen(), tela);
        beneficiario(false, nome, nome);
        clica("SpeedButton9");
        grade()->setFocus();
        grade()->setCurrentIndex(grade()->model()->index(std::max(grade()->currentIndex().row(), 0), 0));
        QTest::keyClicks(grade(), QStringLiteral("1"));
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, grade());

        QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
        auto *calendario = editor->findChild<QCalendarWidget *>(QStringLiteral("calendarioRemessa"));
        ASSERT_NE(calendario, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(calendario));
        EXPECT_EQ(
            calendario->geometry(),
            LugarDoPopup(calendario->sizeHint(), QRect(editor->mapToGlobal(QPoint(0, 0)), editor->size())));
        EXPECT_TRUE(area.contains(calendario->frameGeometry()));
        const auto *dias = calendario->findChild<QTableView *>();
        ASSERT_NE(dias, nullptr);
        for (int linha = 0; linha < dias->model()->rowCount(); ++linha)
            EXPECT_TRUE(dias->viewport()->rect().contains(dias->visualRect(dias->model()->index(linha, 0))))
                << "linha " << linha;
        calendario->close();
        QApplication::processEvents();
    }
}
} // namespace
