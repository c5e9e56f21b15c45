#pragma once

class QWidget;

// The host's commit step before a command that saves, navigates, switches a
// page, closes or opens a window: the focused control of the window stores
// what was typed into it (an edit or memo its text, a value grid its
// in-place editor). False when the control refused: its message has been
// shown and it keeps the focus, so the command is abandoned.
bool ConfirmaEdicaoControleAtivo(QWidget *janela);
// A text that the focused edit refused and still shows is checked again by
// the next commit (a way out never drops it without a word).
void RetomaTextoRecusadoAtivo(QWidget *janela);
// What was typed into the focused control is no longer pending: the next
// commit passes over it.
void DescartaEdicaoControleAtivo(QWidget *janela);
