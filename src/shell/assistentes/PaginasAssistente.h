#pragma once

#include <QString>

class QLabel;
class QWidget;

// The pieces every wizard's pages are built of.
QWidget *PaginaAssistente(const QString &nome);
// A text that wraps to the page's width, a long word (a path) broken where
// it must.
QLabel *RotuloAssistente(const QString &texto);
