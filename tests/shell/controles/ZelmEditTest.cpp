/*
 * Types, pastes, drags and moves the focus through the edit controls, then compares the text shown
 * with the value stored behind it. A field shows the raw text while focused; on leaving it stores
 * the value and shows it formatted, or reports an error and takes the focus back. Part of that
 * work is posted to the event loop, so many checks come after processEvents. The last tests build
 * their own windows for the combo and for the context menu's paste.
 */
#include "shell/controles/ZelmEdit.h"
#include "domain/valores/DragMonetario.h"
#include "domain/valores/Monetario.h"
#include "domain/valores/Ni.h"
#include "shell/controles/ZelmButton.h"
#include "shell/controles/ZelmCombo.h"
#include "shell/controles/ZelmEditNi.h"
#include "shell/controles/ZelmMemo.h"
#include "shell/principal/EditControleAtivo.h"
#include "support/BancoTeste.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// The message a strict setter raises for a text.
QString MensagemDe(TDadoBasico &valor, const QString &texto)
{
    // Taking the wording from the setter itself saves the tests from repeating it. An empty result
    // means the text was accepted.
    try {
        valor.SetTexto(texto);
    } catch (const TErro &erro) {
        return erro.GetMensagem();
    }
    return QString();
}

// A window with an amount field, a taxpayer-number field, a memo and a
// plain field after them, shown and active.
class Edits : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&m_janela);
        m_edit = new TZelmEdit;
        m_edit->SetTipoDeDado(TTipoDeDado::Numerico);
        m_ni = new TZelmEditNi;
        m_memo = new TZelmMemo;
        m_seguinte = new QLineEdit;
        // The order in which the fields are added is also their tab order. The Enter test relies
        // on the number field coming after the amount.
        for (QWidget *controle : {static_cast<QWidget *>(m_edit), static_cast<QWidget *>(m_ni),
                                  static_cast<QWidget *>(m_memo), static_cast<QWidget *>(m_seguinte)})
            layout->addWidget(controle);
        m_edit->SetDado(&m_valor);
        m_janela.show();
        m_janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_janela));
        Foca(m_edit);
    }

    static void Foca(QWidget *controle)
    {
        // The reason for a focus change matters to these controls, which treat a popup
        // differently. Running events lets posted work finish, such as the focus being given back
        // after a refused number.
        controle->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Types the keys one by one and lets posted events run.
    static void Digita(QWidget *controle, const QString &teclas)
    {
        for (const QChar tecla : teclas) {
            // The target is looked up for each key. If a field passes the focus on halfway, the
            // remaining keys land in the next one, as they would for a user.
            QWidget *alvo = QApplication::focusWidget() ? QApplication::focusWidget() : controle;
            QTest::keyClicks(alvo, QString(tecla));
            QApplication::processEvents();
        }
    }

    RegistroMensagens m_mensagens;
    QWidget m_janela;
    TMonetario m_valor;
    TZelmEdit *m_edit = nullptr;
    TZelmEditNi *m_ni = nullptr;
    TZelmMemo *m_memo = nullptr;
    QLineEdit *m_seguinte = nullptr;
};

// Keys typed into an empty field, the text it should then show, and whether the focus should have
// moved on.
struct Digitacao
{
    const char *teclas;
    const char *texto;
    bool focoSaiu;
};

void PrintTo(const Digitacao &digitacao, std::ostream *saida)
{
    *saida << digitacao.teclas;
}

// Combines the window fixture with the parameters, since Edits itself is a plain fixture used by
// other tests.
class DigitacaoValor : public Edits, public ::testing::WithParamInterface<Digitacao>
{
};

TEST_P(DigitacaoValor, FiltraSeparadoresDigitosECasasDecimais)
{
    m_edit->clear();
    // All keys are sent without running events in between, so a posted focus change does not
    // divert the later ones. In 12,345 the 5 still reaches this field and has to be refused there.
    QTest::keyClicks(m_edit, QString::fromUtf8(GetParam().teclas));
    // Read before events run, because leaving the field would reformat the text.
    EXPECT_EQ(m_edit->text(), QString::fromUtf8(GetParam().texto));
    QApplication::processEvents();
    EXPECT_EQ(!m_edit->hasFocus(), GetParam().focoSaiu);
}

// At most 11 digits are taken before the comma, and decimals do not count towards that limit. A
// point is turned into the comma, but a second separator is dropped.
INSTANTIATE_TEST_SUITE_P(
    Tabela, DigitacaoValor,
    ::testing::Values(Digitacao{"123456789012", "12345678901", false}, Digitacao{"1234.", "1234,", false},
                      Digitacao{"1,2.", "1,2", false}, Digitacao{"1,2,", "1,2", false},
                      Digitacao{"7a-b", "7", false}, Digitacao{",5", ",5", false},
                      Digitacao{"12345678901,2", "12345678901,2", false},
                      // The second decimal place completes the amount and the focus moves on.
                      Digitacao{"12,34", "12,34", true}, Digitacao{"12,345", "12,34", true}));

TEST_F(Edits, SairGuardaNoValorEMostraFormatado)
{
    QTest::keyClicks(m_edit, QStringLiteral("1234567,8"));
    // 1234567,8 is completed to two decimals for the value, and the thousands points are added for
    // display only.
    QTest::keyClick(m_edit, Qt::Key_Tab);
    EXPECT_EQ(m_valor.GetTexto(), QStringLiteral("1234567,80"));
    EXPECT_EQ(m_edit->text(), QStringLiteral("1.234.567,80"));

    // Back in the field the raw form is shown, all selected.
    Foca(m_edit);
    EXPECT_EQ(m_edit->text(), QStringLiteral("1234567,80"));
    EXPECT_EQ(m_edit->selectedText(), m_edit->text());

    // Esc puts back the value's text and keeps the focus.
    QTest::keyClicks(m_edit, QStringLiteral("9"));
    QTest::keyClick(m_edit, Qt::Key_Escape);
    EXPECT_EQ(m_edit->text(), QStringLiteral("1234567,80"));
    EXPECT_FALSE(m_edit->isModified());
    EXPECT_TRUE(m_edit->hasFocus());

    // A change of the value reaches the field.
    m_valor.SetTexto(QStringLiteral("5"));
    // The field still has the focus and no typing pending, so the new value shows at once.
    EXPECT_EQ(m_edit->text(), QStringLiteral("5,00"));
}

TEST_F(Edits, EnterRespeitaOnPressEnterEAutoAvanco)
{
    int enter = 0;
    // A handler takes Enter for itself: the focus stays although automatic advance is on. Without
    // one the same key moves to the next field.
    m_edit->OnPressEnter = [&enter](TZelmCustomEdit *) { ++enter; };
    m_edit->SetAutoAvanco(true);
    QTest::keyClick(m_edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(enter, 1);
    EXPECT_TRUE(m_edit->hasFocus());

    m_edit->OnPressEnter = nullptr;
    QTest::keyClick(m_edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(m_ni->hasFocus());
}

TEST_F(Edits, NiRecusadoMostraAMensagemDevolveOFocoEMantemOTexto)
{
    TCpf cpf;
    m_ni->Ni = &cpf;
    Foca(m_ni);
    // A separate object is used to obtain the message, so the one under test is untouched before
    // the typing begins.
    TCpf referencia;
    const QString esperada = MensagemDe(referencia, QStringLiteral("12345678900"));
    ASSERT_FALSE(esperada.isEmpty());

    // The letter is dropped while typing. The remaining 11 digits end in 00, while the check
    // digits for 123456789 are 09.
    Digita(m_ni, QStringLiteral("12a345678900"));
    EXPECT_EQ(m_ni->text(), QStringLiteral("12345678900"));
    QTest::keyClick(m_ni, Qt::Key_Tab);
    // The refusal comes with the loss of focus; events have to run before the focus is back in the
    // field.
    QApplication::processEvents();
    EXPECT_EQ(m_mensagens.textos(), QStringList{esperada});
    EXPECT_TRUE(m_ni->hasFocus());
    EXPECT_EQ(m_ni->text(), QStringLiteral("12345678900"));
    EXPECT_TRUE(cpf.GetNi().isEmpty());
    // Reading the code also clears it, so the first call returns the error and the second returns
    // 0. Swapping these checks would break both.
    EXPECT_NE(TErroEdit::ObtemCodigo(), 0);
    EXPECT_EQ(TErroEdit::ObtemCodigo(), 0);

    // A valid number is stored and shown formatted on leaving.
    const QString base = QStringLiteral("123456789");
    const QString valido = base + TNi::CalculaDigitosCpf(base);
    m_ni->selectAll();
    QTest::keyClicks(m_ni, valido);
    QTest::keyClick(m_ni, Qt::Key_Tab);
    EXPECT_EQ(cpf.GetNi(), valido);
    EXPECT_EQ(m_ni->text(), cpf.GetNiFormatado());
    // cpf is a local and ends before the fixture's controls do, so the pointer is dropped first.
    m_ni->Ni = nullptr;
}

TEST_F(Edits, NiDigitaEColaApenasDigitosAte14)
{
    Foca(m_ni);
    // 16 digits are typed and the last two are refused.
    QTest::keyClicks(m_ni, QStringLiteral("1234567890123456"));
    EXPECT_EQ(m_ni->text(), QStringLiteral("12345678901234"));
    m_ni->clear();
    QApplication::clipboard()->setText(QStringLiteral("12a"));
    QTest::keyClick(m_ni, Qt::Key_V, Qt::ControlModifier);
    // A paste holding anything but digits is refused whole; it is not reduced to 12.
    EXPECT_EQ(m_ni->text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("123"));
    QTest::keyClick(m_ni, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_ni->text(), QStringLiteral("123"));
}

TEST_F(Edits, BotaoCancelarFocadoPulaAConfirmacao)
{
    TCpf cpf;
    m_ni->Ni = &cpf;
    auto *cancelar = new TZelmButton(QStringLiteral("Cancelar"), &m_janela);
    // The modal result is what marks this as a cancel button. Moving to it must not validate the
    // incomplete 111, so there is neither a message nor a stored number.
    cancelar->SetModalResult(mrCancel);
    cancelar->setFocusPolicy(Qt::StrongFocus);
    cancelar->show();
    Foca(m_ni);
    QTest::keyClicks(m_ni, QStringLiteral("111"));
    Foca(cancelar);
    EXPECT_TRUE(m_mensagens.textos().isEmpty());
    EXPECT_TRUE(cpf.GetNi().isEmpty());
    m_ni->Ni = nullptr;
}

TEST_F(Edits, MenuNaoPerdeODigitadoEOHostConfirma)
{
    QTest::keyClicks(m_edit, QStringLiteral("42"));
    // An opening menu takes the focus with the popup reason. The field must not treat that as
    // being left, so the text stays raw and the value stays at zero.
    QFocusEvent saida(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(m_edit, &saida);
    EXPECT_EQ(m_edit->text(), QStringLiteral("42"));
    EXPECT_TRUE(m_valor.Zerado());

    // Stands for a window that needs the pending edit stored while the field still has the focus:
    // 42 becomes 42,00.
    EXPECT_TRUE(ConfirmaEdicaoControleAtivo(&m_janela));
    EXPECT_EQ(m_valor.GetTexto(), QStringLiteral("42,00"));
}

TEST_F(Edits, EditSemValorAceitaTudo)
{
    auto *livre = new TZelmEdit(&m_janela);
    livre->show();
    Foca(livre);
    QTest::keyClicks(livre, QStringLiteral("abc 12"));
    EXPECT_TRUE(livre->ConfirmaEdicao());
    // With no value bound there is no earlier text to put back, so Esc leaves the field empty.
    QTest::keyClick(livre, Qt::Key_Escape);
    EXPECT_EQ(livre->text(), QString());
}

TEST_F(Edits, VincularOMesmoValorDuasVezesEDepoisOutro)
{
    TMonetario outro;
    // SetUp has already bound this value, so it is now bound three times. Moving on to another
    // must leave no link behind that would still bring in its changes.
    m_edit->SetDado(&m_valor);
    m_edit->SetDado(&m_valor);
    m_edit->SetDado(&outro);
    Foca(m_seguinte);
    m_valor.SetTexto(QStringLiteral("7"));
    // The 7 went to the value no longer bound; the field shows the zero of the current one.
    EXPECT_EQ(m_edit->text(), QStringLiteral("0,00"));
    outro.SetTexto(QStringLiteral("8"));
    EXPECT_EQ(m_edit->text(), QStringLiteral("8,00"));
    // outro ends with this test, before the field does, so it is unbound here.
    m_edit->SetDado(nullptr);
}

TEST_F(Edits, SoltarValorArrastadoGuardaNoValor)
{
    // The field must be without focus, so that the drop shows the formatted text at once.
    Foca(m_seguinte);
    TDragMonetario dados(QStringLiteral("1.234,56"));
    const QPoint centro = m_edit->rect().center();
    QDragEnterEvent entrada(centro, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    // The enter event decides whether a drop is welcome. A read-only field has to refuse at this
    // stage.
    QApplication::sendEvent(m_edit, &entrada);
    EXPECT_TRUE(entrada.isAccepted());
    QDropEvent soltura(centro, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_edit, &soltura);
    EXPECT_EQ(m_valor.GetTexto(), QStringLiteral("1234,56"));
    EXPECT_EQ(m_edit->text(), QStringLiteral("1.234,56"));

    m_edit->setReadOnly(true);
    QDragEnterEvent recusada(centro, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_edit, &recusada);
    EXPECT_FALSE(recusada.isAccepted());
}

TEST_F(Edits, MemoLimpaLinhasAoSair)
{
    TTexto texto;
    m_memo->SetTexto(&texto);
    Foca(m_memo);
    // Three effects are checked together: the bar is removed from a|b, the line of two spaces
    // disappears, and the cleaned text goes both to the memo and to the value.
    QTest::keyClicks(m_memo, QStringLiteral("a|b"));
    QTest::keyClick(m_memo, Qt::Key_Return);
    QTest::keyClicks(m_memo, QStringLiteral("  "));
    QTest::keyClick(m_memo, Qt::Key_Return);
    QTest::keyClicks(m_memo, QStringLiteral("c"));
    Foca(m_seguinte);
    EXPECT_EQ(m_memo->toPlainText(), QStringLiteral("ab\nc"));
    EXPECT_EQ(texto.GetTexto(), QStringLiteral("ab\nc"));
    m_memo->SetTexto(nullptr);
}
} // namespace

// The combo that is a field, its text one of its choices: another window
// taking the keyboard (a message opening) makes no choice from the text;
// the focus moved to another control of its window does, once.
TEST(ZelmCombo, SoEscolheAoSerDeixado)
{
    QWidget janela;
    auto *layout = new QVBoxLayout(&janela);
    auto *combo = new TZelmCombo(&janela);
    combo->setEditable(true);
    combo->addItems({QStringLiteral("11111111111"), QStringLiteral("22222222222")});
    // Adding items to an empty combo selects the first one, so the selection is cleared. The index
    // found at the end then comes from the typed text.
    combo->setCurrentIndex(-1);
    auto *outro = new QLineEdit(&janela);
    layout->addWidget(combo);
    layout->addWidget(outro);
    int escolhas = 0;
    // activated is the signal of a user's choice, so counting it shows both a choice made too
    // early and one made twice.
    QObject::connect(combo, &QComboBox::activated, [&escolhas] { ++escolhas; });
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("22222222222"));

    QWidget outraJanela;
    outraJanela.show();
    outraJanela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outraJanela));
    EXPECT_EQ(escolhas, 0);
    // Coming back to the first window is checked too, since regaining the focus must not count as
    // a choice either.
    outraJanela.hide();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    EXPECT_EQ(escolhas, 0);

    QTest::mouseClick(outro, Qt::LeftButton);
    EXPECT_EQ(escolhas, 1);
    EXPECT_EQ(combo->currentIndex(), 1);
}

// The context menu's paste is held to the field's length and to its digits
// as Ctrl+V is: a CPF copied elsewhere never fills a nine-digit phone.
TEST(ZelmEdit, ColarDoMenuRespeitaOCampo)
{
    const struct
    {
        // The text on the clipboard and what the field should keep: 11 digits are cut to 9, a text
        // with a letter is refused whole, and a short number passes unchanged.
        const char *colado;
        const char *fica;
    } casos[] = {{"11122233396", "111222333"}, {"12A", ""}, {"98765", "98765"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.colado);
        QWidget janela;
        auto *layout = new QVBoxLayout(&janela);
        auto *fone = new TZelmEdit(&janela);
        fone->SetLimiteTexto(9);
        fone->SetTipoDeDado(TTipoDeDado::ApenasNumeros);
        layout->addWidget(fone);
        janela.show();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        QApplication::clipboard()->setText(QString::fromLatin1(caso.colado));
        QTest::mouseClick(fone, Qt::LeftButton);
        bool colou = false;
        QTimer relogio;
        // The menu runs while sendEvent is still busy, so a timer started beforehand has to
        // operate it. It looks again every 20 ms until the menu is visible.
        QObject::connect(&relogio, &QTimer::timeout, [&colou, &relogio] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (menu == nullptr || !menu->isVisible())
                return;
            // Stopped before the click, so that the timer does not fire again while the menu is
            // closing.
            relogio.stop();
            for (QAction *acao : menu->actions())
                if (acao->text().startsWith(QLatin1String("&Paste"))) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(acao).center());
                    colou = true;
                }
            // Without a Paste entry the menu would stay open and sendEvent would not return;
            // closing it lets the test fail on colou instead of hanging.
            if (!colou)
                menu->close();
        });
        relogio.start(20);
        const QPoint ponto(5, fone->height() / 2);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, ponto, fone->mapToGlobal(ponto));
        QApplication::sendEvent(fone, &menu);
        // Checked apart from the text, as the refused case expects an empty field and would also
        // pass if nothing had been pasted.
        EXPECT_TRUE(colou);
        EXPECT_EQ(fone->text(), QString::fromLatin1(caso.fica));
    }
}
