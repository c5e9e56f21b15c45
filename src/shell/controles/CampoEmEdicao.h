#pragma once

#include <QtCore/qnamespace.h>

class QWidget;

// A menu, the menu bar (its key) or another window takes the focus for a
// while: the field is not left, and nothing of it is checked.
bool FocoSaiPorUmTempo(Qt::FocusReason razao);

// The field in hand, of every kind of editor: the program's edits, memos,
// date fields and value grids, and the annex sheets' item views. The gate,
// every way of leaving an item and a signal ask it here, so that no editor
// keeps a refusal they cannot see.
class ICampoEmEdicao
{
public:
    // Stores what was typed, a text refused before and still shown
    // included. False when it was refused: its one message has been shown,
    // and the text and the focus stay in the field.
    virtual bool ConfirmaCampo() = 0;
    // Drops only what was typed and not stored (the refused text among it):
    // the field shows its stored value again, and the next commit passes
    // over it.
    virtual void DescartaCampo() = 0;

    // The field that holds the window's focus (the focused widget or the
    // nearest of its parents that is a field), or nullptr.
    static ICampoEmEdicao *DoFoco(const QWidget *janela);

protected:
    ~ICampoEmEdicao() = default;
};
