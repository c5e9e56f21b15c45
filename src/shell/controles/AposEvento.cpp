#include "shell/controles/AposEvento.h"

#include "shell/controles/ZelmCustomEdit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTimer>

#include <deque>
#include <utility>

namespace {
struct TTrabalho
{
    std::function<void()> trabalho;
    bool mensagem = false;
};

// Deliveries under way, and how many of them (or of the delicate sections)
// are delicate.
int g_profundidade = 0;
int g_delicados = 0;
std::deque<TTrabalho> g_espera;
int g_mensagensEsperando = 0;
bool g_mensagemAberta = false;
// Message windows open, whatever showed them.
int g_janelas = 0;
bool g_agendado = false;

bool Delicada(const QObject *receptor, const QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return true;
    default:
        return qobject_cast<const QMenu *>(receptor) != nullptr ||
               qobject_cast<const QMenuBar *>(receptor) != nullptr;
    }
}

// A message that waited opens alone: what waits behind it runs once it is
// closed.
void Esvazia()
{
    while (!g_espera.empty() && g_delicados == 0 && !g_mensagemAberta && g_janelas == 0) {
        TTrabalho proximo = std::move(g_espera.front());
        g_espera.pop_front();
        // The deliveries the work makes are nested in it: none of them runs
        // what waits as it returns (a focus change made here would show a
        // message in its middle); a window's own loop does, at its turn.
        ++g_profundidade;
        const auto volta = qScopeGuard([] { --g_profundidade; });
        // Run where no handler is left to catch what they raise.
        if (!proximo.mensagem) {
            ExecutaProtegido(proximo.trabalho);
            continue;
        }
        --g_mensagensEsperando;
        g_mensagemAberta = true;
        const auto fecha = qScopeGuard([] { g_mensagemAberta = false; });
        ExecutaProtegido(proximo.trabalho);
    }
}

// Inside a window's own event loop the outermost delivery does not return
// while the window is open: the loop's next turn runs what waits.
void Agenda()
{
    if (std::exchange(g_agendado, true) || QCoreApplication::instance() == nullptr)
        return;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        g_agendado = false;
        Esvazia();
    });
}

void Espera(std::function<void()> trabalho, bool mensagem)
{
    if (g_delicados == 0 && !(mensagem && (g_mensagemAberta || g_janelas > 0))) {
        trabalho();
        return;
    }
    g_espera.push_back({std::move(trabalho), mensagem});
    if (mensagem)
        ++g_mensagensEsperando;
    Agenda();
}
} // namespace

namespace AposEvento {
TEntrega::TEntrega(const QObject *receptor, const QEvent *evento) : m_delicada(Delicada(receptor, evento))
{
    ++g_profundidade;
    if (m_delicada)
        ++g_delicados;
}

TEntrega::~TEntrega()
{
    if (m_delicada && --g_delicados == 0 && !g_espera.empty())
        Agenda();
    if (--g_profundidade == 0 && !g_espera.empty())
        Esvazia();
}

TDelicado::TDelicado()
{
    ++g_delicados;
}

TDelicado::~TDelicado()
{
    --g_delicados;
}

bool EmCurso()
{
    return g_delicados > 0;
}

void Executa(std::function<void()> trabalho)
{
    Espera(std::move(trabalho), false);
}

void ExecutaMensagem(std::function<void()> mensagem)
{
    Espera(std::move(mensagem), true);
}

bool MensagemPendente()
{
    return g_mensagensEsperando > 0 || g_mensagemAberta;
}

TMensagemAberta::TMensagemAberta()
{
    ++g_janelas;
}

TMensagemAberta::~TMensagemAberta()
{
    if (--g_janelas == 0 && !g_espera.empty())
        Agenda();
}

bool MensagemAberta()
{
    return g_janelas > 0;
}

void AntecipaEspera()
{
    Esvazia();
}
} // namespace AposEvento
