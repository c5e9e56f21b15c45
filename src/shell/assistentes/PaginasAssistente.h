#pragma once

#include <QString>

class QLabel;
class QWidget;

// The pieces every wizard's pages are built of.
QWidget *PaginaAssistente(const QString &nome);
// A text that wraps to the page's width.
QLabel *RotuloAssistente(const QString &texto);
