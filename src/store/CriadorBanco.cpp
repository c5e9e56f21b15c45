/*
 * Creates a database under a provisional name, runs a folder's scripts in it and swaps it in for
 * the final file. The scripts share one connection and one transaction, and an ErroBanco from any
 * of them deletes the provisional file before it goes on to the caller.
 */
#include "store/CriadorBanco.h"

#include "store/ExecutorScript.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Transacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString leScript(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroBanco(QStringLiteral("Não foi possível ler o script %1.").arg(caminho));
    return QString::fromUtf8(arquivo.readAll());
}

void executaScripts(Conexao &conexao, const QString &pastaScripts)
{
    const QDir pasta(pastaScripts);
    // Names sort as text, so "10.sql" runs before "2.sql"; numbered scripts need leading zeros.
    const QStringList scripts = pasta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (scripts.isEmpty())
        throw ErroBanco(QStringLiteral("Nenhum script em %1.").arg(pastaScripts));
    Transacao transacao(conexao);
    for (const QString &nome : scripts) {
        ExecutorScript executor(transacao);
        try {
            executor.executa(leScript(pasta.filePath(nome)));
        } catch (const ErroBanco &erro) {
            // The executor still holds the failed statement here, and the original error codes are
            // passed on.
            throw ErroBanco(QStringLiteral("%1: %2\n%3").arg(nome, erro.mensagem(), executor.comandoAtual()),
                            erro.codigo(), erro.codigoSql());
        }
    }
    transacao.confirma();
}
} // namespace

namespace CriadorBanco {
void cria(const QString &arquivo, const QString &pastaScripts, const Credenciais &credenciais)
{
    const QString provisorio = arquivo + QStringLiteral(".novo");
    // A provisional file left by an interrupted run would stand in the way of creating the new
    // one.
    QFile::remove(provisorio);
    try {
        Conexao conexao;
        conexao.cria(provisorio, credenciais);
        executaScripts(conexao, pastaScripts);
        // The file must be released before it is renamed.
        conexao.desconecta();
    } catch (const ErroBanco &) {
        QFile::remove(provisorio);
        throw;
    }
    // QFile::rename does not overwrite, so the older file has to go first.
    QFile::remove(arquivo);
    if (!QFile::rename(provisorio, arquivo))
        throw ErroBanco(QStringLiteral("Não foi possível gravar %1.").arg(arquivo));
}
} // namespace CriadorBanco
