#pragma once

// The drawing side of the report floors: as many pages as the report made,
// each with its title, a rule, lines of text cells and its number, drawn
// with plain QPainter calls into a QPdfWriter, as a report page is drawn
// without the band engine.

#include "shell/impressao/relatorio/Pagina.h"

#include <QElapsedTimer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace PaginasPiso {
struct Forma
{
    QPageLayout::Orientation orientacao = QPageLayout::Portrait;
    int linhasPorPagina = 40;
    int celulasPorLinha = 4;
};

inline QString valor(int linha, int celula)
{
    const qint64 centavos = static_cast<qint64>(linha) * 7919 + celula * 104729;
    return QStringLiteral("%L1,%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

// Seconds to write `paginas` pages of the given form into `arquivo`.
inline double desenha(const QString &arquivo, int paginas, const Forma &forma, int resolucao = 600)
{
    QElapsedTimer relogio;
    relogio.start();
    QPdfWriter pdf(arquivo);
    pdf.setResolution(resolucao);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), forma.orientacao, QMarginsF()));
    const QSizeF tamanho = pdf.pageLayout().fullRectPoints().size() * (UnidadesPorPolegada / 72.0);
    const double margem = 10 / 25.4 * UnidadesPorPolegada;
    const double largura = tamanho.width() - 2 * margem;
    const double celula = largura / forma.celulasPorLinha;
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPointSizeF(14);
    titulo.setBold(true);
    QFont texto(QStringLiteral("Arial"));
    texto.setPointSizeF(7);
    titulo = FonteDispositivo(titulo, resolucao);
    texto = FonteDispositivo(texto, resolucao);
    QPainter pintor(&pdf);
    pintor.scale(resolucao / UnidadesPorPolegada, resolucao / UnidadesPorPolegada);
    int linha = 0;
    for (int pagina = 1; pagina <= paginas; ++pagina) {
        if (pagina > 1)
            pdf.newPage();
        pintor.setFont(titulo);
        pintor.drawText(QRectF(margem + 140, margem + 8, largura - 140, 24), Qt::AlignLeft | Qt::AlignVCenter,
                        QStringLiteral("Relatório"));
        pintor.drawLine(QPointF(margem, margem + 40), QPointF(margem + largura, margem + 40));
        pintor.setFont(texto);
        for (int i = 0; i < forma.linhasPorPagina; ++i, ++linha) {
            const double y = margem + 44 + i * 12;
            for (int c = 0; c < forma.celulasPorLinha; ++c)
                pintor.drawText(QRectF(margem + c * celula, y, celula - 2, 12),
                                (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                                c == 0 ? QStringLiteral("BENEFICIÁRIO %1").arg(linha) : valor(linha, c));
        }
        pintor.drawText(QRectF(margem + largura - 120, tamanho.height() - margem - 16, 120, 16),
                        Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Página %1").arg(pagina));
    }
    pintor.end();
    return static_cast<double>(relogio.nsecsElapsed()) / 1e9;
}
} // namespace PaginasPiso
