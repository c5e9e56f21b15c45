/*
 * Runs the verification of the open declaration in a window of its own and lets it be closed while
 * a run is going on. IniciaVerificacao starts the first timer, whose tick runs the check with the
 * main window disabled. Closing asks the run to stop; if it is not over yet, the close is refused
 * and the second timer calls close() again once it is. ExecutaPendencias keeps to one window at a
 * time through the pointer in instancia().
 */
#include "editing/FoPendencias.h"

#include "domain/declaracao/Zelm.h"
#include "editing/FrZelmVerifica.h"
#include "shell/principal/FoPrincipal.h"
#include "shell/principal/Porteiro.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int IntervaloMs = 100;
constexpr int DistanciaBase = 12;

// Becomes null by itself when the window is destroyed, for instance with its owner, so no caller
// meets a dangling pointer.
QPointer<TFoPendencias> &instancia()
{
    static QPointer<TFoPendencias> janela;
    return janela;
}

// Re-enables the main window however the check ends.
class TDesabilitaPrincipal
{
public:
    explicit TDesabilitaPrincipal(QWidget *principal) : m_principal(principal)
    {
        if (m_principal)
            m_principal->setEnabled(false);
    }
    ~TDesabilitaPrincipal()
    {
        if (m_principal)
            m_principal->setEnabled(true);
    }
    TDesabilitaPrincipal(const TDesabilitaPrincipal &) = delete;
    TDesabilitaPrincipal &operator=(const TDesabilitaPrincipal &) = delete;

private:
    // The main window may go away during the check; the destructor then finds null and does
    // nothing.
    QPointer<QWidget> m_principal;
};
} // namespace

TFoPendencias::TFoPendencias(QWidget *dono, TZelm &declaracao)
    : QWidget(dono, Qt::Window | Qt::WindowStaysOnTopHint), m_declaracao(declaracao),
      m_frZelmVerifica(new TFrZelmVerifica(this)), m_timer1(new QTimer(this)), m_timer2(new QTimer(this))
{
    setObjectName(NomesJanelas::FoPendencias);
    setWindowTitle(QStringLiteral("Verificação de pendências"));
    resize(610, 500);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frZelmVerifica);
    m_timer1->setInterval(IntervaloMs);
    m_timer2->setInterval(IntervaloMs);
    connect(m_timer1, &QTimer::timeout, this, &TFoPendencias::Timer1Timer);
    connect(m_timer2, &QTimer::timeout, this, &TFoPendencias::Timer2Timer);
    // The window sees its keys before its controls do.
    qApp->installEventFilter(this);
}

TFoPendencias::~TFoPendencias()
{
    qApp->removeEventFilter(this);
}

TFoPendencias *TFoPendencias::Instancia()
{
    return instancia().data();
}

bool TFoPendencias::Ocupada() const
{
    return m_verificando || m_timer1->isActive();
}

void TFoPendencias::IniciaVerificacao()
{
    m_timer1->start();
}

void TFoPendencias::Timer1Timer()
{
    // The timer repeats, so it is stopped at once: one start gives one run.
    m_timer1->stop();
    if (m_verificando)
        return;
    m_frZelmVerifica->SetDeclaracoes({TFrZelmVerifica::EntradaDeclaracao(
        m_declaracao.GetAnoCalendario(), m_declaracao.GetContribuinte().GetBase())});
    m_verificando = true;
    const TDesabilitaPrincipal desabilita(parentWidget());
    // Lowers the flag on each way out, an exception included. Declared after desabilita, it is
    // destroyed first, so the flag is down before the main window is enabled again.
    struct TFim
    {
        bool &verificando;
        ~TFim() { verificando = false; }
    } fim{m_verificando};
    int32_t verificados = 0;
    m_frZelmVerifica->ExecutaVerificacao(verificados);
}

void TFoPendencias::Timer2Timer()
{
    // The timer is left running while the check is not over, so the close is tried again every 100
    // ms.
    if (!m_frZelmVerifica->Concluida() || m_verificando)
        return;
    m_timer2->stop();
    close();
}

void TFoPendencias::closeEvent(QCloseEvent *evento)
{
    // Set before the test below, so that a run under way learns of it even though this close is
    // refused.
    m_frZelmVerifica->SetInterrompida(true);
    m_timer1->stop();
    if (m_verificando || !m_frZelmVerifica->Concluida()) {
        // The run stops at its next test; the window closes after it.
        evento->ignore();
        m_timer2->start();
        return;
    }
    m_frZelmVerifica->Finaliza();
    evento->accept();
    // Cleared now, as the deletion waits for the event loop: a command given in between makes a
    // new window.
    instancia().clear();
    deleteLater();
}

void TFoPendencias::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    const QWidget *dono = parentWidget();
    // At 120 dpi the scale is 1.25, which makes the distance from the owner's bottom edge 15
    // pixels.
    const double escala = logicalDpiY() / 96.0;
    if (dono != nullptr) {
        const QRect area = dono->frameGeometry();
        move(area.left() + (area.width() - frameGeometry().width()) / 2,
             area.bottom() - static_cast<int>(DistanciaBase * escala) - frameGeometry().height());
    } else if (const QScreen *tela = screen()) {
        const QRect area = tela->availableGeometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

bool TFoPendencias::eventFilter(QObject *objeto, QEvent *evento)
{
    const bool tecla = evento->type() == QEvent::KeyPress || evento->type() == QEvent::ShortcutOverride;
    auto *widget = qobject_cast<QWidget *>(objeto);
    // The filter sits on the application and sees the events of all its windows; those of other
    // windows pass on.
    if (!tecla || widget == nullptr || widget->window() != this)
        return QWidget::eventFilter(objeto, evento);
    const auto *chave = static_cast<QKeyEvent *>(evento);
    const bool alt = (chave->modifiers() & Qt::AltModifier) != 0;
    // Escape closes it as it closes every dialog.
    if ((alt && chave->key() == Qt::Key_F4) || (chave->key() == Qt::Key_Escape && chave->modifiers() == 0)) {
        // A key comes as ShortcutOverride first and then as KeyPress; acting on the second alone
        // closes once.
        if (evento->type() == QEvent::KeyPress)
            close();
        evento->accept();
        return true;
    }
    if (alt || chave->key() == Qt::Key_Alt || chave->key() == Qt::Key_D) {
        // Accepted, so that no shortcut or mnemonic acts on it either.
        evento->accept();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void ExecutaPendencias(TZelm &declaracao, const TPosicionarCampoEvent &posicionarCampo)
{
    QPointer<TFoPendencias> &janela = instancia();
    if (janela.isNull()) {
        janela = new TFoPendencias(TZelm2016::Instancia(), declaracao);
        // Given only to a new window; one already open keeps the declaration and callback it was
        // made with.
        janela->FrZelmVerifica().SetAoPosicionar(posicionarCampo);
    }
    janela->showNormal();
    janela->raise();
    janela->IniciaVerificacao();
}

void ImprimePendenciasAbertas(bool visualizar)
{
    TFoPendencias *janela = TFoPendencias::Instancia();
    if (janela == nullptr)
        return;
    janela->FrZelmVerifica().SetVisualizar(visualizar);
    janela->FrZelmVerifica().BbImprimirClick();
}
