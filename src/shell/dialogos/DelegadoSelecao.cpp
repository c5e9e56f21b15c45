/*
 * Adjusts the style option after the base class has filled it, so the font weight and text colours
 * set here win over the model's.
 */
#include "shell/dialogos/DelegadoSelecao.h"

#include "shell/controles/CoresZelm.h"

void TDelegadoSelecao::initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    const bool selecionada = (opcao->state & QStyle::State_Selected) != 0;
    opcao->font.setBold(selecionada);
    const QColor cor = selecionada ? QColor(Qt::black) : CoresZelm::Texto;
    opcao->palette.setColor(QPalette::Text, cor);
    opcao->palette.setColor(QPalette::HighlightedText, cor);
}
