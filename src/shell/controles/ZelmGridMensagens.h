#pragma once

#include <QAbstractItemDelegate>
#include <QObject>

#include <deque>
#include <functional>

class QAbstractItemView;

// The messages of a grid whose cells are edited by the item view's own
// editors. The view's commit of an editor (its text given to the model, the
// editor closed, the next cell chosen) must not run a message window: the
// message's event loop would run inside it, and the editor can go under the
// view's feet. A message asked for while a commit is going on waits and
// shows once the commit has returned, from the event loop; one asked for
// outside shows at once. Either way it opens over the grid's window.
class TMensagensGrade final : public QObject
{
public:
    explicit TMensagensGrade(QAbstractItemView &grade);

    // Shows the message (with what follows it, such as a refused text
    // opened again) now, or after the commit going on.
    void Mostra(std::function<void()> mensagem);
    // The messages that waited for a commit the caller has seen return (it
    // closed the editor itself), shown now.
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
    void Agenda();
    void Exibe(const std::function<void()> &mensagem);

    QAbstractItemView &m_grade;
    std::deque<std::function<void()>> m_pendentes;
    int m_commits = 0;
    bool m_mostrando = false;
    bool m_agendada = false;
};

// An item view whose commits hold back the messages of its grid's checks.
template <typename Vista> class TGradeComMensagens : public Vista
{
public:
    using Vista::Vista;

    TMensagensGrade &Mensagens() { return m_mensagens; }

protected:
    void commitData(QWidget *editor) override
    {
        const TMensagensGrade::TCommit commit(m_mensagens);
        Vista::commitData(editor);
    }
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint dica) override
    {
        const TMensagensGrade::TCommit commit(m_mensagens);
        Vista::closeEditor(editor, dica);
    }

private:
    TMensagensGrade m_mensagens{*this};
};
