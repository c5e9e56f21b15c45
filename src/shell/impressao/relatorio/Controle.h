#pragma once

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QRectF>
#include <QString>

#include <functional>

// A printable control of a band, placed in report units from the band's top
// left.
class TControle
{
public:
    enum class TTipo {
        Rotulo,
        // Its text comes from `valor` each time the band prints.
        Campo,
        // Several lines, word-wrapped; grows with its text when `cresce`.
        Memo,
        Linha,
        Retangulo,
        Elipse,
        Imagem,
        // The page number plus the report's page-number offset.
        NumeroPagina,
    };

    TControle(TTipo tipo, const QString &nome, const QRectF &area);

    TTipo tipo;
    QString nome;
    QRectF area;
    QString texto;
    QFont fonte;
    int alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    bool visivel = true;
    bool cresce = false;
    // A text wider than its box prints in a smaller font, down to 6 pt, so
    // a large amount stays whole and apart from its neighbours.
    bool encolheParaCaber = false;
    QPen caneta{Qt::black};
    QBrush pincel{Qt::NoBrush};
    QImage imagem;
    std::function<QString()> valor;
    // May re-text the control just before it prints.
    std::function<void(TControle &controle, QString &texto)> aoImprimir;
};
