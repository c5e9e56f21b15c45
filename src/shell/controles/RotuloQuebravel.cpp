/*
 * Breaks plain text into lines with QTextLayout, measures it and paints it. Dispoe does the layout
 * for the line count, the widest line, the size hints and the painting, so what is measured and
 * what is drawn break at the same places while text, font and width agree. The label's own widths
 * include its margins, taken off before a layout and added back to the size returned; the static
 * methods take the bare width of the text. RolagemDoRotulo puts a label in an area that scrolls
 * it.
 */
#include "shell/controles/RotuloQuebravel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScrollArea>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
// The widest a label asks to be before it breaks its lines.
constexpr int ColunasPreferidas = 60;

// Called with each paragraph laid out and the height above it.
using TParagrafo = std::function<void(const QTextLayout &paragrafo, qreal topo)>;

// Lays the text out at that width and returns its height.
qreal Dispoe(const QString &texto, const QFont &fonte, int largura, Qt::Alignment alinhamento,
             const TParagrafo &aCadaParagrafo)
{
    QTextOption opcao(alinhamento & Qt::AlignHorizontal_Mask);
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qreal topo = 0;
    // An empty paragraph is one empty line.
    for (const QString &trecho : texto.split(u'\n')) {
        QTextLayout paragrafo(trecho, fonte);
        paragrafo.setTextOption(opcao);
        paragrafo.beginLayout();
        qreal altura = 0;
        for (QTextLine linha = paragrafo.createLine(); linha.isValid(); linha = paragrafo.createLine()) {
            // LarguraUtil goes to zero or below when the margins fill the label; one pixel is then
            // used, so the lines still come out.
            linha.setLineWidth(std::max(largura, 1));
            linha.setPosition(QPointF(0, altura));
            altura += linha.height();
        }
        paragrafo.endLayout();
        // Callers that want only the height pass {}, and calling an empty std::function throws.
        if (aCadaParagrafo)
            aCadaParagrafo(paragrafo, topo);
        topo += altura;
    }
    return topo;
}
} // namespace

TRotuloQuebravel::TRotuloQuebravel(const QString &texto, QWidget *pai) : QLabel(texto, pai)
{
    // Dispoe lays out the characters as they stand, so markup in the text is measured and shown as
    // typed.
    setTextFormat(Qt::PlainText);
    // The size policy answers height for width, as a scroll area asks.
    setWordWrap(true);
}

// "a\n\nb" with room to spare gives 3, the empty paragraph being counted.
int TRotuloQuebravel::Linhas(const QString &texto, const QFont &fonte, int largura)
{
    int linhas = 0;
    Dispoe(texto, fonte, largura, Qt::AlignLeft,
           [&linhas](const QTextLayout &paragrafo, qreal) { linhas += paragrafo.lineCount(); });
    return std::max(linhas, 1);
}

int TRotuloQuebravel::LarguraMaisLarga(const QString &texto, const QFont &fonte, int largura)
{
    qreal maior = 0;
    Dispoe(texto, fonte, largura, Qt::AlignLeft, [&maior](const QTextLayout &paragrafo, qreal) {
        for (int i = 0; i < paragrafo.lineCount(); ++i)
            maior = std::max(maior, paragrafo.lineAt(i).naturalTextWidth());
    });
    // Rounded up, as a width cut to 100 for a line of 100.2 would break that line.
    return static_cast<int>(std::ceil(maior));
}

// The width left for the text: 200 with a margin() of 5 and no contents margins gives 190. It may
// come out negative.
int TRotuloQuebravel::LarguraUtil(int largura) const
{
    const QMargins margens = contentsMargins();
    return largura - margens.left() - margens.right() - 2 * margin();
}

int TRotuloQuebravel::heightForWidth(int largura) const
{
    const QMargins margens = contentsMargins();
    const qreal altura = Dispoe(text(), font(), LarguraUtil(largura), alignment(), {});
    return static_cast<int>(std::ceil(altura)) + margens.top() + margens.bottom() + 2 * margin();
}

QSize TRotuloQuebravel::sizeHint() const
{
    const QFontMetrics metricas(font());
    const QMargins margens = contentsMargins();
    // At this width a paragraph stays on one line, so the result is the widest paragraph unbroken.
    const int natural = LarguraMaisLarga(text(), font(), QWIDGETSIZE_MAX / 4);
    // With an average character of 7 pixels the limit is 420: a text of 900 asks for 420 and the
    // height of its broken lines, one of 200 asks for 200.
    const int largura = std::min(natural, metricas.averageCharWidth() * ColunasPreferidas) + margens.left() +
                        margens.right() + 2 * margin();
    return {largura, heightForWidth(largura)};
}

// One line high and the font's widest character wide, whatever the text, so a long text does not
// keep a layout from shrinking the label.
QSize TRotuloQuebravel::minimumSizeHint() const
{
    const QFontMetrics metricas(font());
    const QMargins margens = contentsMargins();
    const int largura = metricas.maxWidth() + margens.left() + margens.right() + 2 * margin();
    return {largura, metricas.height() + margens.top() + margens.bottom() + 2 * margin()};
}

void TRotuloQuebravel::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // The height is needed before anything is drawn, to place the block: 40 of text centred in 100
    // starts 30 down. A text taller than the area starts at its top, so its first lines are the
    // ones seen.
    const qreal altura = Dispoe(text(), font(), area.width(), alignment(), {});
    qreal topo = area.top();
    if ((alignment() & Qt::AlignVCenter) && altura < area.height())
        topo += (area.height() - altura) / 2;
    else if ((alignment() & Qt::AlignBottom) && altura < area.height())
        topo += area.height() - altura;
    pintor.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    Dispoe(text(), font(), area.width(), alignment(),
           [&pintor, &area, topo](const QTextLayout &paragrafo, qreal acima) {
               paragrafo.draw(&pintor, QPointF(area.left(), topo + acima));
           });
}

// The area comes back without a parent, for the caller to place, and it owns the label from
// setWidget on. The label needs its object name before the call, as the area's name is built from
// it here.
QScrollArea *RolagemDoRotulo(TRotuloQuebravel *rotulo)
{
    auto *rolagem = new QScrollArea;
    rolagem->setObjectName(QStringLiteral("Rolagem") + rotulo->objectName());
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The label takes the width of the viewport and breaks its lines to it, which is why no
    // sideways bar is needed.
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(rotulo);
    rolagem->viewport()->setAutoFillBackground(false);
    // This has to follow setWidget, which turns the label's background filling on.
    rotulo->setAutoFillBackground(false);
    return rolagem;
}
