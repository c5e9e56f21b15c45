#pragma once

#include <QKeySequence>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// One step of the walk, described without the seed that chose it, so that a
// list of them replays alone:
//   tecla <janela> Ctrl+N
//   clique <janela> <caminho> 12,5
//   duplo <janela> <caminho> 12,5
//   direito <janela> <caminho> 12,5        (the right button: context menus)
//   paira <janela> <caminho> 12,5          (the mouse moved over, no button)
//   roda <janela> <caminho> 12,5 -120      (the wheel, in eighths of a degree)
//   arrasta <janela> <caminho> 12,5 40,5   (pressed, moved and let go)
//   fecha <janela>
//   sinal <janela>                         (a termination signal to the process)
// A window is named by its object name (its class when it has none) and its
// rank among the visible windows of that name; a widget by the path of such
// names from its window.
struct TAcaoPasseio
{
    enum class TTipo { Tecla, Clique, Duplo, Direito, Paira, Roda, Arrasta, Fecha, Sinal };
    TTipo tipo = TTipo::Tecla;
    QString janela;
    QString caminho;
    QPoint ponto;
    // Where a drag ends.
    QPoint ate;
    int roda = 0;
    QKeyCombination tecla;

    // Acts on a widget of the window (every kind but keys, the close box and
    // the signal).
    bool NoWidget() const { return tipo != TTipo::Tecla && tipo != TTipo::Fecha && tipo != TTipo::Sinal; }

    QString Descreve() const;
    static std::optional<TAcaoPasseio> Le(const QString &linha);
};

// The names of a top-level window and of a widget within its window.
QString NomeJanela(const QWidget *janela);
QString CaminhoWidget(const QWidget *widget);
// The visible top-level window of that name, or null.
QWidget *JanelaDoNome(const QString &nome);
QWidget *WidgetDoCaminho(QWidget *janela, const QString &caminho);

// The visible top-level windows a user can act in (no tool tips), in a
// stable order.
QList<QWidget *> JanelasVisiveis();

// Carries the action out; false when its window or widget is not there.
bool ExecutaAcao(const TAcaoPasseio &acao);
