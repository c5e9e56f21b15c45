/*
 * Opens a database file on a connection local to each call, runs SQL through a transaction and a
 * command, and copies the results into Qt containers. The two readers never confirm their
 * transaction; ExecutaNoArquivo does, after taking its output. Returned values therefore outlive
 * the connection they came from.
 */
#include "support/ConteudoBanco.h"

#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"
#include "support/BancoTeste.h"

ConteudoBanco LeConteudoBanco(const QString &arquivo)
{
    Conexao conexao;
    conexao.conecta(arquivo, credenciaisTeste());
    Transacao transacao(conexao);
    QStringList tabelas;
    {
        // Keeps user tables only: the flag drops system relations and the null view BLR drops
        // views. TRIM removes the padding of the fixed-width name, which becomes the map key.
        Comando lista(transacao, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                                "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL"));
        lista.abre();
        while (lista.proximo())
            tabelas << lista.campo(0).texto();
    }
    ConteudoBanco resultado;
    for (const QString &tabela : std::as_const(tabelas)) {
        Comando linhas(transacao, QStringLiteral("SELECT * FROM ") + tabela);
        linhas.abre();
        QStringList textos;
        while (linhas.proximo()) {
            QStringList valores;
            for (int i = 0; i < linhas.quantidadeColunas(); ++i) {
                const QVariant valor = linhas.valor(i);
                // A row holding 1, null and x becomes "1|<NULL>|x", so a null differs from an
                // empty string.
                valores << (valor.isValid() ? valor.toString() : QStringLiteral("<NULL>"));
            }
            textos << valores.join(QLatin1Char('|'));
        }
        // The SELECT has no ORDER BY, so sorting here makes the order repeatable. An empty table
        // still gets an entry, with an empty list.
        textos.sort();
        resultado.insert(tabela, textos);
    }
    return resultado;
}

QList<QVariantList> LinhasArquivo(const QString &arquivo, const QString &sql, const QVariantList &parametros)
{
    Conexao conexao;
    conexao.conecta(arquivo, credenciaisTeste());
    Transacao transacao(conexao, Transacao::Tipo::LeituraConfirmada);
    Comando comando(transacao, sql);
    for (int i = 0; i < parametros.size(); ++i)
        comando.defineParametro(i, parametros[i]);
    comando.abre();
    QList<QVariantList> resultado;
    while (comando.proximo()) {
        QVariantList linha;
        for (int i = 0; i < comando.quantidadeColunas(); ++i)
            linha << comando.valor(i);
        resultado << linha;
    }
    return resultado;
}

QVariant ExecutaNoArquivo(const QString &arquivo, const QString &sql, const QVariantList &parametros)
{
    Conexao conexao;
    conexao.conecta(arquivo, credenciaisTeste());
    Transacao transacao(conexao);
    Comando comando(transacao, sql);
    for (int i = 0; i < parametros.size(); ++i)
        comando.defineParametro(i, parametros[i]);
    QVariant saida;
    // Statements that return rows go through a cursor, and just the first row is fetched. Others
    // are executed, and may still leave output columns to read.
    if (comando.retornaLinhas()) {
        comando.abre();
        if (comando.proximo())
            saida = comando.valor(0);
        comando.fecha();
    } else {
        comando.executa();
        if (comando.quantidadeColunas() > 0)
            saida = comando.valor(0);
    }
    // The output is already copied into saida; an exception earlier skips this commit.
    transacao.confirma();
    return saida;
}
