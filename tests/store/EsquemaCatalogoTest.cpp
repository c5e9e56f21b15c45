// The catalogue's procedures and the revenue-code rows both databases carry.

#include "domain/ambiente/NomesArquivos.h"
#include "store/BancoDireto.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {
// Calls the catalogue's stored procedures directly, passing inputs by position, and reads the
// tables back to compare whole result sets. BancoDireto is given the catalogue's name, and its
// executa, linhas, valor and conta carry the calls and the queries. The procedure tests first
// create rows through salva, then check what an update, a status change or a lookup does to them.
// The CODRET tests add no rows and examine the revenue codes the database is delivered with. Exact
// row counts and whole-table comparisons hold because a test starts from a catalogue without
// declarations.
class EsquemaCatalogoTest : public BancoDireto
{
protected:
    EsquemaCatalogoTest() : BancoDireto(NomesArquivos::Catalogo) {}

    // INCLUI_ATU_ZELM of the catalogue for a company of 2016.
    int salva(const QVariant &chave, const QString &ni, const QString &nome, const QVariant &responsavel)
    {
        // Inputs are matched by position, so the list must keep the procedure's parameter order. A
        // null chave asks for a new row, and a key that exists updates that row.
        QVariantList entradas{chave, QStringLiteral("2016"), QVariant(),         QDate(1899, 12, 30),
                              0,     QStringLiteral("O"),    QStringLiteral("0")};
        // ni is used twice, as the declarant's number and inside the file name: 123456780001 gives
        // ZELM2016123456780001002016.FDB. The name and telephone of the responsible person are
        // sent even when responsavel is null.
        entradas << 0 << 1 << 0 << 0 << 0 << QString() << 0 << 0 << 0 << 0 << QStringLiteral("N")
                 << QStringLiteral("N") << QStringLiteral("N") << QStringLiteral("N") << QStringLiteral("F")
                 << 0 << QStringLiteral("2") << ni << nome << QStringLiteral("0001") << QString()
                 << responsavel << QStringLiteral("JOÃO") << QStringLiteral("61")
                 << QStringLiteral("33334444") << QString() << QString() << QString()
                 << QStringLiteral("ZELM2016") + ni + QStringLiteral("002016.FDB");
        // The first output is the key of the saved row. A null or absent output becomes 0, which a
        // test for a key above zero would catch.
        return executa(QStringLiteral("INCLUI_ATU_ZELM"), entradas).value(0).toInt();
    }
};

TEST_F(EsquemaCatalogoTest, CatalogoEntregueVazioNaVersao100De2016)
{
    EXPECT_EQ(linhas(QStringLiteral("SELECT ANO, VERSAO FROM VERSAO")), (QList<QVariantList>{{2016, 100}}));
    // Counts cannot be negative, so a sum of zero proves that both tables are empty.
    EXPECT_EQ(conta(QStringLiteral("ZELMS")) + conta(QStringLiteral("RESPONSAVEIS")), 0);
}

TEST_F(EsquemaCatalogoTest, DeclaracaoIncluidaAlteradaESeuResponsavel)
{
    const int chave = salva(QVariant(), QStringLiteral("123456780001"), QStringLiteral("EMPRESA"),
                            QStringLiteral("123456789"));
    EXPECT_GT(chave, 0);
    // Saving under the key just returned must give the same key back, while the name changes from
    // EMPRESA to EMPRESA SA.
    EXPECT_EQ(salva(chave, QStringLiteral("123456780001"), QStringLiteral("EMPRESA SA"),
                    QStringLiteral("123456789")),
              chave);
    // Comparing the complete list also proves that the second save did not add a row.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NM_NM_EMPR FROM ZELMS")),
              (QList<QVariantList>{{QStringLiteral("EMPRESA SA")}}));
    // Two saves with the same responsible person leave one row, so the person is not duplicated.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT NR_PF, NM_RESP, ED_DDD FROM RESPONSAVEIS")),
        (QList<QVariantList>{{QStringLiteral("123456789"), QStringLiteral("JOÃO"), QStringLiteral("61")}}));

    const int outra = salva(QVariant(), QStringLiteral("999999990001"), QStringLiteral("OUTRA"), QVariant());
    EXPECT_NE(outra, chave);
    EXPECT_EQ(conta(QStringLiteral("RESPONSAVEIS")), 1) << "no responsible person without a CPF";

    // After two inserts no row has chave + 50, so this takes the path of a key that is given but
    // not found.
    const int semLinha =
        salva(chave + 50, QStringLiteral("888888880001"), QStringLiteral("NOVA"), QVariant());
    EXPECT_NE(semLinha, chave + 50) << "a key no row has inserts under a new key";
    // The rows are EMPRESA SA, OUTRA and NOVA; of the four saves, the second was an update.
    EXPECT_EQ(conta(QStringLiteral("ZELMS")), 3);
}

TEST_F(EsquemaCatalogoTest, StatusEIndicadoresPorIdentidade)
{
    salva(QVariant(), QStringLiteral("123456780001"), QStringLiteral("EMPRESA"), QVariant());
    // Type, number and year together find a declaration without its key. The procedures below take
    // these three first, in this order, followed by any new values.
    const QVariantList identidade{QStringLiteral("2"), QStringLiteral("123456780001"),
                                  QStringLiteral("2016")};
    executa(QStringLiteral("ATUALIZA_IN_STATUS"), identidade + QVariantList{5});
    EXPECT_EQ(valor(QStringLiteral("SELECT IN_STATUS FROM ZELMS")).toInt(), 5);

    EXPECT_EQ(executa(QStringLiteral("BUSCA_FLAGS"), identidade),
              (QVariantList{0, 0, QStringLiteral("N"), 0}));
    // The four values go in with the same order and types in which BUSCA_FLAGS returns them, so
    // the read below can compare them one to one.
    executa(QStringLiteral("ATUALIZA_FLAGS"), identidade + QVariantList{1, 0, QStringLiteral("S"), 1});
    EXPECT_EQ(executa(QStringLiteral("BUSCA_FLAGS"), identidade),
              (QVariantList{1, 0, QStringLiteral("S"), 1}));
    // Same declarant, but a year that has no row: the procedure still yields its four outputs, all
    // null. A caller must therefore test for null and not for a missing result.
    EXPECT_EQ(executa(QStringLiteral("BUSCA_FLAGS"),
                      {QStringLiteral("2"), QStringLiteral("123456780001"), QStringLiteral("2015")}),
              (QVariantList{QVariant(), QVariant(), QVariant(), QVariant()}));
}

TEST_F(EsquemaCatalogoTest, ChaveDoCatalogoVemDoGerador)
{
    // The plain INSERT asks for key 900, bypassing the procedure, to show that the table itself
    // decides the key.
    Comando(m_transacao,
            QStringLiteral("INSERT INTO ZELMS (ZELM_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, ARQUIVO) "
                           "VALUES (900, '1', '123456789', '2016', 'X.FDB')"))
        .executa();
    const int chave =
        salva(QVariant(), QStringLiteral("123456780001"), QStringLiteral("EMPRESA"), QVariant());
    // 900 is replaced by the generator's next value, and the save then takes the one after it: if
    // chave is 2, the keys are 1 and 2. A kept 900 would break this list.
    EXPECT_EQ(linhas(QStringLiteral("SELECT ZELM_DK FROM ZELMS ORDER BY ZELM_DK")),
              (QList<QVariantList>{{chave - 1}, {chave}}));
}

// Rows the program's rules rely on.
TEST_F(EsquemaCatalogoTest, CodigosDeReceitaDeTodosOsAnos)
{
    struct Caso
    {
        const char *codigo;
        const char *anexo;
        // Years are text here because CODRET is compared with quoted years; with four digits, text
        // order equals numeric order.
        const char *primeiroAno;
    };
    const Caso casos[] = {{"0561", "0", "2003"}, {"0588", "0", "2003"}, {"3533", "0", "2003"},
                          {"5928", "2", "2003"}, {"5936", "2", "2003"}, {"1895", "2", "2003"},
                          {"6800", "1", "2003"}, {"1889", "3", "2010"}, {"5565", "0", "2005"},
                          {"5952", "0", "2004"}, {"8045", "0", "2003"}, {"5706", "0", "2003"}};
    for (const Caso &caso : casos) {
        // Adds the code to a failure message, since the loop runs the same two checks for all
        // cases.
        SCOPED_TRACE(caso.codigo);
        const QVariantList filtro{QString::fromLatin1(caso.codigo), QString::fromLatin1(caso.anexo)};
        // MIN over no rows is null and reads as an empty string, so a code missing from this annex
        // fails as well. Code 1889 in annex 3, for example, must start in 2010.
        EXPECT_EQ(
            valor(QStringLiteral("SELECT MIN(ANO) FROM CODRET WHERE COD_RETENCAO = ? AND ANEXO = ?"), filtro)
                .toString(),
            QString::fromLatin1(caso.primeiroAno));
        // Every listed code must reach 2016. The two limits say nothing about the years between
        // them.
        EXPECT_EQ(
            valor(QStringLiteral("SELECT MAX(ANO) FROM CODRET WHERE COD_RETENCAO = ? AND ANEXO = ?"), filtro)
                .toString(),
            QStringLiteral("2016"));
    }
    EXPECT_EQ(conta(QStringLiteral("CODRET"), QStringLiteral("COD_RETENCAO = '6800' AND ANEXO <> '1'")), 0);
    EXPECT_EQ(conta(QStringLiteral("CODRET"), QStringLiteral("ANO < '2003' OR ANO > '2016'")), 0);
}

TEST_F(EsquemaCatalogoTest, AtributosDosCodigosSaoLetrasConhecidas)
{
    // Counts the rows that break a rule, so zero means none does. NOT IN is unknown for a null,
    // which is then not counted; IS DISTINCT FROM does count a null against a letter.
    EXPECT_EQ(conta(QStringLiteral("CODRET"),
                    QStringLiteral("REGIME NOT IN ('C', 'E', 'P', 'F', 'N') "
                                   "OR COMPROVANTE IS DISTINCT FROM REGIME "
                                   "OR PF_PJ_AMBOS NOT IN ('F', 'J', 'A') "
                                   "OR IN4 NOT IN ('T', 'F') OR SUBJUDICE NOT IN ('T', 'F') "
                                   "OR DECIMO_TERCEIRO NOT IN ('T', 'F') "
                                   "OR ANEXO NOT IN ('0', '1', '2', '3') "
                                   "OR RESUMO IS NULL OR NAT_DECLARANTE IS NULL")),
              0);
    // The deduction and exempt-income lists are semicolon-separated text compared as a whole, so
    // the order of their items matters too.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT DEDUCAO, RENDIMENTOS_ISENTOS, REGIME, DECIMO_TERCEIRO FROM CODRET "
                              "WHERE ANO = '2016' AND COD_RETENCAO = '3540' AND ANEXO = '0'")),
        (QList<QVariantList>{{QStringLiteral("1;2;3;4"), QStringLiteral("1;5;6;C"), QStringLiteral("C"),
                              QStringLiteral("T")}}));
    // Code 3562 has regime C in 2012 and E in 2013, so a lookup of the regime needs the year as
    // well as the code.
    EXPECT_EQ(valor(QStringLiteral("SELECT REGIME FROM CODRET WHERE ANO = ? AND COD_RETENCAO = '3562'"),
                    {QStringLiteral("2012")})
                  .toString(),
              QStringLiteral("C"));
    EXPECT_EQ(valor(QStringLiteral("SELECT REGIME FROM CODRET WHERE ANO = ? AND COD_RETENCAO = '3562'"),
                    {QStringLiteral("2013")})
                  .toString(),
              QStringLiteral("E"));
    EXPECT_EQ(valor(QStringLiteral("SELECT RESUMO FROM CODRET WHERE ANO = '2016' AND COD_RETENCAO = '0588'"))
                  .toString(),
              QStringLiteral("Rendimento do trabalho sem vínculo empregatício"));
}

TEST_F(EsquemaCatalogoTest, CorrecaoDeVersaoAplicaSeAosCodigos)
{
    // The update has no year condition, so it reaches the annex 0 rows of both codes in whatever
    // year they are.
    Comando(m_transacao, QStringLiteral("UPDATE CODRET c SET c.deducao = '1;2;3;4', c.rendimentos_isentos = "
                                        "'1;5;6' WHERE (c.anexo = '0') AND ((c.cod_retencao = '3540') OR "
                                        "(c.cod_retencao = '3556'))"))
        .executa();
    EXPECT_EQ(
        conta(QStringLiteral("CODRET"), QStringLiteral("COD_RETENCAO = '3556' AND RENDIMENTOS_ISENTOS = "
                                                       "'1;5;6'")),
        14);
}
} // namespace
