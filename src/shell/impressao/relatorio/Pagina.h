#pragma once

#include <QBrush>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPen>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

// Reports are laid out in their own measure, 96 units to the inch, whatever
// device they end on.
inline constexpr double UnidadesPorPolegada = 96.0;

// One thing drawn on a page, in report units from the paper's top left.
struct TElementoPagina
{
    enum class TTipo { Texto, Linha, Retangulo, Elipse, Imagem };

    TTipo tipo = TTipo::Texto;
    QRectF area;
    QString texto;
    QFont fonte;
    int alinhamento = 0;
    // The text as already shaped, from the top left of its line, with its
    // width: drawn as it is when present.
    QList<QGlyphRun> glifos;
    double larguraTexto = 0;
    QPen caneta;
    QBrush pincel;
    QImage imagem;
};

// A laid-out page: what the preview shows and what goes to a printer. It
// holds no device, so a page made for the preview prints on any printer.
struct TPagina
{
    std::vector<TElementoPagina> elementos;
};

// Draws the page on a painter whose device has `pontosPorPolegada` pixels to
// the inch (times `zoom` for the preview), with the painter at the paper's
// top left.
void DesenhaPagina(QPainter &pintor, const TPagina &pagina, double pontosPorPolegadaX,
                   double pontosPorPolegadaY, double zoom = 1.0);

// The font a report names, sized for a painter scaled from report units to a
// device of the given resolution, "Arial" resolved to its metric twin.
QFont FonteDispositivo(const QFont &fonte, double pontosPorPolegadaY);
