#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

class TNewHint;

// Where the balloon stands relative to the mouse.
enum THintDirection : uint8_t { hdUpRight, hdUpLeft, hdDownRight, hdDownLeft };

struct TPosicaoDica
{
    QPoint posicao;
    THintDirection direcao;
};

// Where a balloon whose text takes tamanhoTexto opens for the mouse at
// ponto: the direction asked for, or the next one that fits on the screen.
// When none fits, the last one tried, kept inside the screen.
TPosicaoDica PosicionaDica(const QPoint &ponto, const QSize &tamanhoTexto, THintDirection direcao,
                           const QRect &tela);

// A control whose hint depends on the point under the mouse, such as a
// grid's cell. It may change the text, refuse the hint, and narrow the area
// (its own coordinates) in which the hint stays up.
class IDicaPorPonto
{
public:
    virtual void MostraDicaCelula(const QPoint &ponto, QString &texto, bool &podeMostrar, QRect &area) = 0;

protected:
    ~IDicaPorPonto() = default;
};

// The application's one hint component: while active, every tooltip of the
// program is shown as a balloon; while not, the plain tooltip is used.
// Either way controls that give hints by point are asked for theirs.
class TTorvinHint : public QObject
{
    Q_OBJECT

public:
    using SelecionaDirecao = std::function<void(QWidget *controle, THintDirection &direcao)>;

    // The wait before a hint shown soon after another one was left.
    static constexpr int PausaCurta = 250;

    explicit TTorvinHint(QObject *parent = nullptr);
    ~TTorvinHint() override;

    QString About() const { return m_about; }
    // Any text stores "Hint".
    void SetAbout(const QString &texto);

    THintDirection HintDirection() const { return m_direcao; }
    void SetHintDirection(THintDirection direcao) { m_direcao = direcao; }
    QColor HintColor() const { return m_cor; }
    void SetHintColor(const QColor &cor) { m_cor = cor; }
    QColor HintShadowColor() const { return m_corSombra; }
    void SetHintShadowColor(const QColor &cor) { m_corSombra = cor; }
    int HintRadius() const { return m_raio; }
    void SetHintRadius(int raio) { m_raio = raio; }
    int HintWidth() const { return m_largura; }
    // At most 300.
    void SetHintWidth(int largura);
    bool HintActive() const { return m_ativo; }
    void SetHintActive(bool ativo);
    QFont HintFont() const { return m_fonte; }
    QColor HintFontColor() const { return m_corFonte; }
    void SetHintFont(const QFont &fonte, const QColor &cor = Qt::black);
    int HintPauseTime() const { return m_pausa; }
    void SetHintPauseTime(int milissegundos) { m_pausa = milissegundos; }
    // Asked before each balloon, to change its direction for that control.
    void SetOnSelectHintDirection(SelecionaDirecao selecionaDirecao)
    {
        m_selecionaDirecao = std::move(selecionaDirecao);
    }

    // The balloon window, shown or not.
    const TNewHint &Balao() const { return *m_balao; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool PedeDica(QWidget *controle, const QPoint &ponto, const QPoint &global);
    void MostraPendente();
    void Esconde();
    // The mouse left the control of the balloon on display.
    void Deixa();
    void AplicaClasse();

    std::unique_ptr<TNewHint> m_balao;
    QTimer m_espera;
    QTimer m_visivel;
    QPointer<QWidget> m_controle;
    QRect m_area;
    QPoint m_global;
    QString m_texto;
    QString m_about;
    // Since the last balloon was left for another control.
    QElapsedTimer m_deixada;
    SelecionaDirecao m_selecionaDirecao;
    QFont m_fonte;
    QColor m_corFonte = Qt::black;
    QColor m_cor = QColor(255, 255, 0);
    QColor m_corSombra = QColor(128, 0, 128);
    THintDirection m_direcao = hdUpRight;
    int m_raio = 18;
    int m_largura = 350;
    int m_pausa = 1000;
    bool m_ativo = false;
};
