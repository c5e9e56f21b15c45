/*
 * Splits script text into statements and runs them one after the other in the caller's
 * transaction. The splitter copies quoted text and comments whole, so a terminator inside them
 * does not end a statement, and it handles SET TERM itself while cutting. The runner therefore
 * sees only statements for the engine and transaction commands, and it records each one before
 * acting on it so that a failure can be reported with its text.
 */
#include "store/ExecutorScript.h"

#include "store/fb/Comando.h"
#include "store/fb/Transacao.h"

#include <QRegularExpression>

namespace {
// What a statement says once its leading blanks and comments are gone.
QString semComentariosIniciais(const QString &comando)
{
    // Blanks and comments may alternate, so the loop goes on until neither is found. The patterns
    // below are anchored at the start and would miss a command behind a comment.
    qsizetype i = 0;
    for (;;) {
        while (i < comando.size() && comando[i].isSpace())
            ++i;
        if (comando.mid(i, 2) == u"--") {
            const qsizetype fimLinha = comando.indexOf(u'\n', i);
            i = fimLinha < 0 ? comando.size() : fimLinha + 1;
        } else if (comando.mid(i, 2) == u"/*") {
            const qsizetype fimBloco = comando.indexOf(u"*/", i + 2);
            // An unclosed block comment takes the rest of the text, which leaves an empty
            // statement.
            i = fimBloco < 0 ? comando.size() : fimBloco + 2;
        } else {
            return comando.mid(i).trimmed();
        }
    }
}

bool comecaCom(const QString &comando, const QRegularExpression &padrao)
{
    return padrao.match(comando).hasMatch();
}

const QRegularExpression &padraoSetTerm()
{
    // The closing terminator is already cut off when this is matched: "SET TERM ^ ;" arrives as
    // "SET TERM ^" and captures "^", and later "SET TERM ; ^" arrives as "SET TERM ;" and restores
    // ";".
    static const QRegularExpression padrao(QStringLiteral(R"(^SET\s+TERM\s+(\S+)$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return padrao;
}

// SET commands of the command-line tool that mean nothing to the engine.
bool comandoDaFerramenta(const QString &comando)
{
    // Only the listed words are skipped; another SET, such as "SET GENERATOR G TO 0", still goes
    // to the engine.
    static const QRegularExpression padrao(
        QStringLiteral(
            R"(^SET\s+(SQL\s+DIALECT|NAMES|AUTODDL|ECHO|BAIL|LIST|STATS|COUNT|PLAN|WARNINGS|HEADING|BLOB|WIDTH|TIME)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return comecaCom(comando, padrao);
}

bool ehConfirmacao(const QString &comando)
{
    static const QRegularExpression padrao(QStringLiteral(R"(^COMMIT(\s+WORK)?$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return comecaCom(comando, padrao);
}

bool ehDesfazimento(const QString &comando)
{
    static const QRegularExpression padrao(QStringLiteral(R"(^ROLLBACK(\s+WORK)?$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return comecaCom(comando, padrao);
}
} // namespace

QStringList ExecutorScript::divide(const QString &script)
{
    QStringList comandos;
    QString terminador = QStringLiteral(";");
    QString atual;
    auto fechaComando = [&]() {
        const QString comando = semComentariosIniciais(atual);
        // Cleared before the early return, so that a dropped statement's text does not run into
        // the next one.
        atual.clear();
        if (comando.isEmpty())
            return;
        const QRegularExpressionMatch setTerm = padraoSetTerm().match(comando);
        if (setTerm.hasMatch())
            terminador = setTerm.captured(1);
        else if (!comandoDaFerramenta(comando))
            comandos << comando;
    };

    qsizetype i = 0;
    while (i < script.size()) {
        const QChar c = script[i];
        if (c == u'\'' || c == u'"') {
            // Literal or quoted name, with its quote doubled inside.
            qsizetype fim = i + 1;
            // In 'D''A;B' the quote at index 2 is followed by another, so the search resumes at 4
            // and ends at 7; the semicolon stays inside the literal. An unclosed quote takes the
            // rest of the script.
            for (;;) {
                fim = script.indexOf(c, fim);
                if (fim < 0 || fim + 1 >= script.size() || script[fim + 1] != c)
                    break;
                fim += 2;
            }
            fim = fim < 0 ? script.size() : fim + 1;
            atual += script.mid(i, fim - i);
            i = fim;
        } else if (script.mid(i, 2) == u"--") {
            // The comment is kept in the statement, but its quotes and terminators are passed
            // over.
            const qsizetype fimLinha = script.indexOf(u'\n', i);
            const qsizetype fim = fimLinha < 0 ? script.size() : fimLinha + 1;
            atual += script.mid(i, fim - i);
            i = fim;
        } else if (script.mid(i, 2) == u"/*") {
            const qsizetype fimBloco = script.indexOf(u"*/", i + 2);
            const qsizetype fim = fimBloco < 0 ? script.size() : fimBloco + 2;
            atual += script.mid(i, fim - i);
            i = fim;
        } else if (script.mid(i, terminador.size()) == terminador) {
            fechaComando();
            i += terminador.size();
        } else {
            atual += c;
            ++i;
        }
    }
    // The last statement counts even when no terminator follows it.
    fechaComando();
    return comandos;
}

void ExecutorScript::executa(const QString &script)
{
    // The whole script is split before its first statement runs.
    for (const QString &comando : divide(script)) {
        m_comandoAtual = comando;
        if (ehConfirmacao(comando)) {
            // With no active transaction there is nothing to commit, and the command is passed
            // over.
            if (m_transacao.ativa())
                m_transacao.confirmaRetendo();
        } else if (ehDesfazimento(comando)) {
            if (m_transacao.ativa())
                m_transacao.desfazRetendo();
        } else {
            Comando execucao(m_transacao, comando);
            execucao.executa();
            if (execucao.alteraEsquema())
                m_transacao.confirmaRetendo();
        }
    }
    // Reached only when every statement ran; after an exception the failed statement stays
    // readable.
    m_comandoAtual.clear();
}
