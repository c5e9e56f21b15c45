#include "editing/TransicoesFoco.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

#include <algorithm>

namespace {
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
} // namespace

TTransicoesFoco &TTransicoesFoco::Instancia()
{
    static QPointer<TTransicoesFoco> instancia;
    if (instancia.isNull())
        instancia = new TTransicoesFoco(qApp);
    return *instancia;
}

TTransicoesFoco::TTransicoesFoco(QObject *pai) : QObject(pai)
{
    connect(qApp, &QApplication::focusChanged, this, &TTransicoesFoco::FocoMudou);
}

void TTransicoesFoco::Registra(QWidget *alvo, TEntrada entrada, TSaida saida)
{
    std::erase_if(m_registros, [alvo](const TRegistro &registro) {
        return registro.alvo.isNull() || registro.alvo == alvo;
    });
    m_registros.push_back({alvo, std::move(entrada), std::move(saida)});
}

void TTransicoesFoco::Retira(const QWidget *quadro)
{
    std::erase_if(m_registros, [quadro](const TRegistro &registro) {
        return registro.alvo.isNull() || registro.alvo == quadro || quadro->isAncestorOf(registro.alvo);
    });
}

const TTransicoesFoco::TRegistro *TTransicoesFoco::Registro(const QWidget *alvo) const
{
    for (const TRegistro &registro : m_registros)
        if (registro.alvo == alvo)
            return &registro;
    return nullptr;
}

void TTransicoesFoco::FocoMudou(QWidget *antigo, QWidget *novo)
{
    const QPointer<QWidget> deixado = antigo;
    const QPointer<QWidget> alcancado = novo;
    Despacha(antigo, novo);
    emit FocoMudado(deixado.data(), alcancado.data());
}

void TTransicoesFoco::Despacha(QWidget *antigo, QWidget *novo)
{
    // A focus change made by an exit or an entry belongs to the transition
    // already being handled.
    if (m_despachando)
        return;
    // The menu bar's key takes the focus for a while: nothing is left until
    // the focus goes elsewhere than back.
    if (qobject_cast<QMenuBar *>(novo) != nullptr) {
        if (qobject_cast<QMenuBar *>(antigo) == nullptr)
            m_antesDoMenu = antigo;
        return;
    }
    if (qobject_cast<QMenuBar *>(antigo) != nullptr) {
        antigo = m_antesDoMenu.data();
        m_antesDoMenu.clear();
        if (antigo == novo)
            return;
    }
    m_despachando = true;
    const std::vector<QWidget *> deixados = cadeia(antigo);
    const std::vector<QWidget *> alcancados = cadeia(novo);
    QPointer<QWidget> destino = novo;
    bool retomado = false;
    for (QWidget *widget : deixados) {
        if (contem(alcancados, widget))
            break;
        const TRegistro *registro = Registro(widget);
        if (registro == nullptr || !registro->saida)
            continue;
        const TSaida saida = registro->saida;
        saida(destino.data());
        if (QApplication::focusWidget() != destino.data()) {
            retomado = true;
            break;
        }
    }
    if (!retomado) {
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

TTeclasAvanco::TTeclasAvanco(QWidget *folha, QKeyCombination volta)
    : QObject(folha), m_folha(folha), m_volta(volta)
{
    // The keys reach the focused control first; the sheet sees them here.
    qApp->installEventFilter(this);
}

void TTeclasAvanco::Avanca(QWidget *atual, bool frente) const
{
    QWidget *proximo = atual;
    do {
        proximo = frente ? proximo->nextInFocusChain() : proximo->previousInFocusChain();
    } while (proximo != atual && !(m_folha->isAncestorOf(proximo) && proximo->isVisible() &&
                                   proximo->isEnabled() && (proximo->focusPolicy() & Qt::TabFocus)));
    if (proximo != atual)
        proximo->setFocus(frente ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool TTeclasAvanco::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QObject::eventFilter(objeto, evento);
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    const Qt::KeyboardModifiers modificadores = tecla->modifiers() & ~Qt::KeypadModifier;
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    const bool volta = (enter && modificadores == Qt::ShiftModifier) ||
                       QKeyCombination(modificadores, static_cast<Qt::Key>(tecla->key())) == m_volta;
    QWidget *atual = QApplication::focusWidget();
    if (atual == nullptr || objeto != atual || !m_folha->isAncestorOf(atual))
        return QObject::eventFilter(objeto, evento);
    if (volta || (enter && modificadores == Qt::NoModifier)) {
        Avanca(atual, !volta);
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}
