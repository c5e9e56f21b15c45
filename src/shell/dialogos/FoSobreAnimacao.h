#pragma once

#include <QImage>
#include <QPointF>
#include <QRgb>
#include <QWidget>

#include <array>
#include <vector>

// The about box's picture show: the particles of one picture fly in from the
// dark places of the other, the result waves and dissolves, and the loop
// starts over. One call of Passo is one tick of its 30-ms timer.
class TAnimacaoSobre : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Largura = 164;
    static constexpr int Altura = 130;
    enum class Fase { Pausa, Esmaecimento, Particulas, Onda, Dissolucao };

    explicit TAnimacaoSobre(QWidget *parent = nullptr);

    void Reinicia();
    void Passo();
    Fase FaseAtual() const;
    const QImage &Imagem() const { return m_imagem; }
    int Contador() const { return m_contador; }

    // The two pictures the show is made of, drawn by the program itself.
    static QImage ImgBrasil();
    static QImage ImgQVH();

signals:
    void Clicado();

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;

private:
    struct TParticula
    {
        QPointF atual;
        QPointF inicio;
        QPointF alvo;
        QPointF passo;
        std::array<QRgb, 4> cores{};
    };

    static std::vector<TParticula> Amostra(const QImage &figura);
    void AproximaFundo();
    bool MoveParticulas();
    void DesenhaOnda();
    void Dissolve();

    std::vector<TParticula> m_particulas;
    QImage m_imagem;
    QImage m_fundo;
    QImage m_alvo;
    bool m_esmaecendo = true;
    bool m_ondulando = true;
    bool m_movendo = false;
    bool m_dissolvendo = false;
    int m_contador = 0;
    int m_pausa = 0;
    double m_fase = 2.4;
    double m_amplitude = 1.0;
    double m_passoAmplitude = 0.0;
};
