/*
 * Builds what the reports share in looks: the Arial font in a given size, the program's picture
 * painted into an image in memory, and a footer control whose text is completed by a hook when the
 * page is made.
 */
#include "shell/impressao/relatorio/Figuras.h"

#include "shell/impressao/relatorio/Banda.h"

#include <QColor>
#include <QPainter>

QFont FonteArial(double pontos, bool negrito)
{
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSizeF(pontos);
    fonte.setBold(negrito);
    return fonte;
}

QImage FiguraPrograma()
{
    // The image starts uninitialised, so it is filled with transparent before painting; the
    // corners outside the rounded rectangle stay clear.
    QImage imagem(240, 72, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(51, 110, 177));
    p.drawRoundedRect(QRectF(2, 2, 236, 68), 12, 12);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(34);
    fonte.setBold(true);
    p.setFont(fonte);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 240, 72), Qt::AlignCenter, QStringLiteral("ZELM 2016"));
    p.end();
    return imagem;
}

TControle &NumeroPaginaRodape(TBanda &rodape, const QRectF &area)
{
    TControle &pagina = rodape.Adiciona(TControle::TTipo::NumeroPagina, QStringLiteral("qrsPagina"), area);
    pagina.fonte = FonteArial(8);
    pagina.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    // The hook receives the page number already as text and puts the word before it: "3" becomes
    // "Página 3".
    pagina.aoImprimir = [](TControle &, QString &texto) { texto = QStringLiteral("Página ") + texto; };
    return pagina;
}
