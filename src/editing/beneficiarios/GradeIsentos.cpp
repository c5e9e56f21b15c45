/*
 * Paints grid cells with a text colour that stays readable on their background. DesenhaCelula
 * leaves the focused cell to the base class and paints the others itself, taking the pen colour
 * from CorLegivel, which changes a colour only when its contrast is too low.
 */
#include "editing/beneficiarios/GradeIsentos.h"

#include "shell/controles/CoresZelm.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr double ContrasteMinimo = 4.5;
constexpr int Margem = 2;

double luminancia(const QColor &cor)
{
    const auto canal = [](int valor) {
        const double c = valor / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(cor.red()) + 0.7152 * canal(cor.green()) + 0.0722 * canal(cor.blue());
}

// Runs from 1 for equal colours to 21 for black on white, (1 + 0.05) / (0 + 0.05); the order of
// the arguments does not matter.
double contraste(const QColor &a, const QColor &b)
{
    const double la = luminancia(a);
    const double lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Step 0 gives de and 255 gives para: from 0 to 200, step 51 gives 40.
QColor mistura(const QColor &de, const QColor &para, int passo)
{
    const auto canal = [passo](int a, int b) { return a + (b - a) * passo / 255; };
    return QColor(canal(de.red(), para.red()), canal(de.green(), para.green()),
                  canal(de.blue(), para.blue()));
}
} // namespace

// Takes the first step that reaches the minimum, so the result stays as close to the original
// colour as the contrast allows.
QColor TGradeIsentos::CorLegivel(const QColor &texto, const QColor &fundo)
{
    if (contraste(texto, fundo) >= ContrasteMinimo)
        return texto;
    // Towards the extreme that stands out more from the background.
    const QColor alvo =
        contraste(Qt::white, fundo) >= contraste(Qt::black, fundo) ? QColor(Qt::white) : QColor(Qt::black);
    for (int passo = 1; passo < 255; ++passo) {
        const QColor cor = mistura(texto, alvo, passo);
        if (contraste(cor, fundo) >= ContrasteMinimo)
            return cor;
    }
    return alvo;
}

void TGradeIsentos::DesenhaCelula(QPainter &pintor, int coluna, int linha, const QRect &retangulo,
                                  bool focada)
{
    if (focada) {
        TZelmGridIsentos::DesenhaCelula(pintor, coluna, linha, retangulo, focada);
        return;
    }
    const bool titulo = linha < FixedRows();
    const QColor fundo = titulo ? FundoTitulo : FundoCelula;
    pintor.fillRect(retangulo, fundo);
    QFont fonte = font();
    if (titulo) {
        // The titles take two lines in the header row's height.
        fonte = QFont(QStringLiteral("Arial"));
        fonte.setPointSize(8);
        fonte.setBold(true);
    }
    pintor.setFont(fonte);
    pintor.setPen(CorLegivel(palette().color(QPalette::Text), fundo));
    const QFontMetrics medidas(fonte);
    pintor.save();
    pintor.setClipRect(retangulo);
    int topo = retangulo.top() + Margem;
    // Trimming also removes a line feed left after the carriage return.
    for (const QString &texto : ObtemTextoCelula(coluna, linha).split(QChar(13))) {
        pintor.drawText(retangulo.left() + Margem, topo + medidas.ascent(), texto.trimmed());
        topo += medidas.height();
    }
    pintor.restore();
    pintor.setPen(CoresZelm::Moldura);
    pintor.setBrush(Qt::NoBrush);
    // drawRect with a thin pen reaches one pixel past the width and height, hence the reduction.
    pintor.drawRect(retangulo.adjusted(0, 0, -1, -1));
}
