/*
 * Runs the exit and entry callbacks registered for widgets as the focus moves between controls of
 * a window. focusChanged reaches FocoMudou, Despacha decides whether the move is a real leave, and
 * Sai calls the exits and then the entries. A field left for a menu, a popup or another window is
 * kept in m_deixados and has its exit put off until the focus lands on a different control.
 * m_despachando keeps focus changes made by the callbacks from starting a second round. Apart from
 * this, the event filter finds a new place for a focus stranded on a hidden or disabled widget.
 */
#include "shell/controles/RegraSaida.h"

#include "shell/controles/AposEvento.h"
#include "shell/controles/CampoEmEdicao.h"
#include "shell/controles/DevolucaoFoco.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <utility>

namespace {
// Innermost first, going on past a window to its parent when it has one; null gives an empty list.
std::vector<QWidget *> cadeia(QWidget *widget)
{
    std::vector<QWidget *> lista;
    for (QWidget *atual = widget; atual != nullptr; atual = atual->parentWidget())
        lista.push_back(atual);
    return lista;
}

bool contem(const std::vector<QWidget *> &lista, const QWidget *widget)
{
    return std::find(lista.begin(), lista.end(), widget) != lista.end();
}

// Takes the focus of `janela` for a while: no widget, the menu bar, a menu,
// a toolbar, a popup (a list, a calendar) or another window.
bool TomaPorUmTempo(const QWidget *widget, const QWidget *janela)
{
    if (widget == nullptr || qobject_cast<const QMenuBar *>(widget) != nullptr ||
        qobject_cast<const QMenu *>(widget) != nullptr)
        return true;
    const QWidget *propria = widget->window();
    if (propria != janela || propria->windowType() == Qt::Popup || propria->windowType() == Qt::ToolTip)
        return true;
    for (const QWidget *atual = widget; atual != nullptr && !atual->isWindow(); atual = atual->parentWidget())
        if (qobject_cast<const QToolBar *>(atual) != nullptr)
            return true;
    return false;
}

// A control of its own window that the focus may be left in.
bool Controle(const QWidget *widget)
{
    return widget != nullptr && !TomaPorUmTempo(widget, widget->window());
}
} // namespace

TRegraSaida &TRegraSaida::Instancia()
{
    // The instance is a child of qApp and goes with it; the QPointer then turns null and the next
    // call makes a new one.
    static QPointer<TRegraSaida> instancia;
    if (instancia.isNull())
        instancia = new TRegraSaida(qApp);
    return *instancia;
}

TRegraSaida::TRegraSaida(QObject *pai) : QObject(pai)
{
    connect(qApp, &QApplication::focusChanged, this, &TRegraSaida::FocoMudou);
    qApp->installEventFilter(this);
}

bool TRegraSaida::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    // std::exchange stands last so that the flag is set just when the other tests pass. A burst of
    // hides, such as a whole page closing, then schedules a single check.
    if ((tipo == QEvent::Hide || tipo == QEvent::EnabledChange) && objeto->isWidgetType() &&
        !std::exchange(m_vigiaAgendada, true))
        // Qt moves the focus on first, where it finds where to.
        QTimer::singleShot(0, this, [this] {
            m_vigiaAgendada = false;
            RetomaFocoPerdido();
        });
    return false;
}

void TRegraSaida::RetomaFocoPerdido()
{
    QWidget *foco = QApplication::focusWidget();
    if (foco == nullptr || (foco->isVisible() && foco->isEnabled()) || !foco->window()->isVisible() ||
        DevolucaoFoco::EmCurso())
        return;
    QWidget *janela = foco->window();
    // The focus chain is a ring, so coming back to foco means that no other widget can take the
    // focus by Tab; the window itself gets it then.
    for (QWidget *proximo = foco->nextInFocusChain(); proximo != foco; proximo = proximo->nextInFocusChain())
        if (proximo->window() == janela && proximo->isVisible() && proximo->isEnabled() &&
            (proximo->focusPolicy() & Qt::TabFocus) != 0) {
            proximo->setFocus(Qt::TabFocusReason);
            return;
        }
    janela->setFocus(Qt::OtherFocusReason);
}

void TRegraSaida::Registra(QWidget *alvo, TEntrada entrada, TSaida saida)
{
    // Drops an earlier record of the same widget, so each has at most one, and clears out those
    // whose widget is gone.
    std::erase_if(m_registros, [alvo](const TRegistro &registro) {
        return registro.alvo.isNull() || registro.alvo == alvo;
    });
    m_registros.push_back({alvo, std::move(entrada), std::move(saida)});
}

void TRegraSaida::Retira(const QWidget *quadro)
{
    std::erase_if(m_registros, [quadro](const TRegistro &registro) {
        return registro.alvo.isNull() || registro.alvo == quadro || quadro->isAncestorOf(registro.alvo);
    });
}

const TRegraSaida::TRegistro *TRegraSaida::Registro(const QWidget *alvo) const
{
    for (const TRegistro &registro : m_registros)
        if (registro.alvo == alvo)
            return &registro;
    return nullptr;
}

bool TRegraSaida::Deixado(const QWidget *campo, const QFocusEvent *evento)
{
    const TRegraSaida &regra = Instancia();
    // While Sai sends the put-off FocusOut, the answer is yes whatever the event's reason, since
    // the focus went elsewhere long before.
    if (campo != nullptr && campo == regra.m_saidaAdiada)
        return true;
    if (campo == nullptr || FocoSaiPorUmTempo(evento->reason()) || Segura(campo))
        return false;
    const QWidget *novo = QApplication::focusWidget();
    return novo != campo && !campo->isAncestorOf(novo) && !TomaPorUmTempo(novo, campo->window());
}

bool TRegraSaida::Segura(const QWidget *campo)
{
    return AposEvento::MensagemPendente() || DevolucaoFoco::DeOutroCampo(campo);
}

QWidget *TRegraSaida::FocoDeixado(const QWidget *janela)
{
    if (janela == nullptr)
        return nullptr;
    const QWidget *propria = janela->window();
    QWidget *foco = propria->focusWidget();
    // The window's own focus widget wins when it is a control. When it is a menu bar or a tool in
    // a toolbar, the field remembered for the window is the one that was really left.
    if (Controle(foco) && foco->window() == propria)
        return foco;
    for (const auto &[chave, campo] : Instancia().m_deixados)
        if (chave == propria)
            return campo.data();
    return foco;
}

void TRegraSaida::Lembra(QWidget *campo)
{
    QWidget *janela = campo->window();
    for (auto &[chave, deixado] : m_deixados)
        if (chave == janela) {
            deixado = campo;
            return;
        }
    std::erase_if(m_deixados, [](const auto &par) { return par.first.isNull(); });
    m_deixados.emplace_back(janela, campo);
}

QWidget *TRegraSaida::Esquece(const QWidget *janela)
{
    for (auto &[chave, deixado] : m_deixados)
        if (chave == janela) {
            QWidget *campo = deixado.data();
            // Clearing the entry makes a remembered field count once; the pair stays for Lembra to
            // fill again.
            deixado.clear();
            return campo;
        }
    return nullptr;
}

void TRegraSaida::FocoMudou(QWidget *antigo, QWidget *novo)
{
    // The exits' messages wait for the change to end.
    const AposEvento::TDelicado delicado;
    // A callback may delete either widget, so the signal carries null for one that is gone.
    const QPointer<QWidget> deixado = antigo;
    const QPointer<QWidget> alcancado = novo;
    Despacha(antigo, novo);
    emit FocoMudado(deixado.data(), alcancado.data());
}

void TRegraSaida::Despacha(QWidget *antigo, QWidget *novo)
{
    // A focus change made by an exit or an entry belongs to the transition
    // already being handled.
    if (m_despachando)
        return;
    // From field A to the menu bar, A is remembered and nothing runs. From there to field B,
    // Esquece yields A and Sai runs with adiada true; back to A itself, nothing was left and
    // nothing runs. A direct move from A to B in one window runs Sai at once.
    if (Controle(antigo) && TomaPorUmTempo(novo, antigo->window()))
        Lembra(antigo);
    if (!Controle(novo))
        return;
    QWidget *janela = novo->window();
    QWidget *lembrado = Esquece(janela);
    if (Controle(antigo) && antigo->window() == janela) {
        Sai(antigo, novo, false);
        return;
    }
    // Back from the menu bar, a menu, a popup or another window.
    if (lembrado == novo)
        return;
    Sai(lembrado, novo, lembrado != nullptr);
}

void TRegraSaida::Sai(QWidget *deixado, QWidget *novo, bool adiada)
{
    // The focus only passes through on its way back to a refused field, or
    // is going back to it.
    if (AposEvento::MensagemPendente() || DevolucaoFoco::EmCurso())
        return;
    m_despachando = true;
    const QPointer<QWidget> destino = novo;
    // The move counts as refused when the callback put the focus somewhere other than the
    // destination, or when Segura holds for it.
    const auto recusou = [&destino] {
        return QApplication::focusWidget() != destino.data() || Segura(destino);
    };
    bool retomado = false;
    // The field left for a while hears its leave now, as its own focusOut.
    if (adiada && deixado != nullptr && !deixado->hasFocus()) {
        const QPointer<QWidget> vigia = deixado;
        m_saidaAdiada = deixado;
        // The real FocusOut came when the menu or other window took the focus, and Deixado said no
        // to it. This one is sent with m_saidaAdiada set, so that Deixado now says yes.
        QFocusEvent saida(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(deixado, &saida);
        m_saidaAdiada.clear();
        retomado = recusou();
        // The field may have been destroyed by its own handler; its chain is then empty and no
        // exit runs.
        if (vigia.isNull())
            deixado = nullptr;
    }
    const std::vector<QWidget *> deixados = cadeia(deixado);
    const std::vector<QWidget *> alcancados = cadeia(destino.data());
    // Exits run from the field outwards up to the first ancestor shared with the destination, and
    // a refusal stops them. From a field in page P1 to one in page P2 of the same window, the
    // field's exit runs, then P1's; the window, being shared, is not left.
    for (QWidget *widget : deixados) {
        if (retomado || contem(alcancados, widget))
            break;
        const TRegistro *registro = Registro(widget);
        if (registro == nullptr || !registro->saida)
            continue;
        // The callback is copied because it may call Registra or Retira, which change m_registros
        // and leave registro dangling.
        const TSaida saida = registro->saida;
        saida(destino.data());
        retomado = recusou();
    }
    if (!retomado) {
        // Entries go the other way, outermost first, so a page is entered before its field; shared
        // ancestors are skipped, and after a refusal none run.
        for (auto widget = alcancados.rbegin(); widget != alcancados.rend(); ++widget) {
            if (contem(deixados, *widget))
                continue;
            const TRegistro *registro = Registro(*widget);
            if (registro != nullptr && registro->entrada) {
                const TEntrada entrada = registro->entrada;
                entrada();
            }
        }
    }
    m_despachando = false;
}
