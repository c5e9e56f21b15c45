/*
 * Paints a number as seven-segment digits. The setters store a value and ask for a repaint;
 * paintEvent then fills the background and draws either the text or the fixed error word. Digits
 * on both paths go through DesenhaSegmento, which takes a segment's shape from the table and its
 * horizontal place from X.
 */
#include "shell/calculo/CLEDLabel.h"

#include <QPainter>
#include <QPolygon>

#include <array>

namespace {
constexpr int LarguraCelula = 16;
constexpr int UltimaCelula = 12;
constexpr int SegmentoMeio = 6;
// Indexed by the digit itself; bit n of a code lights Segmentos[n], so both tables must keep the
// same order.
constexpr std::array<uint8_t, 10> CodigosDigitos = {63, 6, 91, 79, 102, 109, 125, 39, 127, 111};

using Pontos = std::array<QPoint, 4>;
// Corners in pixels from the cell's left edge. Entry 6 must stay the middle bar, because
// SegmentoMeio also draws the minus sign with it.
constexpr std::array<Pontos, 7> Segmentos = {{
    {QPoint(3, 1), QPoint(9, 1), QPoint(10, 2), QPoint(2, 2)},
    {QPoint(11, 3), QPoint(11, 11), QPoint(10, 11), QPoint(10, 3)},
    {QPoint(11, 14), QPoint(11, 23), QPoint(10, 23), QPoint(10, 14)},
    {QPoint(3, 25), QPoint(9, 25), QPoint(10, 24), QPoint(2, 24)},
    {QPoint(1, 14), QPoint(1, 23), QPoint(2, 23), QPoint(2, 14)},
    {QPoint(1, 3), QPoint(1, 11), QPoint(2, 11), QPoint(2, 3)},
    {QPoint(4, 12), QPoint(8, 12), QPoint(9, 13), QPoint(3, 13)},
}};
} // namespace

// Both colours are read from the palette once; while they are equal, unlit segments cannot be
// seen.
TCLEDLabel::TCLEDLabel(QWidget *parent)
    : QWidget(parent), m_offColor(palette().color(QPalette::Button)),
      m_backGroundColor(palette().color(QPalette::Button))
{
    resize(15, 34);
}

void TCLEDLabel::SetBorderGap(int valor)
{
    m_borderGap = valor;
    update();
}

void TCLEDLabel::SetOnColor(const QColor &cor)
{
    m_onColor = cor;
    update();
}

void TCLEDLabel::SetOffColor(const QColor &cor)
{
    m_offColor = cor;
    update();
}

void TCLEDLabel::SetBackGroundColor(const QColor &cor)
{
    m_backGroundColor = cor;
    update();
}

void TCLEDLabel::SetText(const QString &texto)
{
    m_text = texto;
    update();
}

void TCLEDLabel::SetErro(bool valor)
{
    // Clearing the flag asks for no repaint; the calculator calls SetText right after it, which
    // does.
    m_erro = valor;
    if (valor)
        update();
}

void TCLEDLabel::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), m_backGroundColor);
    if (m_erro)
        DesenhaErro(pintor);
    else
        DesenhaTexto(pintor);
}

void TCLEDLabel::DesenhaTexto(QPainter &pintor) const
{
    int celula = UltimaCelula;
    // Runs from the last character to the first. In "1,5" the 5 takes cell 12, the comma goes to
    // the edge of cell 11, and the 1 then fills cell 11. Digits beyond the thirteenth from the
    // right are not drawn.
    for (qsizetype i = m_text.size() - 1; i >= 0 && celula >= 0; --i) {
        const QChar c = m_text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            DesenhaDigito(pintor, celula, CodigosDigitos.at(c.unicode() - u'0'));
            --celula;
        } else if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            DesenhaSeparador(pintor, celula, c == QLatin1Char(','));
        } else if (c == QLatin1Char('-')) {
            DesenhaSegmento(pintor, celula, SegmentoMeio, m_onColor);
        }
    }
}

void TCLEDLabel::DesenhaErro(QPainter &pintor) const
{
    constexpr std::array<uint8_t, 4> Codigos = {121, 80, 80, 92};
    for (int i = 0; i < 4; ++i)
        DesenhaDigito(pintor, 9 + i, Codigos.at(static_cast<size_t>(i)));
}

void TCLEDLabel::DesenhaDigito(QPainter &pintor, int celula, uint8_t codigo) const
{
    for (int segmento = 0; segmento < 7; ++segmento)
        DesenhaSegmento(pintor, celula, segmento, (codigo >> segmento) & 1 ? m_onColor : m_offColor);
}

void TCLEDLabel::DesenhaSegmento(QPainter &pintor, int celula, int segmento, const QColor &cor) const
{
    QPolygon poligono;
    for (const QPoint &ponto : Segmentos.at(static_cast<size_t>(segmento)))
        poligono << QPoint(X(celula, ponto.x()), ponto.y());
    pintor.setPen(QPen(cor, 1));
    pintor.setBrush(cor);
    pintor.drawPolygon(poligono);
}

void TCLEDLabel::DesenhaSeparador(QPainter &pintor, int celula, bool virgula) const
{
    pintor.setPen(QPen(m_onColor, 1));
    pintor.setBrush(m_onColor);
    if (virgula) {
        pintor.drawPolygon(
            QPolygon({QPoint(X(celula, 14), 24), QPoint(X(celula, 14), 26), QPoint(X(celula, 13), 28),
                      QPoint(X(celula, 15), 26), QPoint(X(celula, 15), 24)}));
    } else {
        pintor.drawRect(QRect(QPoint(X(celula, 14), 23), QPoint(X(celula, 16), 26)));
    }
}

int TCLEDLabel::X(int celula, int dx) const
{
    // For example, cell 12 with dx 3 and a gap of 1 gives 16 * 12 + 1 + 3 = 196.
    return LarguraCelula * celula + m_borderGap + dx;
}
