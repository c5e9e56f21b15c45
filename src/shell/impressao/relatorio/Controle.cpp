/*
 * Sets up a control with Arial 8, and aligns memo text to the top left.
 */
#include "shell/impressao/relatorio/Controle.h"

TControle::TControle(TTipo tipoControle, const QString &nomeControle, const QRectF &areaControle)
    : tipo(tipoControle), nome(nomeControle), area(areaControle), fonte(QStringLiteral("Arial"), 8)
{
    if (tipo == TTipo::Memo)
        alinhamento = Qt::AlignLeft | Qt::AlignTop;
}
