#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QStyledItemDelegate>

// How the pending-items list shows a row of each style code (the first two
// characters of its text): picture, indent from the cell's left edge, text
// offset after the indent and font.
struct TEstiloLinhaVerificacao
{
    QPixmap figura;
    int recuo = 50;
    int deslocamento = 30;
    QFont fonte;
    QColor cor;
    // Dependants' findings sit further in.
    int recuoDependente = 50;
};

// `fonteGrade` for the rows of no known code.
TEstiloLinhaVerificacao EstiloLinhaVerificacao(const QString &codigo, const QFont &fonteGrade);

// The pictures of the list, also printed beside a section without pending
// items.
enum class TFiguraVerificacao { Declaracao, Fundo, Processo, PlanoSaude, Erro, Aviso, Ok };
QPixmap FiguraVerificacao(TFiguraVerificacao figura);

// Draws the DESCRICAO cells of the list by their style code; the row's
// QUEM_EH is read from the third column of the same row. A text longer than
// its cell is shortened in its middle and told whole in the cell's tip.
class TDelegadoVerificacao : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *pintor, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override;
    QSize sizeHint(const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override;
    bool helpEvent(QHelpEvent *evento, QAbstractItemView *vista, const QStyleOptionViewItem &opcao,
                   const QModelIndex &indice) override;
};
