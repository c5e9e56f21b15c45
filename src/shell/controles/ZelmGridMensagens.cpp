#include "shell/controles/ZelmGridMensagens.h"

#include "shell/controles/ZelmCustomEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>

#include <utility>

TMensagensGrade::TMensagensGrade(QAbstractItemView &grade) : m_grade(grade) {}

void TMensagensGrade::Mostra(std::function<void()> mensagem)
{
    m_pendentes.push_back(std::move(mensagem));
    if (m_commits == 0 && !m_mostrando)
        MostraPendentes();
}

void TMensagensGrade::Recusa(std::function<void()> mensagem)
{
    m_recusou = true;
    Mostra(std::move(mensagem));
}

void TMensagensGrade::MostraPendentes()
{
    // One message at a time; those of a commit run by a message's own event
    // loop follow it in this loop.
    if (m_commits > 0 || m_mostrando)
        return;
    const QPointer<TMensagensGrade> vivo(this);
    m_mostrando = true;
    while (!m_pendentes.empty()) {
        const std::function<void()> mensagem = std::move(m_pendentes.front());
        m_pendentes.pop_front();
        Exibe(mensagem);
        // The grid went with its window while the message was open.
        if (vivo.isNull())
            return;
    }
    m_mostrando = false;
}

// Once, when the last commit has returned; nothing polls while a message is
// open.
void TMensagensGrade::Agenda()
{
    if (m_pendentes.empty() || m_mostrando || std::exchange(m_agendada, true))
        return;
    QTimer::singleShot(0, this, [this] {
        m_agendada = false;
        MostraPendentes();
    });
}

// The message window opens over the window that is active as it shows: the
// grid's, even when the event loop reached the message after another window
// had come up.
void TMensagensGrade::Exibe(const std::function<void()> &mensagem)
{
    QWidget *janela = m_grade.window();
    if (janela->isVisible() && QApplication::activeModalWidget() == nullptr &&
        QApplication::activeWindow() != janela) {
        janela->activateWindow();
        QApplication::setActiveWindow(janela);
    }
    ExecutaProtegido(mensagem);
}

TMensagensGrade::TCommit::TCommit(TMensagensGrade &mensagens) : m_mensagens(mensagens)
{
    ++m_mensagens.m_commits;
}

TMensagensGrade::TCommit::~TCommit()
{
    if (--m_mensagens.m_commits == 0)
        m_mensagens.Agenda();
}

bool TDelegadoGradeMensagens::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut) {
        if (FocoSaiPorUmTempo(static_cast<QFocusEvent *>(evento)->reason()))
            return false;
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
}
