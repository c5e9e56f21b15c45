#pragma once

#include "shell/controles/CampoEmEdicao.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <functional>

class QKeyEvent;
class QMouseEvent;

// The messages of a grid whose cells are edited by the item view's own
// editors. The view's commit of an editor (its text given to the model, the
// editor closed, the next cell chosen) must not run a message window: the
// message's event loop would run inside it, and the editor can go under the
// view's feet. A message asked for while a commit is going on waits and
// shows once the commit has returned; one asked for outside shows at once.
// Either way it opens over the grid's window, one at a time.
class TMensagensGrade final : public QObject
{
public:
    explicit TMensagensGrade(QAbstractItemView &grade);

    // Shows the message now, or after the commit going on.
    void Mostra(std::function<void()> mensagem);
    // The cell's check refused the text of the commit going on: the editor
    // stays open with it, and the message shows after the commit.
    void Recusa(std::function<void()> mensagem);
    // The messages that waited for a commit the caller has seen return,
    // shown now.
    void MostraPendentes();

    // Held by the view over its commit of an editor.
    class TCommit
    {
    public:
        explicit TCommit(TMensagensGrade &mensagens);
        ~TCommit();
        TCommit(const TCommit &) = delete;
        TCommit &operator=(const TCommit &) = delete;

    private:
        TMensagensGrade &m_mensagens;
    };

private:
    template <typename> friend class TGradeComMensagens;

    void Agenda();
    void Exibe(const std::function<void()> &mensagem);

    QAbstractItemView &m_grade;
    std::deque<std::function<void()>> m_pendentes;
    int m_commits = 0;
    bool m_mostrando = false;
    bool m_agendada = false;
    // Cleared as a commit of an editor begins; set by its refusal.
    bool m_recusou = false;
};

// The row a press or a key moved to, in a grid whose sheet writes the row
// left and reads its rows again in their stored order as the move runs: the
// move lands on the row that was shown there, found by its key (its stored
// id) wherever the new order puts it, in the column moved to. A move the
// sheet refused (no rows read again) is left as the sheet set it.
class TDestinoLinha final
{
public:
    explicit TDestinoLinha(QAbstractItemView &grade) : m_grade(grade) {}

    // A row's stored key, 0 for a row not stored yet; once the view's model
    // is set.
    void DefineChave(std::function<int32_t(int linha)> chave);
    // Around the view's handling of a press, a key or an editor's close.
    void Inicia();
    void Conclui();
    // The view's current cell changed, before the sheet hears of it.
    void Mudou(const QModelIndex &atual);

private:
    QAbstractItemView &m_grade;
    std::function<int32_t(int)> m_chave;
    int m_profundidade = 0;
    int32_t m_destino = 0;
    int m_coluna = 0;
    bool m_relidas = false;
};

// The editors' delegate of such a grid: a menu, a message or another window
// taking the focus for a while does not commit the cell (the gate and the
// way out commit it, once); leaving it for another control of the window
// does, and a refusal keeps it open.
class TDelegadoGradeMensagens : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

// An item view whose commits hold back the messages of its grid's checks,
// and which is the field in hand while one of its cells is edited: a text
// the cell's check refuses stays in its open editor with the focus, however
// the view was committing it (Tab, Enter, a click on another cell, the
// focus leaving, the gate).
template <typename Vista> class TGradeComMensagens : public Vista, public ICampoEmEdicao
{
public:
    using Vista::edit;
    using Vista::Vista;

    TMensagensGrade &Mensagens() { return m_mensagens; }
    // For a sheet that reads its rows again once one is written (see
    // TDestinoLinha).
    void DefineChaveLinha(std::function<int32_t(int linha)> chave)
    {
        m_destino.DefineChave(std::move(chave));
    }

    // The open editor, or nullptr.
    QWidget *EditorAberto() const
    {
        return m_editado.isValid() ? this->indexWidget(QModelIndex(m_editado)) : nullptr;
    }

    bool ConfirmaCampo() override
    {
        QWidget *editor = EditorAberto();
        if (editor == nullptr)
            return true;
        commitData(editor);
        const bool aceito = m_recusado != editor;
        if (aceito)
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        m_mensagens.MostraPendentes();
        return aceito;
    }

    void DescartaCampo() override
    {
        if (QWidget *editor = EditorAberto())
            closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }

protected:
    void mousePressEvent(QMouseEvent *evento) override
    {
        m_destino.Inicia();
        Vista::mousePressEvent(evento);
        m_destino.Conclui();
    }
    void mouseDoubleClickEvent(QMouseEvent *evento) override
    {
        m_destino.Inicia();
        Vista::mouseDoubleClickEvent(evento);
        m_destino.Conclui();
    }
    void keyPressEvent(QKeyEvent *evento) override
    {
        m_destino.Inicia();
        Vista::keyPressEvent(evento);
        m_destino.Conclui();
    }
    void currentChanged(const QModelIndex &atual, const QModelIndex &anterior) override
    {
        m_destino.Mudou(atual);
        Vista::currentChanged(atual, anterior);
    }
    bool edit(const QModelIndex &indice, QAbstractItemView::EditTrigger gatilho, QEvent *evento) override
    {
        const bool abriu = Vista::edit(indice, gatilho, evento);
        if (abriu && this->indexWidget(indice) != nullptr)
            m_editado = indice;
        return abriu;
    }
    void commitData(QWidget *editor) override
    {
        const TMensagensGrade::TCommit commit(m_mensagens);
        m_mensagens.m_recusou = false;
        Vista::commitData(editor);
        m_recusado = m_mensagens.m_recusou ? editor : nullptr;
    }
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint dica) override
    {
        const TMensagensGrade::TCommit commit(m_mensagens);
        if (editor != nullptr && editor == m_recusado && dica != QAbstractItemDelegate::RevertModelCache) {
            MantemRecusado(editor);
            return;
        }
        m_recusado = nullptr;
        // Tab or Enter out of the editor may move to another row.
        m_destino.Inicia();
        Vista::closeEditor(editor, dica);
        m_destino.Conclui();
    }

private:
    // The refused editor stays open, its cell current, the focus in it.
    void MantemRecusado(QWidget *editor)
    {
        if (m_editado.isValid() && this->currentIndex() != m_editado)
            this->selectionModel()->setCurrentIndex(QModelIndex(m_editado),
                                                    QItemSelectionModel::ClearAndSelect);
        if (editor->hasFocus())
            return;
        // The focus is moving away as the view commits: taken back once the
        // change has ended.
        const QPointer<QWidget> vivo(editor);
        QTimer::singleShot(0, editor, [vivo] {
            if (vivo && vivo->isVisible())
                vivo->setFocus(Qt::OtherFocusReason);
        });
    }

    TMensagensGrade m_mensagens{*this};
    TDestinoLinha m_destino{*this};
    QPersistentModelIndex m_editado;
    QPointer<QWidget> m_recusado;
};
