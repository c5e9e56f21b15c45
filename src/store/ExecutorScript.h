#pragma once

#include <QString>
#include <QStringList>

class Transacao;

// Runs SQL script text statement by statement in one transaction, as the
// command-line tool would: "SET TERM x ;" changes the terminator (for
// procedure bodies), COMMIT and ROLLBACK act on the transaction (retaining
// it), each schema change is committed at once so that later statements can
// use it, and the tool's own SET commands are skipped. What the last
// statement left is committed by the caller.
class ExecutorScript
{
public:
    explicit ExecutorScript(Transacao &transacao) : m_transacao(transacao) {}

    // Throws ErroBanco at the first statement that fails; comandoAtual()
    // then tells which.
    void executa(const QString &script);
    const QString &comandoAtual() const { return m_comandoAtual; }

    // The statements of a script in order, without terminators, SET TERM
    // and statements made only of comments.
    static QStringList divide(const QString &script);

private:
    Transacao &m_transacao;
    QString m_comandoAtual;
};
