/*
 * Replays a laid-out page on a painter, element by element in stored order, so that later elements
 * cover earlier ones. The painter is scaled from report units to device pixels; shaped text goes
 * out as glyph runs, and other text through drawText with a font that FonteDispositivo has
 * corrected for that scale.
 */
#include "shell/impressao/relatorio/Pagina.h"

#include <QPainter>

QFont FonteDispositivo(const QFont &fonte, double pontosPorPolegadaY)
{
    // With 10 points at 600 dpi this gives 1.6 points: the painter makes that 13.33 report units,
    // and the scale of 6.25 brings it to 83.3 pixels, which is 10 points again.
    QFont ajustada(fonte);
    // The painter turns points into device pixels at the device's resolution
    // and then scales again from report units; undo the second step here.
    ajustada.setPointSizeF(fonte.pointSizeF() * UnidadesPorPolegada / pontosPorPolegadaY);
    return ajustada;
}

void DesenhaPagina(QPainter &pintor, const TPagina &pagina, double pontosPorPolegadaX,
                   double pontosPorPolegadaY, double zoom)
{
    pintor.save();
    pintor.scale(zoom * pontosPorPolegadaX / UnidadesPorPolegada,
                 zoom * pontosPorPolegadaY / UnidadesPorPolegada);
    // Points become pixels at the device's own logical resolution, which need not be the
    // resolution the caller passes for the scale.
    const double dpiFonte = pintor.device()->logicalDpiY();
    const QFont *ultimaFonte = nullptr;
    for (const TElementoPagina &e : pagina.elementos) {
        switch (e.tipo) {
        case TElementoPagina::TTipo::Texto:
            if (!e.glifos.isEmpty()) {
                pintor.setPen(e.caneta);
                double x = e.area.left();
                if (e.alinhamento & Qt::AlignRight)
                    x = e.area.right() - e.larguraTexto;
                else if (e.alinhamento & Qt::AlignHCenter)
                    x = e.area.left() + (e.area.width() - e.larguraTexto) / 2;
                for (const QGlyphRun &corrida : e.glifos)
                    pintor.drawGlyphRun(QPointF(x, e.area.top()), corrida);
                break;
            }
            // The font is set again only when it changes; the pointer stays valid because the page
            // is not altered while it is drawn.
            if (ultimaFonte == nullptr || *ultimaFonte != e.fonte) {
                pintor.setFont(FonteDispositivo(e.fonte, dpiFonte));
                ultimaFonte = &e.fonte;
            }
            pintor.setPen(e.caneta);
            pintor.drawText(e.area, e.alinhamento | Qt::TextDontClip, e.texto);
            break;
        case TElementoPagina::TTipo::Linha:
            pintor.setPen(e.caneta);
            pintor.drawLine(e.area.topLeft(), e.area.bottomRight());
            break;
        case TElementoPagina::TTipo::Retangulo:
            pintor.setPen(e.caneta);
            pintor.setBrush(e.pincel);
            pintor.drawRect(e.area);
            break;
        case TElementoPagina::TTipo::Elipse:
            pintor.setPen(e.caneta);
            pintor.setBrush(e.pincel);
            pintor.drawEllipse(e.area);
            break;
        case TElementoPagina::TTipo::Imagem:
            pintor.drawImage(e.area, e.imagem);
            break;
        }
    }
    pintor.restore();
}
