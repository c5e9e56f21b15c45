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
//   fecha <janela>
// A window is named by its object name (its class when it has none) and its
// rank among the visible windows of that name; a widget by the path of such
// names from its window.
struct TAcaoPasseio
{
    enum class TTipo { Tecla, Clique, Duplo, Fecha };
    TTipo tipo = TTipo::Tecla;
    QString janela;
    QString caminho;
    QPoint ponto;
    QKeyCombination tecla;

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
