#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class QTableView;

// Widths that hold the texts they show whole.

// The drop-down of the list at least as wide as its longest choice (within
// the screen), so that choices alike at their ends can be told apart.
void AlargaListaAoTexto(QComboBox &lista);

// The width a column of the table needs for its title, drawn bold when its
// column is current, and for the sample in the table's font made bold, as
// the selected row is drawn.
int LarguraColunaTexto(const QTableView &grade, int coluna, const QString &amostra);

// A box the user cannot type in, at least as wide as its text and showing
// it from its start.
void AjustaCaixaAoTexto(QLineEdit &caixa);
