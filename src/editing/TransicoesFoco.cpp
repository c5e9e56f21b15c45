/*
 * Handles focus between controls in two ways. TTransicoesFoco is one shared object that passes
 * registrations on to TRegraSaida and is connected to its FocoMudado. TTeclasAvanco watches key
 * presses across the application and, when the focus is inside its sheet, turns the advance keys
 * into a step along Qt's focus chain.
 */
#include "editing/TransicoesFoco.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

TTransicoesFoco &TTransicoesFoco::Instancia()
{
    static QPointer<TTransicoesFoco> instancia;
    // qApp owns the object and QPointer turns null when it is deleted, so a later call builds a
    // new one.
    if (instancia.isNull())
        instancia = new TTransicoesFoco(qApp);
    return *instancia;
}

TTransicoesFoco::TTransicoesFoco(QObject *pai) : QObject(pai)
{
    connect(&TRegraSaida::Instancia(), &TRegraSaida::FocoMudado, this, &TTransicoesFoco::FocoMudado);
}

void TTransicoesFoco::Registra(QWidget *alvo, TEntrada entrada, TSaida saida)
{
    TRegraSaida::Instancia().Registra(alvo, std::move(entrada), std::move(saida));
}

void TTransicoesFoco::Retira(const QWidget *quadro)
{
    TRegraSaida::Instancia().Retira(quadro);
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
    // The focus chain is a ring: the walk ends at atual when no other control of the sheet can
    // take Tab, and the focus stays.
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
    // The keypad's Enter arrives with KeypadModifier, which would fail the comparison with
    // NoModifier.
    const Qt::KeyboardModifiers modificadores = tecla->modifiers() & ~Qt::KeypadModifier;
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    const bool volta = (enter && modificadores == Qt::ShiftModifier) ||
                       QKeyCombination(modificadores, static_cast<Qt::Key>(tecla->key())) == m_volta;
    QWidget *atual = QApplication::focusWidget();
    // An application filter also sees the press at the window and at parent widgets; counting only
    // the focused control's turn makes one press move once.
    if (atual == nullptr || objeto != atual || !m_folha->isAncestorOf(atual))
        return QObject::eventFilter(objeto, evento);
    if (volta || (enter && modificadores == Qt::NoModifier)) {
        Avanca(atual, !volta);
        // True swallows the press, so the focused control does not act on it too.
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}
