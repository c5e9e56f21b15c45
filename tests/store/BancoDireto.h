#pragma once

#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"
#include "support/BancoTeste.h"

#include <QDir>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <ostream>

// Values in failure messages as text.
inline void PrintTo(const QVariant &valor, std::ostream *saida)
{
    *saida << (valor.isValid() ? valor.toString().toStdString() : std::string("NULL"));
}

// A test that talks to its own copy of the catalogue or of the template
// through plain statements, in one transaction that is never committed, to
// see what the procedures of the schema do.
class BancoDireto : public TesteComBanco
{
protected:
    explicit BancoDireto(const QString &arquivo)
    {
        m_conexao.conecta(QDir(m_programa.dados()).filePath(arquivo), credenciaisTeste());
    }

    // EXECUTE PROCEDURE with its inputs in declared order; the outputs.
    QVariantList executa(const QString &procedimento, const QVariantList &entradas = {})
    {
        Comando comando(m_transacao,
                        QStringLiteral("EXECUTE PROCEDURE %1%2").arg(procedimento, marcas(entradas)));
        defineTodos(comando, entradas);
        comando.executa();
        QVariantList saidas;
        for (int i = 0; i < comando.quantidadeColunas(); ++i)
            saidas << comando.valor(i);
        return saidas;
    }

    // Every row of a query, each value by position.
    QList<QVariantList> linhas(const QString &sql, const QVariantList &parametros = {})
    {
        Comando comando(m_transacao, sql);
        defineTodos(comando, parametros);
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

    // The rows of a selectable procedure called with these inputs.
    QList<QVariantList> seleciona(const QString &procedimento, const QVariantList &entradas = {})
    {
        return linhas(QStringLiteral("SELECT * FROM %1%2").arg(procedimento, marcas(entradas)), entradas);
    }

    // Column names of a selectable procedure's rows, in order.
    QStringList colunas(const QString &procedimento, const QVariantList &entradas)
    {
        Comando comando(m_transacao,
                        QStringLiteral("SELECT * FROM %1%2").arg(procedimento, marcas(entradas)));
        defineTodos(comando, entradas);
        comando.abre();
        QStringList nomes;
        for (int i = 0; i < comando.quantidadeColunas(); ++i)
            nomes << comando.nomeColuna(i);
        comando.fecha();
        return nomes;
    }

    // A single value of a query's first row.
    QVariant valor(const QString &sql, const QVariantList &parametros = {})
    {
        const QList<QVariantList> resultado = linhas(sql, parametros);
        return resultado.isEmpty() ? QVariant() : resultado.first().value(0);
    }

    int conta(const QString &tabela, const QString &condicao = QString())
    {
        QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + tabela;
        if (!condicao.isEmpty())
            sql += QStringLiteral(" WHERE ") + condicao;
        return valor(sql).toInt();
    }

    Conexao m_conexao;
    Transacao m_transacao{m_conexao};

private:
    static QString marcas(const QVariantList &valores)
    {
        if (valores.isEmpty())
            return QString();
        QStringList interrogacoes;
        for (int i = 0; i < valores.size(); ++i)
            interrogacoes << QStringLiteral("?");
        return QStringLiteral("(") + interrogacoes.join(QStringLiteral(", ")) + QStringLiteral(")");
    }

    static void defineTodos(Comando &comando, const QVariantList &valores)
    {
        for (int i = 0; i < valores.size(); ++i)
            comando.defineParametro(i, valores[i]);
    }
};
