/*
 * Turns a paste into single key presses sent to the editor. An event filter catches the paste key
 * and the context menu and leads both to Cola, which types the clipboard's text and compares the
 * line edit before and after each key to see whether it was taken. A refusal puts back the text,
 * selection and cursor. One flag, shared by all editors, is up while the keys are sent.
 */
#include "shell/controles/ColagemDigitada.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScopedValueRollback>

#include <algorithm>

#include <memory>

namespace {
bool emCurso = false;

class TFiltroColagem final : public QObject
{
public:
    TFiltroColagem(QWidget &teclas, QLineEdit &texto) : QObject(&teclas), m_teclas(&teclas), m_texto(&texto)
    {
    }

    bool eventFilter(QObject *, QEvent *evento) override
    {
        // The filter belongs to the key widget, but the line edit may be destroyed first.
        if (m_teclas.isNull() || m_texto.isNull())
            return false;
        if (evento->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent *>(evento)->matches(QKeySequence::Paste)) {
            // Accepting the override makes Qt deliver Ctrl+V as a key press, handled below,
            // instead of firing a shortcut bound to it.
            evento->accept();
            return true;
        }
        if (evento->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(evento)->matches(QKeySequence::Paste)) {
            ColagemDigitada::Cola(*m_teclas, *m_texto);
            return true;
        }
        if (evento->type() == QEvent::ContextMenu) {
            const std::unique_ptr<QMenu> menu = ColagemDigitada::MenuDoTexto(
                *m_texto, [this] { ColagemDigitada::Cola(*m_teclas, *m_texto); });
            menu->exec(static_cast<QContextMenuEvent *>(evento)->globalPos());
            return true;
        }
        return false;
    }

private:
    QPointer<QWidget> m_teclas;
    QPointer<QLineEdit> m_texto;
};
} // namespace

std::unique_ptr<QMenu> ColagemDigitada::MenuDoTexto(QLineEdit &texto, std::function<void()> cola)
{
    std::unique_ptr<QMenu> menu(texto.createStandardContextMenu());
    // The paste entry is the one wired to the plain paste: its text is
    // translated and it has no name to be found by.
    for (QAction *acao : menu->actions())
        if (QObject::disconnect(acao, &QAction::triggered, &texto, &QLineEdit::paste) ||
            QObject::disconnect(acao, SIGNAL(triggered()), &texto, SLOT(paste()))) {
            // The menu is the connection's context, so the connection ends with it.
            QObject::connect(acao, &QAction::triggered, menu.get(), cola);
            break;
        }
    return menu;
}

bool ColagemDigitada::Cola(QWidget &teclas, QLineEdit &texto)
{
    // A copied cell or line ends with white space, which no key gives.
    const QString colado = QApplication::clipboard()->text().trimmed();
    // An empty clipboard counts as success, since nothing was refused; text for a read-only field
    // returns false without a beep.
    if (colado.isEmpty() || texto.isReadOnly())
        return colado.isEmpty();
    const QString antes = texto.text();
    const int inicio = texto.hasSelectedText() ? static_cast<int>(texto.selectionStart()) : -1;
    const int tamanho = static_cast<int>(texto.selectedText().size());
    const int cursor = texto.cursorPosition();
    bool aceito = true;
    // Restores the flag on every way out of the function.
    const QScopedValueRollback<bool> colando(emCurso, true);
    for (qsizetype i = 0; i < colado.size(); ++i) {
        const QChar caractere = colado.at(i);
        if (!caractere.isPrint()) {
            aceito = false;
            break;
        }
        const QString anterior = texto.text();
        // Qt's codes for ASCII letters are those of the capitals: "a" goes as 65, Qt::Key_A, while
        // the event's text keeps the "a".
        const int tecla = caractere.unicode() < 128 ? static_cast<int>(caractere.toUpper().unicode())
                                                    : int{Qt::Key_unknown};
        QKeyEvent evento(QEvent::KeyPress, tecla, Qt::NoModifier, QString(caractere));
        QCoreApplication::sendEvent(&teclas, &evento);
        // An unchanged text means the key was refused. With two decimals allowed, "12,345" stops
        // at "5": the text has a comma and only digits remain, so "12,34" stays. In "12,3x" the
        // rest is "x", so the whole paste is undone.
        if (texto.text() == anterior) {
            // Digits past the decimals of an amount typed whole are cut.
            const QString resto = colado.mid(i);
            aceito = anterior.contains(u',') &&
                     std::all_of(resto.begin(), resto.end(), [](QChar c) { return c.isDigit(); });
            break;
        }
    }
    if (aceito)
        return true;
    // setText moves the cursor to the end and drops the selection, so both are put back after it.
    texto.setText(antes);
    if (inicio >= 0)
        texto.setSelection(inicio, tamanho);
    else
        texto.setCursorPosition(cursor);
    QApplication::beep();
    return false;
}

bool ColagemDigitada::EmCurso()
{
    return emCurso;
}

void ColagemDigitada::Instala(QWidget &teclas, QLineEdit &texto)
{
    auto *filtro = new TFiltroColagem(teclas, texto);
    teclas.installEventFilter(filtro);
    // A combo's line edit is a separate widget that receives events of its own.
    if (&texto != &teclas)
        texto.installEventFilter(filtro);
}
