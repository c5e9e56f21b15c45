#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QLineEdit;
class QMenu;
class QWidget;

// A paste into a grid's cell editor goes in as the user's keys would: each
// character of the pasted text is given to the editor as a key, through the
// editor's own checks, so that no paste stores what typing refuses. When
// one key is refused the whole paste is, and the editor keeps its text;
// only digits past a complete amount's decimals are cut, as typing stops
// taking them.
namespace ColagemDigitada {
// The clipboard's text typed into the editor that takes the keys (the
// editor itself, or a combo with the line edit); false when refused.
bool Cola(QWidget &teclas, QLineEdit &texto);
// Ctrl+V and the context menu's paste of the editor go through Cola.
void Instala(QWidget &teclas, QLineEdit &texto);
// The line edit's own context menu, its paste running `cola` in place of
// the plain paste, which no check of the field sees.
std::unique_ptr<QMenu> MenuDoTexto(QLineEdit &texto, std::function<void()> cola);
// A paste is being typed in: an editor does not move on when it completes.
bool EmCurso();
} // namespace ColagemDigitada
