/*
 * Runs the database layer against a real Firebird file and checks what comes back: values,
 * transactions, errors and stored procedures. The fixture creates the database, and tables are
 * made through a helper that commits, so that the transaction a test opens afterwards can see
 * them. A test then builds a Comando on its Transacao, sets parameters by position from 0, runs
 * it, and for a query calls abre and then proximo before it reads a row. Work that is not
 * confirmed is undone when the Transacao goes out of scope, and many tests end that way on
 * purpose.
 */
#include "store/Procedimento.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Transacao.h"
#include "support/BancoTeste.h"

#include <QDate>
#include <QDateTime>
#include <QDir>

#include <gtest/gtest.h>

namespace {
// A new, empty database of the test's own.
class CamadaFirebirdTest : public TesteComPasta
{
protected:
    // GoogleTest builds a new fixture object for each test, so tables named T in different tests
    // never meet. The connection is left open by cria, which is why the tests start transactions
    // without calling conecta.
    CamadaFirebirdTest() { m_conexao.cria(arquivo(), credenciaisTeste()); }

    QString arquivo() const { return QDir(m_programa.dados()).filePath(QStringLiteral("TESTE.FDB")); }

    // Runs one statement in a transaction of its own and confirms it before returning. Call it
    // before opening the test's transaction: a new table has to be committed before other
    // transactions can rely on it. If the statement throws, confirma is not reached and the
    // transaction is undone.
    void executa(const QString &sql)
    {
        Transacao transacao(m_conexao);
        Comando(transacao, sql).executa();
        transacao.confirma();
    }

    // Counts in a second transaction, so rows that the test's own transaction has not confirmed
    // are left out of the result; several tests depend on that. The table name is joined into the
    // SQL because a parameter cannot stand for a name.
    int conta(const QString &tabela)
    {
        Transacao transacao(m_conexao);
        Comando contagem(transacao, QStringLiteral("SELECT COUNT(*) AS TOTAL FROM ") + tabela);
        contagem.abre();
        contagem.proximo();
        // The alias is TOTAL and the name asked for is Total: columns are found whatever the
        // letter case.
        return contagem.campo(QStringLiteral("Total")).inteiro();
    }

    // The transactions and commands are locals of the test bodies, so they are destroyed before
    // this connection is.
    Conexao m_conexao;
};

TEST_F(CamadaFirebirdTest, NovoBancoTemDialeto3Win1252EPaginasDe8192)
{
    Transacao transacao(m_conexao);
    Comando consulta(transacao,
                     QStringLiteral("SELECT D.RDB$CHARACTER_SET_NAME, M.MON$SQL_DIALECT, "
                                    "M.MON$PAGE_SIZE FROM RDB$DATABASE D CROSS JOIN MON$DATABASE M"));
    // Both system tables hold a single row, so the cross join gives exactly one, and the second
    // proximo must answer false.
    consulta.abre();
    ASSERT_TRUE(consulta.proximo());
    EXPECT_EQ(consulta.campo(0).texto(), QStringLiteral("WIN1252"));
    EXPECT_EQ(consulta.campo(1).inteiro(), 3);
    EXPECT_EQ(consulta.campo(2).inteiro(), 8192);
    EXPECT_FALSE(consulta.proximo());
}

TEST_F(CamadaFirebirdTest, ValoresIdaEVoltaPorPosicaoEPorNome)
{
    executa(
        QStringLiteral("CREATE TABLE T (I INTEGER, G BIGINT, D DOUBLE PRECISION, N NUMERIC(15,2), "
                       "V VARCHAR(40), C CHAR(6), DT DATE, TS TIMESTAMP, B BLOB SUB_TYPE TEXT, L BOOLEAN)"));
    const QDate data(2016, 2, 29);
    // Firebird keeps times in ten-thousandths of a second, so the 250 milliseconds are stored
    // exactly and the comparison further down can be for equality.
    const QDateTime momento(QDate(1899, 12, 30), QTime(13, 45, 30, 250));
    // At one byte a letter this is 70003 bytes, more than the 65535 that one blob segment can
    // hold, so the text has to be written and read in pieces. The accented letters sit at the very
    // end, where a lost last piece would show.
    const QString longo = QString(70000, u'x') + QStringLiteral("ção");
    {
        Transacao transacao(m_conexao);
        Comando insercao(transacao, QStringLiteral("INSERT INTO T VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        ASSERT_EQ(insercao.quantidadeParametros(), 10);
        // The values follow the column order of T. 1234.56 goes into NUMERIC(15,2) and is read
        // back as 123456 centavos; "xy" goes into CHAR(6), which the engine pads to six letters.
        const QVariantList valores{-7,
                                   qlonglong(9'000'000'000'000LL),
                                   0.1,
                                   1234.56,
                                   QStringLiteral("abc"),
                                   "xy",
                                   data,
                                   momento,
                                   longo,
                                   true};
        for (int i = 0; i < valores.size(); ++i)
            insercao.defineParametro(i, valores[i]);
        insercao.executa();
        // A cleared parameter is sent as NULL, so the second run of the same prepared statement
        // stores a row of ten NULLs.
        insercao.limpaParametros();
        insercao.executa();
        transacao.confirma();
    }
    Transacao transacao(m_conexao);
    // NULLS LAST fixes the order the checks count on: first the row with I = -7, then the row of
    // NULLs.
    Comando consulta(transacao, QStringLiteral("SELECT * FROM T ORDER BY I NULLS LAST"));
    consulta.abre();
    ASSERT_TRUE(consulta.proximo());
    EXPECT_EQ(consulta.quantidadeColunas(), 10);
    EXPECT_EQ(consulta.nomeColuna(4), QStringLiteral("V"));
    EXPECT_EQ(consulta.campo(QStringLiteral("i")).inteiro(), -7);
    EXPECT_EQ(consulta.campo(1).inteiro64(), 9'000'000'000'000LL);
    EXPECT_DOUBLE_EQ(consulta.campo(2).real(), 0.1);
    EXPECT_EQ(consulta.campo(QStringLiteral("N")).dinheiro(), Dinheiro::deCentavos(123456));
    EXPECT_EQ(consulta.campo(QStringLiteral("V")).texto(), QStringLiteral("abc"));
    EXPECT_EQ(consulta.campo(QStringLiteral("C")).texto(), QStringLiteral("xy"))
        << "CHAR comes without padding";
    EXPECT_EQ(consulta.campo(QStringLiteral("DT")).data(), data);
    EXPECT_EQ(consulta.campo(QStringLiteral("TS")).dataHora(), momento);
    EXPECT_EQ(consulta.campo(QStringLiteral("B")).texto(), longo);
    EXPECT_EQ(consulta.valor(QStringLiteral("L")), QVariant(true));
    // The typed reads, straight from the row or through a Campo, give what
    // a Campo gives, on a row of values and on a row of NULLs.
    const auto tipadasComoCampo = [&consulta] {
        // Each typed read is tried on each column, also where the type does not fit, because the
        // two ways of reading must agree there too. The integer read is compared with inteiro64,
        // since column 1 holds 9'000'000'000'000, too large for 32 bits.
        for (int i = 0; i < consulta.quantidadeColunas(); ++i) {
            const Campo campo = consulta.campo(i);
            EXPECT_EQ(consulta.nulo(i), campo.nulo()) << i;
            EXPECT_EQ(consulta.texto(i), campo.texto()) << i;
            EXPECT_EQ(consulta.data(i), campo.data()) << i;
            EXPECT_EQ(consulta.dinheiro(i), campo.dinheiro()) << i;
            EXPECT_EQ(consulta.inteiro(i), campo.inteiro64()) << i;
        }
    };
    tipadasComoCampo();
    ASSERT_TRUE(consulta.proximo());
    tipadasComoCampo();
    for (int i = 0; i < consulta.quantidadeColunas(); ++i)
        EXPECT_TRUE(consulta.campo(i).nulo()) << i;
    // A NULL reads as 0, an empty text or an invalid date, so nulo() is the way to tell it from a
    // stored zero or empty text.
    EXPECT_EQ(consulta.campo(0).inteiro(), 0);
    EXPECT_EQ(consulta.campo(4).texto(), QString());
    EXPECT_FALSE(consulta.campo(6).data().isValid());
    EXPECT_FALSE(consulta.proximo());
    // An unknown column name is answered with -1 by indiceColuna but is an error for valor.
    EXPECT_EQ(consulta.indiceColuna(QStringLiteral("NAO_HA")), -1);
    EXPECT_THROW(consulta.valor(QStringLiteral("NAO_HA")), ErroBanco);
}

// A statement run many times: each run takes exactly the values set for it,
// whether they went straight into the message or the engine converted them,
// and refuses what the engine refuses.
TEST_F(CamadaFirebirdTest, ExecucoesSeguidasMisturamValoresDiretosEConvertidos)
{
    executa(QStringLiteral("CREATE TABLE T (K INTEGER, I INTEGER, D DOUBLE PRECISION, V VARCHAR(3))"));
    Transacao transacao(m_conexao);
    Comando insercao(transacao, QStringLiteral("INSERT INTO T VALUES (?, ?, ?, ?)"));
    // Sets all four positions and runs the insert. The key goes through the typed setter and the
    // others through QVariant, so one run can mix values that fit the column with values that need
    // converting.
    const auto insere = [&](int chave, const QVariant &inteiro, const QVariant &real, const QVariant &texto) {
        insercao.defineInteiro(0, chave);
        insercao.defineParametro(1, inteiro);
        insercao.defineParametro(2, real);
        insercao.defineParametro(3, texto);
        insercao.executa();
    };
    insere(1, 7, 1.5, QStringLiteral("abc"));
    // The text " 42 " becomes the integer 42. "ab   " has five letters for a VARCHAR(3), but the
    // excess is just spaces, so it is stored cut to "ab ".
    insere(2, QStringLiteral(" 42 "), 3, QStringLiteral("ab   "));
    // 2.6 is rounded to 3 for the INTEGER column, the text "0.25" becomes a number, and the empty
    // QVariant is stored as NULL.
    insere(3, 2.6, QStringLiteral("0.25"), QVariant());
    // The positions may be set in any order. Position 2 had a number in the run before and must
    // now be stored as NULL.
    insercao.defineTexto(3, QStringLiteral("çã"));
    insercao.defineInteiro(0, 4);
    insercao.defineReal(1, 9.0);
    insercao.defineNulo(2);
    insercao.executa();
    insercao.defineInteiro(0, 5);
    // Four letters do not fit in VARCHAR(3), and unlike spaces they are not cut: the run fails.
    insercao.defineTexto(3, QStringLiteral("abcd"));
    EXPECT_THROW(insercao.executa(), ErroBanco);
    // 8'000'000'000 is above 2'147'483'647, the largest INTEGER, so this run is refused as well,
    // although the text now fits.
    insercao.defineInteiro(1, 8'000'000'000LL);
    insercao.defineTexto(3, QStringLiteral("x"));
    EXPECT_THROW(insercao.executa(), ErroBanco);

    // The same transaction reads its own unconfirmed rows. Two failed runs have not ended it, and
    // neither left a row with key 5.
    Comando consulta(transacao, QStringLiteral("SELECT K, I, D, V FROM T ORDER BY K"));
    consulta.abre();
    QStringList linhas;
    while (consulta.proximo())
        linhas << QStringLiteral("%1|%2|%3|%4")
                      .arg(consulta.campo(0).texto(),
                           consulta.campo(1).nulo() ? QStringLiteral("-") : consulta.campo(1).texto(),
                           consulta.campo(2).nulo() ? QStringLiteral("-") : QString::number(consulta.real(2)),
                           consulta.campo(3).nulo() ? QStringLiteral("-") : consulta.campo(3).texto());
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("1|7|1.5|abc"), QStringLiteral("2|42|3|ab "),
                                   QStringLiteral("3|3|0.25|-"), QStringLiteral("4|9|-|çã")}));
}

TEST_F(CamadaFirebirdTest, TextoGravadoEmWin1252UmBytePorLetra)
{
    executa(QStringLiteral("CREATE TABLE T (V VARCHAR(40))"));
    // Each of these letters is one UTF-16 unit in the QString and one byte in WIN1252, so
    // OCTET_LENGTH must equal size(). In UTF-8 the letter ç would take two bytes and € three.
    const QString acentos = QStringLiteral("Ação Íñdio çÇ ÁÉÍÓÚ ãõ ü º ª €");
    Transacao transacao(m_conexao);
    Comando insercao(transacao, QStringLiteral("INSERT INTO T VALUES (?)"));
    insercao.defineParametro(0, acentos);
    insercao.executa();
    Comando consulta(transacao, QStringLiteral("SELECT V, OCTET_LENGTH(V) FROM T WHERE V = ?"));
    // The search text has to be encoded as the stored one was, or the WHERE finds no row.
    consulta.defineParametro(0, acentos);
    consulta.abre();
    ASSERT_TRUE(consulta.proximo());
    EXPECT_EQ(consulta.campo(0).texto(), acentos);
    EXPECT_EQ(consulta.campo(1).inteiro(), acentos.size());
}

TEST_F(CamadaFirebirdTest, DinheiroViajaEmReaisEVoltaExato)
{
    executa(QStringLiteral("CREATE TABLE T (VALOR DOUBLE PRECISION)"));
    // The column is a DOUBLE PRECISION in reais, so 12'345'678 ten-thousandths travel as 1234.5678
    // and the last value as 0.0001. Binary fractions hold such numbers approximately, so reading
    // has to round back to the same Dinheiro.
    const Dinheiro valores[] = {Dinheiro::deDecimilesimos(12'345'678), Dinheiro::deCentavos(-1),
                                Dinheiro::maximo(), Dinheiro::deDecimilesimos(1)};
    Transacao transacao(m_conexao);
    Comando insercao(transacao, QStringLiteral("INSERT INTO T VALUES (?)"));
    for (const Dinheiro valor : valores) {
        insercao.defineParametro(0, valor);
        insercao.executa();
    }
    Comando consulta(transacao, QStringLiteral("SELECT VALOR FROM T"));
    consulta.abre();
    // Rows are paired with the values by position, so they must come back in the order in which
    // they were inserted.
    for (const Dinheiro valor : valores) {
        ASSERT_TRUE(consulta.proximo());
        EXPECT_EQ(consulta.campo(0).dinheiro(), valor);
    }
}

TEST_F(CamadaFirebirdTest, TransacaoNaoConfirmadaDesfazAoSair)
{
    executa(QStringLiteral("CREATE TABLE T (I INTEGER)"));
    {
        // The block ends without confirma, and leaving it destroys the transaction, which undoes
        // the insert before conta looks.
        Transacao transacao(m_conexao, Transacao::Tipo::LeituraConfirmada);
        Comando(transacao, QStringLiteral("INSERT INTO T VALUES (1)")).executa();
        EXPECT_TRUE(transacao.ativa());
    }
    EXPECT_EQ(conta(QStringLiteral("T")), 0);
}

TEST_F(CamadaFirebirdTest, ConfirmaRetendoMantemATransacaoEOutrosVeem)
{
    executa(QStringLiteral("CREATE TABLE T (I INTEGER)"));
    Transacao transacao(m_conexao);
    Comando insercao(transacao, QStringLiteral("INSERT INTO T VALUES (?)"));
    insercao.defineParametro(0, 1);
    insercao.executa();
    // Confirms the row but keeps the transaction and the prepared insert in use, so the same
    // Comando can run again below.
    transacao.confirmaRetendo();
    EXPECT_TRUE(transacao.ativa());
    EXPECT_EQ(conta(QStringLiteral("T")), 1);
    insercao.defineParametro(0, 2);
    insercao.executa();
    // Undoes just what came after confirmaRetendo: row 2 goes and row 1 stays, so the count is
    // still 1.
    transacao.desfazRetendo();
    EXPECT_TRUE(transacao.ativa());
    EXPECT_EQ(conta(QStringLiteral("T")), 1);
    transacao.confirma();
    EXPECT_FALSE(transacao.ativa());
    // A finished transaction cannot be confirmed a second time; that is an error and not a silent
    // no-op.
    EXPECT_THROW(transacao.confirma(), ErroBanco);
}

TEST_F(CamadaFirebirdTest, DesconectarDesfazOQueEstavaAtivoEAposentaOsComandos)
{
    executa(QStringLiteral("CREATE TABLE T (I INTEGER)"));
    Transacao transacao(m_conexao);
    Comando insercao(transacao, QStringLiteral("INSERT INTO T VALUES (1)"));
    insercao.executa();
    // Disconnects while the insert is still unconfirmed. The Transacao and Comando objects live
    // on, but one is no longer active and the other is obsolete.
    m_conexao.desconecta();
    EXPECT_FALSE(transacao.ativa());
    EXPECT_TRUE(insercao.obsoleto());
    // Connecting again to the same file does not revive the old command, which must be built anew.
    // The connection is also needed for the final count.
    m_conexao.conecta(arquivo(), credenciaisTeste());
    EXPECT_THROW(insercao.executa(), ErroBanco);
    EXPECT_EQ(conta(QStringLiteral("T")), 0);
}

TEST_F(CamadaFirebirdTest, ErroTrazATextoDoBanco)
{
    Transacao transacao(m_conexao);
    try {
        // No executa is called: the statement is prepared as the Comando is built, so an unknown
        // table already fails here.
        Comando(transacao, QStringLiteral("SELECT * FROM NAO_EXISTE"));
        FAIL() << "no error";
    } catch (const ErroBanco &erro) {
        EXPECT_TRUE(erro.mensagem().contains(QStringLiteral("Table unknown"))) << erro.what();
        EXPECT_TRUE(erro.mensagem().contains(QStringLiteral("NAO_EXISTE"))) << erro.what();
        EXPECT_EQ(erro.codigoSql(), -204);
    }
    try {
        Conexao outra;
        outra.conecta(QDir(m_programa.dados()).filePath(QStringLiteral("FALTA.FDB")), credenciaisTeste());
        FAIL() << "no error";
    } catch (const ErroBanco &erro) {
        EXPECT_TRUE(erro.mensagem().contains(QStringLiteral("FALTA.FDB"))) << erro.what();
    }
}

TEST_F(CamadaFirebirdTest, MensagemDoBancoComAcentos)
{
    // This text returns through the error message and not through a column, so its accents are
    // decoded on another path. The exception is committed first because the procedure refers to
    // it.
    executa(QStringLiteral("CREATE EXCEPTION E_TESTE 'Declaração já existe'"));
    executa(QStringLiteral("CREATE PROCEDURE P AS BEGIN EXCEPTION E_TESTE; END"));
    Transacao transacao(m_conexao);
    try {
        Comando(transacao, QStringLiteral("EXECUTE PROCEDURE P")).executa();
        FAIL() << "no error";
    } catch (const ErroBanco &erro) {
        EXPECT_TRUE(erro.mensagem().contains(QStringLiteral("Declaração já existe"))) << erro.what();
    }
}

TEST_F(CamadaFirebirdTest, LeituraConfirmadaSemEsperaFalhaNoConflito)
{
    executa(QStringLiteral("CREATE TABLE T (I INTEGER)"));
    executa(QStringLiteral("INSERT INTO T VALUES (1)"));
    // Holds an unconfirmed change to the one row while the second transaction updates it. The
    // second must fail at once: if it waited, the test would hang, as the same thread holds both.
    Transacao primeira(m_conexao, Transacao::Tipo::LeituraConfirmada);
    Comando(primeira, QStringLiteral("UPDATE T SET I = 2")).executa();
    Transacao segunda(m_conexao, Transacao::Tipo::LeituraConfirmada);
    Comando conflito(segunda, QStringLiteral("UPDATE T SET I = 3"));
    EXPECT_THROW(conflito.executa(), ErroBanco);
}

TEST_F(CamadaFirebirdTest, ProcedimentoPorNomeComSaidas)
{
    // COALESCE makes a missing input visible: a NULL in B comes out as the text 'nulo'.
    executa(QStringLiteral("CREATE PROCEDURE SOMA (A INTEGER, B VARCHAR(10), C DOUBLE PRECISION) "
                           "RETURNS (TOTAL DOUBLE PRECISION, TEXTO VARCHAR(20)) AS BEGIN "
                           "TOTAL = COALESCE(A, 0) + COALESCE(C, 0); TEXTO = COALESCE(B, 'nulo'); END"));
    Transacao transacao(m_conexao);
    Procedimento soma(QStringLiteral("SOMA"));
    // Just the procedure's name was given, so its inputs have to be looked up in the database, and
    // the transaction must be set before they are asked for.
    soma.defineTransacao(&transacao);
    EXPECT_EQ(soma.entradas(), QStringList({"A", "B", "C"}));
    // Names match in any letter case and may be set in any order. 10 plus 2.50 gives 12.50, read
    // as 1250 centavos, and B is left unset, so it goes in as NULL.
    soma.defineParametro(QStringLiteral("c"), Dinheiro::deCentavos(250));
    soma.defineParametro(QStringLiteral("A"), 10);
    soma.executa();
    EXPECT_EQ(soma.saida(QStringLiteral("TOTAL")).dinheiro(), Dinheiro::deCentavos(1250));
    EXPECT_EQ(soma.saida(QStringLiteral("TEXTO")).texto(), QStringLiteral("nulo"));
    EXPECT_THROW(soma.defineParametro(QStringLiteral("D"), 1), ErroBanco);
}
} // namespace
