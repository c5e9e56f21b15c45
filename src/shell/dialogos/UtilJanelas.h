#pragma once

#include <QRect>
#include <QString>

#include <initializer_list>

class QWidget;

// "Zelm 2016 - " + name + " - Versão 1.0", or "Zelm 2016 - Versão 1.0"
// without a name.
QString TituloPrograma(const QString &nome);
void AtualizaTituloPrograma(QWidget *janelaPrincipal, const QString &nome);

// The dialogs over the declaration list: a title bar with the system menu,
// maximise and close boxes, on the program's window colours.
void PreparaDialogoLista(QWidget *dialogo);

// Centres the dialog horizontally over the main window and vertically over
// its client area (scaled by the screen's pixels per inch), plus
// `deslocamento` pixels; without a main window, centres it on the screen.
// It never goes past the edges of the main window's screen.
void PosicionaSobrePrincipal(QWidget *dialogo, const QWidget *janelaPrincipal, int deslocamento);

// The window a window opened now belongs to: `pai`'s window when shown, else
// the active window, else the program's main window; nullptr without any.
QWidget *JanelaDona(const QWidget *pai);

// Centres the window's frame over its owner's, within the available area of
// the owner's screen (without an owner, on the primary screen). Called before
// the window shows, so that the window system is told the place with it.
void CentraSobre(QWidget &janela, const QWidget *dona);

// Where a pop-up of that size opens from a field standing at `campo` (global
// coordinates): under it, or above it where only that fits, moved sideways to
// stand within the available area of the field's screen.
QRect LugarDoPopup(const QSize &tamanho, const QRect &campo);
// Gives the pop-up its whole size and places it so from the field.
void PosicionaPopup(QWidget &popup, const QWidget &campo);

// The frame placed within the area: no larger than it, moved the least so
// that it stands wholly inside.
QRect DentroDaArea(const QRect &moldura, const QRect &area);

// The available area of the screen the window stands on.
QRect AreaDaTela(const QWidget &janela);
// The available area of the screen holding most of the rectangle (global
// coordinates), else of the primary screen.
QRect AreaDaTela(const QRect &retangulo);

// Caps the window's size to the available area of its screen and moves it
// to stand wholly inside it (one whose least size is larger keeps its left
// and top edges on it); a maximised or full-screen window is the window
// system's to place.
void MantemNaTela(QWidget &janela);

// From here on every window of the program is kept within its screen
// whenever it is shown, moved or resized.
void InstalaJanelasNaTela();

// Widens the window towards `largura` (its frame excluded), as far as its
// screen's available area allows; it never narrows it.
void AlargaJanela(QWidget &janela, int largura);

// The height the window system adds to the window, its title bar and
// borders: as told once the window shows, estimated before.
int AlturaDaMoldura(const QWidget &janela);

// The least width at which a window manager shows the window's whole title:
// the title in bold, the window's icon and its three boxes.
int LarguraDoTitulo(const QWidget &janela);

// Gives the focus to the first of the buttons that can take it.
void FocaPrimeiroBotaoDisponivel(std::initializer_list<QWidget *> botoes);

// Posts a press and a release of the key to the program's focused widget, as
// if the user had typed it. Nothing outside the program receives it.
void SimulaTecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);
