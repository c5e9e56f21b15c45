#pragma once

#include <QString>

class QBoxLayout;
class QWidget;
class TZelmButton;

// Each search dialog names its buttons in its own way.
struct TNomesBotoesPesquisa
{
    QString executar;
    QString limpar;
    QString localizar;
    QString localizarInativo;
};

struct TBotoesPesquisa
{
    TZelmButton *executar = nullptr;
    TZelmButton *limpar = nullptr;
    TZelmButton *localizar = nullptr;
    // Shown in place of "Posicionar" while nothing can be positioned.
    TZelmButton *localizarInativo = nullptr;
};

// The row every search dialog shows under its criteria: run, clear, position
// and its inactive twin, with their captions and shortcut hints, added to
// the given row.
TBotoesPesquisa CriaBotoesPesquisa(QWidget *pai, QBoxLayout *linha, const TNomesBotoesPesquisa &nomes);
