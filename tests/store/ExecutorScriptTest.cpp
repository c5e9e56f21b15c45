/*
 * Checks the path of an SQL script from text to database: cutting it into statements, running them
 * in a transaction, and building a whole file from a folder of scripts. The cutting is tested on
 * plain text through a table of cases, with no database. The other tests use a database created in
 * a folder of their own and read the results back through a separate transaction or connection.
 * Failures are checked too, since an error has to name the statement, and for a folder also the
 * script, that caused it.
 */
#include "store/ExecutorScript.h"
#include "store/CriadorBanco.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Transacao.h"
#include "support/BancoTeste.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {
struct CasoDivisao
{
    const char *nome;
    const char *script;
    QStringList comandos;
};

// GoogleTest finds this overload by the argument's namespace and uses it when it prints a
// parameter; without it, the struct would be shown as raw bytes.
void PrintTo(const CasoDivisao &caso, std::ostream *saida)
{
    *saida << caso.nome;
}

class DivisaoScriptTest : public ::testing::TestWithParam<CasoDivisao>
{
};

TEST_P(DivisaoScriptTest, Divide)
{
    // The scripts are narrow literals with accented text, so they are decoded as UTF-8 before
    // cutting.
    EXPECT_EQ(ExecutorScript::divide(QString::fromUtf8(GetParam().script)), GetParam().comandos);
}

// A terminator counts only outside literals, quoted names and comments. Comments before or after a
// statement are dropped, while those inside it stay. After SET TERM ^ the semicolon in "EXIT;" no
// longer cuts, so the procedure comes out whole. Settings of the script tool vanish, in either
// case of letters, but SET GENERATOR is kept. The case name becomes part of the test name, so it
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Casos, DivisaoScriptTest,
    ::testing::Values(
        CasoDivisao{"Simples",
                    "CREATE TABLE A (I INTEGER);\nINSERT INTO A VALUES (1) ;",
                    {"CREATE TABLE A (I INTEGER)", "INSERT INTO A VALUES (1)"}},
        CasoDivisao{"SemTerminadorFinal", "SELECT 1 FROM RDB$DATABASE", {"SELECT 1 FROM RDB$DATABASE"}},
        CasoDivisao{"TerminadorEmLiteralENomeEntreAspas",
                    "INSERT INTO A VALUES ('a;b''c;');\nSELECT \"x;y\" FROM A;",
                    {"INSERT INTO A VALUES ('a;b''c;')", "SELECT \"x;y\" FROM A"}},
        CasoDivisao{
            "Comentarios",
            "-- cabeçalho; com ponto e vírgula\n/* bloco; */ SELECT 1 FROM R; -- fim;\n/* só comentário */",
            {"SELECT 1 FROM R"}},
        CasoDivisao{"ComentarioNoMeio",
                    "SELECT 1 /* a;b */ FROM R -- c;d\n WHERE 1 = 1;",
                    {"SELECT 1 /* a;b */ FROM R -- c;d\n WHERE 1 = 1"}},
        CasoDivisao{"SetTerm",
                    "SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN EXIT; END^\nSET TERM ; ^\nCOMMIT;",
                    {"CREATE PROCEDURE P AS BEGIN EXIT; END", "COMMIT"}},
        CasoDivisao{"ComandosDaFerramentaIgnorados",
                    "SET SQL DIALECT 3;\nSET NAMES WIN1252;\nset autoddl on;\nSET GENERATOR G TO 5;",
                    {"SET GENERATOR G TO 5"}}),
    [](const ::testing::TestParamInfo<CasoDivisao> &caso) { return std::string(caso.param.nome); });

// The database is created in the constructor body, when the base's folder and the connection
// member already exist.
class ExecutorScriptTest : public TesteComPasta
{
protected:
    ExecutorScriptTest() { m_conexao.cria(arquivo(), credenciaisTeste()); }
    QString arquivo() const { return QDir(m_programa.dados()).filePath(QStringLiteral("SCRIPT.FDB")); }

    Conexao m_conexao;
};

// COMMIT and ROLLBACK inside the script take effect: row 7 is committed, row 8 is undone, and one
// row remains. The procedure is called with no COMMIT in the script after its creation, so the
// executor must make new objects usable by itself.
TEST_F(ExecutorScriptTest, ExecutaProcedimentosComSetTermEConfirma)
{
    Transacao transacao(m_conexao);
    ExecutorScript executor(transacao);
    executor.executa(QStringLiteral("CREATE TABLE A (I INTEGER, T VARCHAR(10));\n"
                                    "SET TERM ^ ;\n"
                                    "CREATE PROCEDURE INSERE (I INTEGER) AS\n"
                                    "BEGIN\n"
                                    "  INSERT INTO A VALUES (:I, 'ação;');\n"
                                    "END^\n"
                                    "SET TERM ; ^\n"
                                    "EXECUTE PROCEDURE INSERE(7);\n"
                                    "COMMIT;\n"
                                    "INSERT INTO A VALUES (8, NULL);\n"
                                    "ROLLBACK;"));
    transacao.confirma();
    // A new transaction, so the rows read are those that were really committed.
    Transacao leitura(m_conexao);
    Comando consulta(leitura, QStringLiteral("SELECT I, T FROM A"));
    consulta.abre();
    ASSERT_TRUE(consulta.proximo());
    EXPECT_EQ(consulta.campo(0).inteiro(), 7);
    EXPECT_EQ(consulta.campo(1).texto(), QStringLiteral("ação;"));
    EXPECT_FALSE(consulta.proximo());
}

TEST_F(ExecutorScriptTest, FalhaDizQualComando)
{
    Transacao transacao(m_conexao);
    ExecutorScript executor(transacao);
    EXPECT_THROW(executor.executa(QStringLiteral("CREATE TABLE A (I INTEGER);\nINSERT INTO B VALUES (1);")),
                 ErroBanco);
    // After a failure the executor still holds the statement that failed, without its terminator.
    EXPECT_EQ(executor.comandoAtual(), QStringLiteral("INSERT INTO B VALUES (1)"));
}

TEST_F(ExecutorScriptTest, CriadorFazOBancoDosScriptsEmOrdemDeNome)
{
    const QDir pasta(m_programa.caminho());
    pasta.mkpath(QStringLiteral("sql"));
    // The file closes when the lambda ends, so its text is on disk before the scripts are read. A
    // failed ASSERT leaves just the lambda, not the test.
    auto escreve = [&](const QString &nome, const QByteArray &texto) {
        QFile arquivo(pasta.filePath(QStringLiteral("sql/") + nome));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(texto);
    };
    // Written before the table script on purpose: the insert works only if the scripts run by
    // name, 10 before 20.
    escreve(QStringLiteral("20_dados.sql"), "INSERT INTO VERSAO VALUES (2016, 100, 'Versão');");
    escreve(QStringLiteral("10_tabelas.sql"),
            "CREATE TABLE VERSAO (ANO INTEGER, VERSAO INTEGER, GERACAO VARCHAR(50));");
    const QString banco = pasta.filePath(QStringLiteral("NOVO.FDB"));
    CriadorBanco::cria(banco, pasta.filePath(QStringLiteral("sql")), credenciaisTeste());

    Conexao conexao;
    conexao.conecta(banco, credenciaisTeste());
    Transacao transacao(conexao);
    Comando consulta(transacao, QStringLiteral("SELECT GERACAO FROM VERSAO"));
    consulta.abre();
    ASSERT_TRUE(consulta.proximo());
    EXPECT_EQ(consulta.campo(0).texto(), QStringLiteral("Versão"));
    transacao.confirma();
    // Disconnects so that this connection no longer holds the file when the same path is built
    // again.
    conexao.desconecta();

    // Sorts last, so the build fails after the two good scripts have run.
    escreve(QStringLiteral("30_erro.sql"), "INSERT INTO NAO_EXISTE VALUES (1);");
    try {
        CriadorBanco::cria(banco, pasta.filePath(QStringLiteral("sql")), credenciaisTeste());
        FAIL() << "no error";
    } catch (const ErroBanco &erro) {
        EXPECT_TRUE(erro.mensagem().startsWith(QStringLiteral("30_erro.sql: "))) << erro.what();
        EXPECT_TRUE(erro.mensagem().contains(QStringLiteral("INSERT INTO NAO_EXISTE"))) << erro.what();
    }
    EXPECT_TRUE(QFile::exists(banco)) << "a failed build leaves the older file";
    EXPECT_FALSE(QFile::exists(banco + QStringLiteral(".novo")));
}
} // namespace
