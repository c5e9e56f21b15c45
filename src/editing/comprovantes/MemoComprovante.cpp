/*
 * Enforces size limits on a memo at two moments: before text goes in, through Cabe, and when the
 * content is confirmed, through Excesso and ConfirmaLimites. Keys and pasted or dropped text are
 * tested against the text as it would become, and refused with a warning. Leaving the field emits
 * Deixado only when the document is left unmodified.
 */
#include "editing/comprovantes/MemoComprovante.h"

#include "domain/mensagens/ExibidorMensagens.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

namespace {
constexpr int MaximoLinhas = 15;
constexpr int CaracteresPessoaFisica = 500;
constexpr int CaracteresPessoaJuridica = 200;

// Counts breaks plus one: an empty text is 1 line, and 14 breaks make 15.
int linhas(const QString &texto)
{
    return static_cast<int>(texto.count(QLatin1Char('\n'))) + 1;
}
} // namespace

const QString TMemoComprovante::AvisoLinhas = QStringLiteral("Limite de linhas ultrapassado.");
const QString TMemoComprovante::AvisoCaracteres = QStringLiteral("Limite de caracteres ultrapassado.");

TMemoComprovante::TMemoComprovante(TLimite limite, QWidget *parent) : TZelmMemo(parent), m_limite(limite) {}

int TMemoComprovante::MaximoCaracteres() const
{
    return m_limite == TLimite::PessoaFisica ? CaracteresPessoaFisica : CaracteresPessoaJuridica;
}

// Lines are tested before characters, so a person's text beyond both limits reports the lines.
// Line breaks count as characters too.
QString TMemoComprovante::Excesso() const
{
    const QString texto = toPlainText();
    if (m_limite == TLimite::PessoaFisica && linhas(texto) > MaximoLinhas)
        return AvisoLinhas;
    if (texto.size() > MaximoCaracteres())
        return AvisoCaracteres;
    return QString();
}

bool TMemoComprovante::ConfirmaLimites()
{
    const QString aviso = Excesso();
    if (aviso.isEmpty())
        return ConfirmaEdicao();
    Avisa(aviso);
    setFocus(Qt::OtherFocusReason);
    return false;
}

void TMemoComprovante::Avisa(const QString &aviso) const
{
    // Shown even while the pending-items window is open.
    MostraMensagem(aviso, TErro::Aviso, TErro::BotoesOk, 0);
}

// Refuses only what both passes a limit and makes the text longer, so a text already too long can
// still be cut down. With 520 characters in a person's memo, replacing 10 selected ones by 5 gives
// 515 and is accepted; typing one more is refused.
bool TMemoComprovante::Cabe(const QString &texto) const
{
    const QTextCursor cursor = textCursor();
    QString depois = toPlainText();
    depois.replace(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(), texto);
    if (m_limite == TLimite::PessoaFisica && linhas(depois) > MaximoLinhas &&
        linhas(depois) > linhas(toPlainText())) {
        Avisa(AvisoLinhas);
        return false;
    }
    if (depois.size() > MaximoCaracteres() && depois.size() > toPlainText().size()) {
        Avisa(AvisoCaracteres);
        return false;
    }
    return true;
}

void TMemoComprovante::keyPressEvent(QKeyEvent *evento)
{
    if (m_limite == TLimite::PessoaJuridica && !isReadOnly() && blockCount() == MaximoLinhas) {
        // The rule of the company's memo: the fifteenth line goes.
        QTextCursor cursor(document()->lastBlock());
        // The selection includes the break before the block, so 15 lines become 14 and the next
        // key is handled normally. The key that triggered this, even an arrow, is consumed.
        cursor.select(QTextCursor::BlockUnderCursor);
        cursor.removeSelectedText();
        moveCursor(QTextCursor::Start);
        Avisa(AvisoCaracteres);
        evento->accept();
        return;
    }
    // Enter's own event text is a carriage return, which linhas would not count, so it is tested
    // as a newline. Backspace, Delete and arrows are not printable and skip the test; Ctrl
    // combinations skip it too, and a paste is tested in insertFromMimeData.
    const bool quebra = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    const QString texto = quebra ? QStringLiteral("\n") : evento->text();
    const bool insere = quebra || (!texto.isEmpty() && texto.at(0).isPrint());
    if (insere && !isReadOnly() && !(evento->modifiers() & Qt::ControlModifier) && !Cabe(texto)) {
        evento->accept();
        return;
    }
    TZelmMemo::keyPressEvent(evento);
}

void TMemoComprovante::insertFromMimeData(const QMimeData *origem)
{
    if (origem != nullptr && origem->hasText() && !Cabe(origem->text()))
        return;
    TZelmMemo::insertFromMimeData(origem);
}

// Switching windows or opening a popup, such as the context menu, does not count as leaving. The
// modified flag is read after the base handler, so that it reflects what that handler did.
void TMemoComprovante::focusOutEvent(QFocusEvent *evento)
{
    const bool saida = evento->reason() != Qt::ActiveWindowFocusReason &&
                       evento->reason() != Qt::PopupFocusReason && !isReadOnly();
    TZelmMemo::focusOutEvent(evento);
    if (saida && Texto() != nullptr && !document()->isModified())
        emit Deixado();
}
