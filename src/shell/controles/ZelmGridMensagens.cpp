#include "shell/controles/ZelmGridMensagens.h"

#include "shell/controles/RegraSaida.h"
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
    if (evento->type() == QEvent::FocusOut &&
        !TRegraSaida::Deixado(qobject_cast<QWidget *>(objeto), static_cast<QFocusEvent *>(evento)))
        return false;
    return QStyledItemDelegate::eventFilter(objeto, evento);
}

void TDestinoLinha::DefineChave(std::function<int32_t(int)> chave)
{
    m_chave = std::move(chave);
    QAbstractItemModel *modelo = m_grade.model();
    if (modelo == nullptr)
        return;
    const auto relidas = [this] {
        if (m_profundidade > 0)
            m_relidas = true;
    };
    QObject::connect(modelo, &QAbstractItemModel::modelReset, &m_grade, relidas);
    QObject::connect(modelo, &QAbstractItemModel::rowsRemoved, &m_grade, relidas);
    QObject::connect(modelo, &QAbstractItemModel::layoutChanged, &m_grade, relidas);
}

void TDestinoLinha::Inicia()
{
    if (m_profundidade++ > 0)
        return;
    m_destino = 0;
    m_relidas = false;
}

void TDestinoLinha::Mudou(const QModelIndex &atual)
{
    // Only the user's move counts: the sheet's own moves as it reads the
    // rows again come after it.
    if (m_profundidade == 0 || m_destino != 0 || !m_chave || !atual.isValid() || m_relidas)
        return;
    m_destino = m_chave(atual.row());
    m_coluna = atual.column();
}

void TDestinoLinha::Conclui()
{
    if (--m_profundidade > 0)
        return;
    const int32_t destino = std::exchange(m_destino, 0);
    if (!std::exchange(m_relidas, false) || destino == 0)
        return;
    QAbstractItemModel *modelo = m_grade.model();
    const QModelIndex atual = m_grade.currentIndex();
    if (atual.isValid() && m_chave(atual.row()) == destino)
        return;
    for (int linha = 0; linha < modelo->rowCount(); ++linha) {
        if (m_chave(linha) == destino) {
            m_grade.setCurrentIndex(modelo->index(linha, m_coluna));
            return;
        }
    }
}
