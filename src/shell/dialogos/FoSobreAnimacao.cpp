/*
 * Plays an endless picture show inside one widget, one step per call of Passo. A lettered picture
 * fades in from white, its strokes break into particles that fly together into a second picture,
 * that picture waves, and finally it dissolves to white before Reinicia starts over. m_imagem is
 * the frame that paintEvent shows, m_fundo the background a frame is built from, and m_alvo the
 * picture that fading moves towards. The phase flags choose the branch in Passo. The widget has no
 * timer, so its owner must call Passo regularly.
 */
#include "shell/dialogos/FoSobreAnimacao.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace {
constexpr QRgb Marinho = qRgb(0, 0, 128);
constexpr QRgb VerdeClaro = qRgb(192, 255, 192);
constexpr QRgb AmareloClaro = qRgb(255, 255, 192);
constexpr int TicksPausa = 100;
constexpr double Proximidade = 0.1;
constexpr double FrequenciaOnda = 0.04;

// A channel moves toward its target in small, colour-dependent steps, so the
// dark parts of the target show first.
int aproximaCanal(int atual, int alvo)
{
    // Towards 0 the step is 0 ^ 7 = 7, towards 160 it is 5 ^ 7 = 2, and from 224 up it is 0. A
    // channel within 15 of its target, or below it, jumps there at once.
    return atual > alvo + 15 ? atual - ((alvo >> 5) ^ 7) : alvo;
}

// Marks the pixels that MoveParticulas leaves out, so the white surround of a figure is not drawn
// over the background.
bool quaseBranco(QRgb cor)
{
    return qRed(cor) >= 240 && qGreen(cor) >= 240 && qBlue(cor) >= 240;
}

int deslocamentoCentro(int caixa, int figura)
{
    return (caixa - figura) / 2;
}
} // namespace

// Cuts the second picture into particles and gives each a random start among the lettered
// picture's blocks that contain a navy pixel. Reinicia comes last because it copies every inicio
// into atual.
TAnimacaoSobre::TAnimacaoSobre(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PaintBox1"));
    setFixedSize(Largura, Altura);
    setCursor(Qt::CrossCursor);

    m_particulas = Amostra(ImgBrasil());
    std::vector<QPointF> pousos;
    for (const TParticula &p : Amostra(ImgQVH())) {
        if (std::find(p.cores.begin(), p.cores.end(), Marinho) != p.cores.end())
            pousos.push_back(p.alvo);
    }
    auto *sorteio = QRandomGenerator::global();
    for (TParticula &p : m_particulas) {
        // Without a landing place a particle simply starts where it belongs.
        p.inicio = pousos.empty() ? p.alvo : pousos[sorteio->bounded(static_cast<quint32>(pousos.size()))];
        // The count of steps is at least 50, so the division is defined, and starts far from the
        // middle row take longer. It is also a whole number, since doubling removes the half that
        // an odd Altura gives; whole steps therefore end on the target, apart from rounding.
        const double passos = sorteio->bounded(200) + 2 * std::abs(p.inicio.y() - Altura / 2.0) + 50;
        p.passo = (p.inicio - p.alvo) / passos;
    }
    m_imagem = QImage(Largura, Altura, QImage::Format_RGB32);
    m_fundo = m_imagem;
    m_alvo = m_imagem;
    Reinicia();
}

// Splits a figure into blocks of 2 by 2 pixels, placed as if the figure were centred in the
// widget. A last odd column or row is left out. The order of cores must match Cantos in
// MoveParticulas.
std::vector<TAnimacaoSobre::TParticula> TAnimacaoSobre::Amostra(const QImage &figura)
{
    const int dx = deslocamentoCentro(Largura, figura.width());
    const int dy = deslocamentoCentro(Altura, figura.height());
    std::vector<TParticula> particulas;
    for (int x = 0; x + 1 < figura.width(); x += 2) {
        for (int y = 0; y + 1 < figura.height(); y += 2) {
            TParticula p;
            p.alvo = QPointF(x + dx, y + dy);
            p.cores = {figura.pixel(x, y), figura.pixel(x + 1, y), figura.pixel(x, y + 1),
                       figura.pixel(x + 1, y + 1)};
            particulas.push_back(p);
        }
    }
    return particulas;
}

void TAnimacaoSobre::Reinicia()
{
    m_esmaecendo = true;
    m_ondulando = true;
    m_movendo = false;
    m_dissolvendo = false;
    m_fase = 2.4;
    m_amplitude = 1.0;
    m_contador = 0;
    for (TParticula &p : m_particulas)
        p.atual = p.inicio;
    // AproximaFundo and Dissolve read image rows as QRgb, so m_alvo has to stay in a 32-bit format
    // and at the widget's size.
    m_alvo = ImgQVH().convertToFormat(QImage::Format_RGB32);
    m_fundo.fill(Qt::white);
}

// Tests in the same order as Passo. The pause goes first because the flags already name the phase
// after it, and m_ondulando is set from Reinicia onwards, so it counts only once fading and moving
// are over.
TAnimacaoSobre::Fase TAnimacaoSobre::FaseAtual() const
{
    if (m_pausa > 0)
        return Fase::Pausa;
    if (m_esmaecendo)
        return Fase::Esmaecimento;
    if (m_movendo)
        return Fase::Particulas;
    if (m_ondulando)
        return Fase::Onda;
    return Fase::Dissolucao;
}

void TAnimacaoSobre::AproximaFundo()
{
    for (int y = 0; y < Altura; ++y) {
        auto *linha = reinterpret_cast<QRgb *>(m_fundo.scanLine(y));
        const auto *alvo = reinterpret_cast<const QRgb *>(m_alvo.constScanLine(y));
        for (int x = 0; x < Largura; ++x) {
            linha[x] = qRgb(aproximaCanal(qRed(linha[x]), qRed(alvo[x])),
                            aproximaCanal(qGreen(linha[x]), qGreen(alvo[x])),
                            aproximaCanal(qBlue(linha[x]), qBlue(alvo[x])));
        }
    }
}

// Advances the show by one tick. The counter slows some phases: fading acts on every 4th tick and
// dissolving on every 5th, while particles and wave move on each one.
void TAnimacaoSobre::Passo()
{
    ++m_contador;
    if (m_pausa > 0) {
        --m_pausa;
        return;
    }
    if (m_esmaecendo) {
        if (m_contador % 4 != 0)
            return;
        AproximaFundo();
        m_imagem = m_fundo;
        // The corner's red falls from 255 towards 160 by 2 per fade step, so it reaches 191 after
        // 32 steps, or 128 ticks, and ends the fade.
        if (qRed(m_imagem.pixel(0, 0)) <= 192) {
            m_esmaecendo = false;
            m_movendo = true;
            m_pausa = TicksPausa;
            QPainter pintor(&m_imagem);
            pintor.setPen(Qt::NoPen);
            pintor.setBrush(QColor(VerdeClaro));
            pintor.drawPolygon(QPolygon({QPoint(0, 0), QPoint(163, 0), QPoint(0, 129)}));
            pintor.setBrush(QColor(AmareloClaro));
            pintor.drawPolygon(QPolygon({QPoint(1, 129), QPoint(58, 129), QPoint(163, 40), QPoint(163, 1)}));
            pintor.end();
            // The painted shapes become the particles' background. m_alvo turns light green at the
            // same time, so the yellow band slowly fades to green while the particles fly.
            m_fundo = m_imagem;
            QPainter alvo(&m_alvo);
            alvo.fillRect(QRect(QPoint(0, 0), QPoint(161, 127)), QColor(VerdeClaro));
        }
        update();
        return;
    }
    if (m_movendo) {
        // Starting each frame from the background wipes the particles' previous positions, so they
        // leave no trail.
        m_imagem = m_fundo;
        m_movendo = MoveParticulas();
        update();
        m_passoAmplitude = 0.03;
        if (m_contador % 4 == 0)
            AproximaFundo();
        // The wave moves the picture as the particles left it.
        if (!m_movendo)
            m_fundo = m_imagem;
        return;
    }
    if (m_ondulando) {
        DesenhaOnda();
        return;
    }
    if (m_contador % 5 == 0)
        Dissolve();
}

// Draws every particle on m_imagem, then moves it, each axis on its own until it is within
// Proximidade of the target. It returns false only when nothing moved, so the last frame drawn
// shows all particles in place.
bool TAnimacaoSobre::MoveParticulas()
{
    static constexpr QPoint Cantos[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    bool moveu = false;
    for (TParticula &p : m_particulas) {
        const QPoint origem(qRound(p.atual.x()), qRound(p.atual.y()));
        for (int i = 0; i < 4; ++i) {
            const QPoint ponto = origem + Cantos[i];
            if (!quaseBranco(p.cores[static_cast<size_t>(i)]) && m_imagem.rect().contains(ponto))
                m_imagem.setPixel(ponto, p.cores[static_cast<size_t>(i)]);
        }
        if (std::abs(p.atual.x() - p.alvo.x()) >= Proximidade) {
            p.atual.rx() -= p.passo.x();
            moveu = true;
        }
        if (std::abs(p.atual.y() - p.alvo.y()) >= Proximidade) {
            p.atual.ry() -= p.passo.y();
            moveu = true;
        }
    }
    return moveu;
}

// Shifts each column of m_fundo up or down along a sine and fills the uncovered rows with white.
// Subtracting referencia holds the column at meio still; as the figure is as wide as the widget,
// that is column 0.
void TAnimacaoSobre::DesenhaOnda()
{
    const double meio = deslocamentoCentro(Largura, ImgBrasil().width());
    const int referencia = qRound(m_amplitude * std::sin(m_fase + FrequenciaOnda * meio));
    m_imagem.fill(Qt::white);
    for (int x = 0; x < Largura; ++x) {
        const int desloca = qRound(m_amplitude * std::sin(m_fase + FrequenciaOnda * x)) - referencia;
        for (int y = 0; y < Altura; ++y) {
            const int origem = y - desloca;
            if (origem >= 0 && origem < Altura)
                m_imagem.setPixel(x, y, m_fundo.pixel(x, origem));
        }
    }
    update();
    m_fase += 0.07;
    // The swing grows from 1 by 0.03 per tick until it passes 7, then shrinks until it drops below
    // 0, about 200 ticks up and 234 down.
    m_amplitude += m_passoAmplitude;
    if (m_amplitude > 7)
        m_passoAmplitude = -m_passoAmplitude;
    if (m_amplitude < 0) {
        m_ondulando = false;
        // With a black target every channel gains (255 - 0) >> 5 = 7 per call of Dissolve.
        m_alvo.fill(Qt::black);
        m_dissolvendo = true;
    }
}

// Brightens m_imagem in place. A channel at 0 reaches 245 after 35 calls and 255 on the 36th;
// values from 240 jump to 255, so adding 7 cannot overflow.
void TAnimacaoSobre::Dissolve()
{
    const auto clareia = [](int canal, int alvo) { return canal < 240 ? canal + ((255 - alvo) >> 5) : 255; };
    for (int y = 0; y < Altura; ++y) {
        auto *linha = reinterpret_cast<QRgb *>(m_imagem.scanLine(y));
        const auto *alvo = reinterpret_cast<const QRgb *>(m_alvo.constScanLine(y));
        for (int x = 0; x < Largura; ++x) {
            linha[x] =
                qRgb(clareia(qRed(linha[x]), qRed(alvo[x])), clareia(qGreen(linha[x]), qGreen(alvo[x])),
                     clareia(qBlue(linha[x]), qBlue(alvo[x])));
        }
    }
    update();
    // This pixel lies in the green field, whose red is 0 and so takes longest to whiten; once it
    // is white, the whole picture is.
    if (m_imagem.pixel(20, 40) == qRgb(255, 255, 255)) {
        m_contador = -1;
        Reinicia();
    }
}

void TAnimacaoSobre::paintEvent(QPaintEvent *)
{
    QPainter(this).drawImage(0, 0, m_imagem);
}

void TAnimacaoSobre::mouseReleaseEvent(QMouseEvent *evento)
{
    if (evento->button() == Qt::LeftButton)
        emit Clicado();
}

QImage TAnimacaoSobre::ImgBrasil()
{
    // A green field with a yellow lozenge and a blue globe.
    QImage figura(Largura, Altura, QImage::Format_RGB32);
    figura.fill(Qt::white);
    QPainter pintor(&figura);
    pintor.setRenderHint(QPainter::Antialiasing, false);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor(0, 151, 57));
    pintor.drawRect(12, 20, 140, 90);
    pintor.setBrush(QColor(254, 221, 0));
    pintor.drawPolygon(QPolygon({QPoint(82, 28), QPoint(142, 65), QPoint(82, 102), QPoint(22, 65)}));
    pintor.setBrush(QColor(1, 33, 105));
    pintor.drawEllipse(QPoint(82, 65), 22, 22);
    // The band is white, so its particles are skipped and the background shows through it during
    // the show.
    pintor.setPen(QPen(Qt::white, 3));
    pintor.setBrush(Qt::NoBrush);
    QPainterPath faixa;
    faixa.moveTo(61, 60);
    faixa.quadTo(82, 54, 103, 70);
    pintor.drawPath(faixa);
    return figura;
}

QImage TAnimacaoSobre::ImgQVH()
{
    // The agency's letters in navy on a pale blue field; the navy strokes are
    // where the other picture's particles start from.
    QImage figura(Largura, Altura, QImage::Format_RGB32);
    // The red must stay at or below 192, or the fade in Passo would never reach its end.
    figura.fill(QColor(160, 190, 215));
    QPainter pintor(&figura);
    // Smoothing is off because the constructor looks for the exact navy value; blended edge pixels
    // would not match.
    pintor.setRenderHint(QPainter::Antialiasing, false);
    pintor.setRenderHint(QPainter::TextAntialiasing, false);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(58);
    fonte.setBold(true);
    fonte.setStyleStrategy(QFont::NoAntialias);
    pintor.setFont(fonte);
    pintor.setPen(QColor(Marinho));
    pintor.drawText(figura.rect(), Qt::AlignCenter, QStringLiteral("QVT"));
    return figura;
}
