#pragma once

class QWidget;

// The host's commit step before a command that saves, navigates, switches a
// page, closes or opens a window: the field in hand of the window (every
// kind of editor, see ICampoEmEdicao) stores what was typed into it, a text
// it refused before included. False when it refused: its one message has
// been shown (or waits to show) and it keeps the text and the focus, so the
// command is abandoned. The field is found where the user left it, also
// while the menu bar, a menu or a toolbar has the focus.
bool ConfirmaEdicaoControleAtivo(QWidget *janela);
// After a refusal: the field the user left for the menu bar, a menu or a
// toolbar gets the focus back, unless the refusal sent it elsewhere.
void DevolveAoCampoDeixado(QWidget *janela);
// What was typed into the field in hand is dropped: the next commit passes
// over it.
void DescartaEdicaoControleAtivo(QWidget *janela);
