#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QComboBox;
class QLineEdit;
class QModelIndex;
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

// The columns of a list as wide as their texts. A column with a title is as
// wide as its title and its longest text, as LarguraColunaTexto measures
// them; the `livres` columns (names, file names, folders) share what the
// others leave, each at least as wide as its title: in their order up to
// their longest text, the last one the rest, so no width is left blank.
// A free text longer than its column is shortened in its middle, and the
// cell's tip tells it whole. A column without a title (a tick, a picture)
// keeps the width the list gave it. The list is never narrower than every
// title whole, so it has no sideways scroll; it follows its rows by itself
// and its size, and its owner calls Ajusta when it shows or hides a column.
class TColunasAoTexto : public QObject
{
public:
    TColunasAoTexto(QTableView &grade, QList<int> livres);

    void Ajusta();
    // The width the shown columns take with every text whole.
    int LarguraInteira() const { return m_inteira; }
    // With the free columns only as wide as their titles.
    int LarguraMinima() const { return m_piso; }
    // Whether the cell's text is drawn shortened.
    bool Encurtada(const QModelIndex &celula) const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Divide();
    int LarguraTitulo(int coluna) const;

    QTableView &m_grade;
    QList<int> m_livres;
    // The width the longest text of each free column needs.
    QHash<int, int> m_maiorTexto;
    int m_inteira = 0;
    int m_piso = 0;
};
