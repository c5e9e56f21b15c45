/*
 * Draws the two pictures of the income statements with QPainter, on transparent images, so no
 * picture file is needed. Brasao and Orgao each keep their drawing in a static variable, and the
 * QImage copies they return share its pixels.
 */
#include "reports/comprovantes/FigurasComprovante.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace FigurasComprovante {

namespace {
QImage DesenhaBrasao()
{
    QImage imagem(160, 160, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 104, 55), 6));
    p.setBrush(QColor(0, 146, 63));
    p.drawEllipse(QRectF(6, 6, 148, 148));
    QPainterPath estrela;
    // Ten points, 36 degrees apart, alternate between radius 62 and 26 and so trace a five-pointed
    // star. Point 0 lies at (80, 18), straight up because y grows downwards, and point 5 at (80,
    // 106).
    for (int i = 0; i < 10; ++i) {
        const double angulo = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double raio = i % 2 == 0 ? 62 : 26;
        const QPointF ponto(80 + raio * std::cos(angulo), 80 + raio * std::sin(angulo));
        if (i == 0)
            estrela.moveTo(ponto);
        else
            estrela.lineTo(ponto);
    }
    estrela.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 204, 41));
    p.drawPath(estrela);
    // The disc has a radius of 24, just inside the star's inner radius of 26, so yellow stays
    // visible all round it.
    p.setBrush(QColor(0, 39, 118));
    p.drawEllipse(QRectF(56, 56, 48, 48));
    // Ends the painting before the image is returned, while the painter still exists.
    p.end();
    return imagem;
}

QImage DesenhaOrgao()
{
    QImage imagem(200, 120, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 104, 55));
    p.drawRoundedRect(QRectF(2, 2, 196, 116), 14, 14);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(54);
    fonte.setBold(true);
    p.setFont(fonte);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 200, 120), Qt::AlignCenter, QStringLiteral("SV"));
    p.end();
    return imagem;
}
} // namespace

// Drawn once: the PDF output keeps one copy of a picture it has seen.
QImage Brasao()
{
    static const QImage imagem = DesenhaBrasao();
    return imagem;
}

QImage Orgao()
{
    static const QImage imagem = DesenhaOrgao();
    return imagem;
}

} // namespace FigurasComprovante
