#pragma once

#include <QStyledItemDelegate>

// The declaration lists draw the selected row in bold black and the others
// in the text colour.
class TDelegadoSelecao : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override;
};
