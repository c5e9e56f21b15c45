/*
 * Runs a query object against a small real database, in forward-only and in two-way form. The
 * fixture commits a table of three rows, and each test opens its own transaction on that
 * connection and follows one order of calls: transaction, SQL, parameters, then open or execute.
 * The tests fix where the cursor stands, what is read past the last row, and what has to survive a
 * reconnection or a change of SQL on the same object.
 */
#include "store/Consulta.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Transacao.h"
#include "support/BancoTeste.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {
class ConsultaTest : public TesteComPasta
{
protected:
    ConsultaTest()
    {
        m_conexao.cria(arquivo(), credenciaisTeste());
        Transacao transacao(m_conexao);
        Comando(transacao, QStringLiteral("CREATE TABLE T (I INTEGER, V DOUBLE PRECISION)")).executa();
        // Firebird lets statements use a new table only once its creation is committed. Retaining
        // keeps the same transaction open for the INSERT prepared next.
        transacao.confirmaRetendo();
        Comando insercao(transacao, QStringLiteral("INSERT INTO T VALUES (?, ?)"));
        for (int i = 1; i <= 3; ++i) {
            insercao.defineParametro(0, i);
            // The rows hold 1.50, 3.00 and 4.50, so row 2 reads back as 300 centavos.
            insercao.defineParametro(1, Dinheiro::deCentavos(i * 150));
            insercao.executa();
        }
        transacao.confirma();
    }

    QString arquivo() const { return QDir(m_programa.dados()).filePath(QStringLiteral("C.FDB")); }

    Conexao m_conexao;
};

TEST_F(ConsultaTest, UnidirecionalAndaSoParaFrente)
{
    Transacao transacao(m_conexao);
    Consulta consulta(Consulta::Direcao::Unidirecional);
    consulta.defineTransacao(&transacao);
    consulta.defineSql(QStringLiteral("SELECT I, V FROM T WHERE I >= ? ORDER BY I"));
    consulta.defineParametro(0, 2);
    consulta.abre();
    EXPECT_TRUE(consulta.bof());
    EXPECT_FALSE(consulta.eof());
    EXPECT_EQ(consulta.campo(QStringLiteral("I")).inteiro(), 2);
    EXPECT_EQ(consulta.campo(QStringLiteral("V")).dinheiro(), Dinheiro::deCentavos(300));
    consulta.proximo();
    EXPECT_FALSE(consulta.bof());
    EXPECT_EQ(consulta.campo(0).inteiro(), 3);
    consulta.proximo();
    EXPECT_TRUE(consulta.eof());
    EXPECT_TRUE(consulta.campo(0).nulo());
    EXPECT_THROW(consulta.anterior(), ErroBanco);
    // The parameter stays bound to 2 when the query is run again, so the first row is again row 2
    // and not row 1.
    consulta.primeiro();
    EXPECT_EQ(consulta.campo(0).inteiro(), 2) << "primeiro opens it again";
}

// The typed reads give what a Campo gives, straight from the engine's row
// or from the in-memory table, on a row and once past the last one.
TEST_F(ConsultaTest, LeiturasTipadasComoCampo)
{
    Transacao transacao(m_conexao);
    for (const Consulta::Direcao direcao :
         {Consulta::Direcao::Unidirecional, Consulta::Direcao::Bidirecional}) {
        Consulta consulta(direcao);
        consulta.defineTransacao(&transacao);
        consulta.defineSql(QStringLiteral("SELECT I, V, CAST(I AS VARCHAR(5)), CAST('2016-02-29' AS DATE), "
                                          "CAST(NULL AS INTEGER), CAST(NULL AS CHAR(3)) FROM T ORDER BY I"));
        consulta.abre();
        // Field by field, the direct read has to agree with the Campo, nulls included: columns 4
        // and 5 are null on every row.
        const auto comoCampo = [&consulta] {
            for (int i = 0; i < 6; ++i) {
                const Campo campo = consulta.campo(i);
                EXPECT_EQ(consulta.nulo(i), campo.nulo()) << i;
                EXPECT_EQ(consulta.texto(i), campo.texto()) << i;
                EXPECT_EQ(consulta.inteiro(i), campo.inteiro()) << i;
                EXPECT_EQ(consulta.data(i), campo.data()) << i;
                EXPECT_EQ(consulta.dinheiro(i), campo.dinheiro()) << i;
            }
        };
        comoCampo();
        EXPECT_EQ(consulta.texto(0), QStringLiteral("1"));
        EXPECT_EQ(consulta.data(3), QDate(2016, 2, 29));
        // Three steps from the first of three rows leave the query just past the last one, where
        // both ways of reading are compared again.
        for (int i = 0; i < 3; ++i)
            consulta.proximo();
        ASSERT_TRUE(consulta.eof());
        comoCampo();
    }
}

TEST_F(ConsultaTest, BidirecionalPreparaDeNovoQuandoAConexaoMuda)
{
    Transacao transacao(m_conexao);
    Consulta consulta;
    consulta.defineTransacao(&transacao);
    consulta.defineSql(QStringLiteral("SELECT I FROM T ORDER BY I"));
    consulta.abre();
    EXPECT_EQ(consulta.tabela().quantidadeLinhas(), 3);
    consulta.ultimo();
    EXPECT_EQ(consulta.campo(0).inteiro(), 3);
    // Only the connection is renewed here. The same transaction and query objects go on, so abre
    // has to prepare the SQL again by itself.
    m_conexao.desconecta();
    m_conexao.conecta(arquivo(), credenciaisTeste());
    consulta.abre();
    EXPECT_TRUE(consulta.bof());
    EXPECT_EQ(consulta.campo(0).inteiro(), 1);
    consulta.fecha();
    EXPECT_FALSE(consulta.ativa());
    EXPECT_TRUE(consulta.vazia());
}

TEST_F(ConsultaTest, ExecutaComandoSemLinhas)
{
    Transacao transacao(m_conexao);
    Consulta comando(Consulta::Direcao::Unidirecional);
    comando.defineTransacao(&transacao);
    comando.defineSql(QStringLiteral("DELETE FROM T WHERE I = ?"));
    comando.defineParametro(0, 1);
    comando.executa();
    // The uncommitted DELETE is seen by the same transaction, so 3 - 1 = 2 rows are counted.
    // Firebird folds the unquoted alias to TOTAL.
    comando.defineSql(QStringLiteral("SELECT COUNT(*) AS Total FROM T"));
    comando.abre();
    EXPECT_EQ(comando.campo(QStringLiteral("TOTAL")).inteiro(), 2);
}
} // namespace
