/*
 * Answers the application's tooltip requests with a balloon, or with Qt's own tooltip while the
 * component is inactive. eventFilter hands a request to PedeDica, which settles text and area and
 * then either waits on m_espera or goes straight to MostraPendente, where the balloon opens; the
 * balloon asks PosicionaDica for its place. Taking a hint down goes through Esconde, so the
 * timers, m_controle and the balloon change together, and m_deixada tells whether the next hint
 * comes after the short pause.
 */
#include "shell/controles/Hint.h"

#include "shell/controles/NewHint.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <array>

namespace {
// How long a balloon stays up when nothing else takes it away.
constexpr int TempoVisivel = 10000;
// How long after a balloon was left the next one comes after the short
// pause.
constexpr int TempoPausaCurta = 2500;

bool ParaBaixo(THintDirection direcao)
{
    return direcao == hdDownRight || direcao == hdDownLeft;
}

THintDirection OutroLado(THintDirection direcao)
{
    // Bit 0 of the enum is the side and bit 1 the height, so its order must stay: hdUpRight (0) ^
    // 1 gives hdUpLeft (1), and ^ 2 in OutraAltura gives hdDownRight (2).
    return static_cast<THintDirection>(direcao ^ 1u);
}

THintDirection OutraAltura(THintDirection direcao)
{
    return static_cast<THintDirection>(direcao ^ 2u);
}
} // namespace

// Each pass tries one direction, checks the side before the height and switches the one that
// overflows; tentadas ends the loop when a direction would come up again. On a 1000 x 800 screen
// at (0, 0), with the mouse at (950, 100), a 100 x 20 text and hdUpRight, w is 116 and h 40: 950 +
// 116 passes 1000, so hdUpLeft is tried and fits at (840, 50).
TPosicaoDica PosicionaDica(const QPoint &ponto, const QSize &tamanhoTexto, THintDirection direcao,
                           const QRect &tela)
{
    const int direita = tela.x() + tela.width();
    const int fundo = tela.y() + tela.height();
    std::array<bool, 4> tentadas{};
    for (;;) {
        tentadas.at(direcao) = true;
        const int w = tamanhoTexto.width() + 16;
        const int h = tamanhoTexto.height() + (ParaBaixo(direcao) ? 29 : 20);
        const bool aDireita = direcao == hdUpRight || direcao == hdDownRight;
        const int x = aDireita ? ponto.x() : ponto.x() - w + 6;
        const int y = ParaBaixo(direcao) ? ponto.y() + 30 : ponto.y() - 10 - h;
        THintDirection outra = direcao;
        if (aDireita ? x + w > direita : x < tela.x())
            outra = OutroLado(direcao);
        else if (ParaBaixo(direcao) ? y + h > fundo : y < tela.y())
            outra = OutraAltura(direcao);
        if (outra == direcao)
            return {{x, y}, direcao};
        if (tentadas.at(outra)) {
            // Fits nowhere: keep the last direction tried, inside the screen.
            const int xDentro = std::max(tela.x(), std::min(x, direita - w));
            // With std::max outermost, a balloon taller than the screen keeps its top in view;
            // xDentro favours the left edge likewise.
            const int yDentro = std::max(tela.y(), std::min(y, fundo - h));
            return {{xDentro, yDentro}, direcao};
        }
        direcao = outra;
    }
}

TTorvinHint::TTorvinHint(QObject *parent) : QObject(parent), m_balao(std::make_unique<TNewHint>(*this))
{
    m_fonte = QFont(QStringLiteral("Arial"), 8);
    m_fonte.setItalic(true);
    m_espera.setSingleShot(true);
    m_visivel.setSingleShot(true);
    m_visivel.setInterval(TempoVisivel);
    connect(&m_espera, &QTimer::timeout, this, &TTorvinHint::MostraPendente);
    connect(&m_visivel, &QTimer::timeout, this, &TTorvinHint::Esconde);
    qApp->installEventFilter(this);
}

TTorvinHint::~TTorvinHint()
{
    qApp->removeEventFilter(this);
}

void TTorvinHint::SetAbout(const QString &texto)
{
    m_about = texto.isEmpty() ? QString() : QStringLiteral("Hint");
}

void TTorvinHint::SetHintWidth(int largura)
{
    m_largura = std::min(largura, 300);
}

void TTorvinHint::SetHintActive(bool ativo)
{
    if (ativo == m_ativo)
        return;
    m_ativo = ativo;
    AplicaClasse();
}

void TTorvinHint::SetHintFont(const QFont &fonte, const QColor &cor)
{
    m_fonte = fonte;
    m_corFonte = cor;
    AplicaClasse();
}

void TTorvinHint::AplicaClasse()
{
    Esconde();
    if (!m_ativo)
        QToolTip::setFont(m_fonte);
}

bool TTorvinHint::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::ToolTip:
        if (auto *controle = qobject_cast<QWidget *>(objeto)) {
            const auto *ajuda = static_cast<QHelpEvent *>(evento);
            return PedeDica(controle, ajuda->pos(), ajuda->globalPos());
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        // The event still goes on to its control. Esconde also invalidates m_deixada, so the hint
        // after a click or a key waits the full pause.
        Esconde();
        break;
    case QEvent::Leave:
        if (objeto == m_controle)
            Deixa();
        break;
    case QEvent::MouseMove:
        if (objeto == m_controle &&
            !m_area.contains(static_cast<QMouseEvent *>(evento)->position().toPoint()))
            Deixa();
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

bool TTorvinHint::PedeDica(QWidget *controle, const QPoint &ponto, const QPoint &global)
{
    // A grid's hint comes to its viewport first; the grid answers for it.
    QWidget *dono = controle;
    auto *porPonto = dynamic_cast<IDicaPorPonto *>(controle);
    if (porPonto == nullptr && controle->parentWidget() != nullptr) {
        porPonto = dynamic_cast<IDicaPorPonto *>(controle->parentWidget());
        if (porPonto != nullptr)
            dono = controle->parentWidget();
    }
    QString texto = dono->toolTip();
    if (porPonto == nullptr && (texto.isEmpty() || !m_ativo))
        return false; // the parent's hint, or the plain tooltip
    bool podeMostrar = true;
    QRect area = dono->rect();
    if (porPonto != nullptr)
        porPonto->MostraDicaCelula(controle->mapTo(dono, ponto), texto, podeMostrar, area);
    // Returning true keeps the request from going on to the parent, whose hint would otherwise
    // take the place of the refused one.
    if (!podeMostrar || texto.isEmpty()) {
        Esconde();
        return true;
    }
    if (!m_ativo) {
        QToolTip::showText(global, texto, dono, area);
        return true;
    }
    // Moving on from one balloon to the next takes the short pause.
    const bool seguida =
        m_balao->isVisible() || (m_deixada.isValid() && m_deixada.elapsed() < TempoPausaCurta);
    // This comes after seguida is worked out, because Esconde hides the balloon and invalidates
    // m_deixada, which seguida reads, and before m_controle is set, because Esconde clears it.
    Esconde();
    m_controle = dono;
    m_area = area;
    m_global = global;
    m_texto = texto;
    // The platform has already waited its own pause before asking.
    const int pausa = seguida ? PausaCurta : m_pausa;
    const int jaEsperado = dono->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, dono);
    // With the default pause of 1000 and a style that waits 700, m_espera runs 300 ms more; the
    // short pause of 250 is already over and the balloon opens at once.
    if (pausa > jaEsperado)
        m_espera.start(pausa - jaEsperado);
    else
        MostraPendente();
    return true;
}

void TTorvinHint::MostraPendente()
{
    // The control may have been destroyed while m_espera ran, which leaves the QPointer null.
    if (m_controle == nullptr)
        return;
    THintDirection direcao = m_direcao;
    if (m_selecionaDirecao)
        m_selecionaDirecao(m_controle, direcao);
    m_balao->Ativa(m_global, m_texto, direcao);
    m_visivel.start();
}

void TTorvinHint::Deixa()
{
    // Visibility is read before Esconde hides the balloon, and m_deixada starts after it, since
    // Esconde invalidates it. A hint left while still waiting earns no short pause.
    const bool visivel = m_balao->isVisible();
    Esconde();
    if (visivel)
        m_deixada.start();
}

void TTorvinHint::Esconde()
{
    m_deixada.invalidate();
    m_espera.stop();
    m_visivel.stop();
    m_controle = nullptr;
    m_balao->hide();
}
