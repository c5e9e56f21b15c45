/*
 * Draws the balloon in a window of its own. Ativa measures the text, gets place and direction from
 * PosicionaDica and sizes the window; paintEvent then draws from m_texto, m_direcao and the
 * window's size, reading colours, font and radius from the component at each painting. The sizes
 * here and in PosicionaDica must agree, or the pointer misses its place by the mouse.
 */
#include "shell/controles/NewHint.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {
bool ParaBaixo(THintDirection direcao)
{
    return direcao == hdDownRight || direcao == hdDownLeft;
}

// Every other pixel of the strips, inside the shape: a shadow that lets
// what lies beneath show through.
void Pontilha(QPainter &pintor, const QPainterPath &forma, const QList<QRect> &faixas)
{
    for (const QRect &faixa : faixas) {
        for (int y = faixa.top(); y <= faixa.bottom(); ++y) {
            for (int x = faixa.left(); x <= faixa.right(); ++x) {
                // The parity makes a chequerboard: (10, 23) sums 33 and stays clear, (11, 23) sums
                // 34 and is drawn if the pixel's centre lies inside the shape.
                if ((x + y) % 2 == 0 && forma.contains(QPointF(x + 0.5, y + 0.5)))
                    pintor.drawPoint(x, y);
            }
        }
    }
}

QPainterPath Triangulo(const QPointF &a, const QPointF &b, const QPointF &c)
{
    QPainterPath caminho;
    caminho.addPolygon(QPolygonF{a, b, c});
    caminho.closeSubpath();
    return caminho;
}
} // namespace

// Input passes through the window, so the control beneath keeps getting the mouse moves by which
// the component tells that it was left. The window has no parent; the component's unique_ptr owns
// it.
TNewHint::TNewHint(const TTorvinHint &componente)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                           Qt::WindowDoesNotAcceptFocus),
      m_componente(componente)
{
    setObjectName(QStringLiteral("TNewHint"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TNewHint::Ativa(const QPoint &mouse, const QString &texto, THintDirection direcao)
{
    hide();
    m_texto = texto;
    const QSize tamanhoTexto = QFontMetrics(m_componente.HintFont())
                                   .boundingRect(QRect(0, 0, 250, 100000), Qt::TextWordWrap, texto)
                                   .size();
    const QScreen *tela = QGuiApplication::screenAt(mouse);
    if (tela == nullptr)
        tela = QGuiApplication::primaryScreen();
    const TPosicaoDica posicao = PosicionaDica(mouse, tamanhoTexto, direcao, tela->geometry());
    m_direcao = posicao.direcao;
    // Uses the direction PosicionaDica settled on, which may differ from the one asked for. A 100
    // x 13 text gives 122 x 33 above the mouse and 122 x 42 below it; the width is 6 more than the
    // w counted there, room for the shadow at the right.
    const int altura = tamanhoTexto.height() + 20 + (ParaBaixo(m_direcao) ? 9 : 0);
    setGeometry(QRect(posicao.posicao, QSize(tamanhoTexto.width() + 22, altura)));
    show();
    raise();
    update();
}

void TNewHint::paintEvent(QPaintEvent *)
{
    const int W = width();
    const int H = height();
    const qreal raio = m_componente.HintRadius() / 2.0;
    const bool baixo = ParaBaixo(m_direcao);
    QPainter pintor(this);

    pintor.setPen(m_componente.HintShadowColor());
    QPainterPath sombra;
    if (baixo) {
        sombra.addRoundedRect(QRectF(10, 23, W - 10, H - 25), raio - 0.5, raio - 0.5);
        Pontilha(pintor, sombra,
                 {QRect(QPoint(W - 14, 23), QPoint(W, H - 8)), QRect(QPoint(10, H - 8), QPoint(W, H - 2))});
    } else {
        sombra.addRoundedRect(QRectF(10, 8, W - 10, H - 16), raio - 0.5, raio - 0.5);
        Pontilha(pintor, sombra,
                 {QRect(QPoint(W - 14, 8), QPoint(W, H - 14)), QRect(QPoint(10, H - 14), QPoint(W, H - 9))});
        const QPainterPath ponta =
            m_direcao == hdUpRight
                ? Triangulo({12, H - 15.0}, {25, H - 15.0}, {12, H + 0.0})
                : Triangulo({W - 33.0, H - 15.0}, {W - 11.0, H - 15.0}, {W - 6.0, H + 0.0});
        Pontilha(pintor, ponta, {QRect(0, H - 15, W, 15)});
    }

    const QColor cor = m_componente.HintColor();
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::black);
    pintor.setBrush(cor);
    // Leaves 15 rows for the pointer, at the top when the balloon hangs below the mouse and at the
    // bottom otherwise. The half pixels put the thin outline on whole pixels.
    const QRectF caixa = baixo ? QRectF(0.5, 15.5, W - 7, H - 24) : QRectF(0.5, 0.5, W - 7, H - 15);
    pintor.drawRoundedRect(caixa, raio, raio);

    // The pointer opens the box's outline towards the mouse.
    QPointF a;
    QPointF b;
    QPointF ponta;
    switch (m_direcao) {
    case hdUpRight:
        a = {10, H - 15.0}, b = {20, H - 15.0}, ponta = {0, H + 0.0};
        break;
    case hdUpLeft:
        a = {W - 26.0, H - 15.0}, b = {W - 16.0, H - 15.0}, ponta = {W - 6.0, H + 0.0};
        break;
    case hdDownRight:
        a = {10, 15}, b = {20, 15}, ponta = {0, 0};
        break;
    case hdDownLeft:
        a = {W - 26.0, 15}, b = {W - 16.0, 15}, ponta = {W - 6.0, 0};
        break;
    }
    const qreal meio = baixo ? 0.5 : -0.5;
    // The order matters: the pointer is filled without an edge, a line in the box's colour then
    // covers the outline between a and b, and the black sides come last so that nothing paints
    // over them.
    pintor.setPen(Qt::NoPen);
    pintor.drawPath(Triangulo(a + QPointF(0, meio), b + QPointF(0, meio), ponta));
    pintor.setPen(QPen(cor, 2));
    pintor.drawLine(a + QPointF(1, meio), b + QPointF(-1, meio));
    pintor.setPen(Qt::black);
    pintor.drawLine(a, ponta);
    pintor.drawLine(b, ponta);

    pintor.setFont(m_componente.HintFont());
    pintor.setPen(m_componente.HintFontColor());
    // The room left is W - 16, which is 6 more than the width Ativa measured, and the top margin
    // of 18 clears a pointer above the box.
    pintor.drawText(rect().adjusted(8, baixo ? 18 : 3, -8, 0), Qt::TextWordWrap, m_texto);
}
