/*
 * Draws a tab bar whose titles are split over two lines and installs it in a QTabWidget. Linhas
 * chooses the split, and both the size hint and the painting call it with the bar's own font, so a
 * tab is measured for the same lines it shows. The paint event does not call the base class, so
 * background, outline, text and focus frame all have to be drawn here.
 */
#include "import_wizards/PageControlDecisao.h"

#include "shell/controles/CoresZelm.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QTabBar>

namespace {
// The text starts 5 pixels in from the tab's left edge.
constexpr int MargemTexto = 5;
constexpr int MargemVertical = 4;

// The title on two lines broken at the space that makes the wider line
// narrowest; a title of one word keeps its line.
QStringList Linhas(const QString &titulo, const QFontMetrics &medida)
{
    // The unbroken title is the first candidate, and a split must be strictly narrower to replace
    // it, so of two equal splits the earlier one stays.
    QStringList melhor{titulo};
    int menor = medida.horizontalAdvance(titulo);
    for (qsizetype espaco = titulo.indexOf(QLatin1Char(' ')); espaco > 0;
         espaco = titulo.indexOf(QLatin1Char(' '), espaco + 1)) {
        const QString primeira = titulo.left(espaco);
        const QString segunda = titulo.mid(espaco + 1);
        const int largura = qMax(medida.horizontalAdvance(primeira), medida.horizontalAdvance(segunda));
        if (largura < menor) {
            menor = largura;
            melhor = {primeira, segunda};
        }
    }
    return melhor;
}

class TAbasDecisao : public QTabBar
{
public:
    explicit TAbasDecisao(QWidget *parent) : QTabBar(parent)
    {
        setUsesScrollButtons(false);
        setElideMode(Qt::ElideNone);
        setDrawBase(false);
        setExpanding(false);
    }

protected:
    QSize tabSizeHint(int indice) const override
    {
        const QFontMetrics medida(font());
        int largura = 0;
        for (const QString &linha : Linhas(tabText(indice), medida))
            largura = qMax(largura, medida.horizontalAdvance(linha));
        // Height is counted for two lines even when the title has one, which keeps the tabs
        // equally tall. A widest line of 80 pixels gives 80 + 2 * 5 + 1 = 91.
        return {largura + 2 * MargemTexto + 1, 2 * medida.lineSpacing() + 2 * MargemVertical};
    }
    // With the minimum equal to the hint, a crowded bar cannot squeeze a tab below its text.
    QSize minimumTabSizeHint(int indice) const override { return tabSizeHint(indice); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter pintor(this);
        const QFontMetrics medida(font());
        for (int indice = 0; indice < count(); ++indice) {
            const QRect aba = tabRect(indice);
            const bool ativa = indice == currentIndex();
            pintor.fillRect(aba, ativa ? CoresZelm::PainelEntrada : CoresZelm::Janela);
            pintor.setPen(CoresZelm::Moldura);
            // drawRect reaches one pixel past the rectangle's size, hence the -1. The active tab
            // keeps its full height, so its bottom edge falls outside the tab and it looks open
            // towards the page.
            pintor.drawRect(aba.adjusted(0, 0, -1, ativa ? 0 : -1));
            pintor.setPen(ativa ? CoresZelm::Titulo : CoresZelm::Texto);
            const QRect texto = aba.adjusted(MargemTexto, 0, -1, 0);
            pintor.drawText(texto, Qt::AlignLeft | Qt::AlignVCenter,
                            Linhas(tabText(indice), medida).join(QLatin1Char('\n')));
            if (ativa && hasFocus()) {
                QStyleOptionFocusRect foco;
                foco.initFrom(this);
                foco.rect = aba.adjusted(2, 2, -2, -2);
                style()->drawPrimitive(QStyle::PE_FrameFocusRect, &foco, &pintor, this);
            }
        }
    }
};
} // namespace

TPageControlDecisao::TPageControlDecisao(QWidget *parent) : QTabWidget(parent)
{
    // QTabWidget requires its bar to be replaced before the first page is added.
    setTabBar(new TAbasDecisao(this));
    // No frame around the pages: the tabs sit on the panel itself.
    setDocumentMode(true);
}
