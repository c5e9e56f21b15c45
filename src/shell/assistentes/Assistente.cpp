/*
 * Paints a 16 by 16 pixmap from plain shapes at run time; each call draws a fresh one, so a caller
 * that needs it often should keep it.
 */
#include "shell/assistentes/Assistente.h"

#include "shell/controles/CoresZelm.h"

#include <QPainter>
#include <QPainterPath>

QPixmap ImgFechar()
{
    QPixmap figura(16, 16);
    // A new pixmap's pixels are undefined until filled.
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    // The door frame, and the door swung open towards the viewer.
    p.setPen(QPen(CoresZelm::Texto, 1));
    p.setBrush(CoresZelm::PainelEntrada);
    // The half coordinates centre the one-pixel pen on whole pixels, keeping the edges sharp under
    // antialiasing.
    p.drawRect(QRectF(1.5, 1.5, 8, 13));
    p.setBrush(CoresZelm::LegendaAtiva);
    p.drawPolygon(QPolygonF({QPointF(1.5, 1.5), QPointF(6.5, 3.5), QPointF(6.5, 15.5), QPointF(1.5, 14.5)}));
    // The arrow out of the door.
    QPainterPath seta;
    seta.moveTo(7, 7);
    seta.lineTo(11, 7);
    seta.lineTo(11, 4.5);
    seta.lineTo(15, 8.5);
    seta.lineTo(11, 12.5);
    seta.lineTo(11, 10);
    seta.lineTo(7, 10);
    seta.closeSubpath();
    p.setPen(QPen(QColor(20, 90, 40), 1));
    p.setBrush(QColor(60, 160, 80));
    p.drawPath(seta);
    return figura;
}
