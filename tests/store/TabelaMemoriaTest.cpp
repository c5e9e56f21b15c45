/*
 * Checks the in-memory table: its cursor, edits, search, filter, order, the Qt model over it and
 * loading from a query. Most tests start from the four rows of pessoas() and compare the keys seen
 * through ids(). Filter and order change the rows seen and their positions, and the tests check
 * that the inserted rows and their order return once both are removed. The model reads the same
 * table but has to be told when its rows change. Only the loading test needs a database.
 */
#include "store/TabelaMemoria.h"
#include "store/ModeloTabelaMemoria.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Transacao.h"
#include "support/BancoTeste.h"

#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {
// The rows are out of order by every column and hold an accent, a lower-case name and a NULL, so
// that each rule of sorting and searching has a row to decide it. Many expectations below rely on
// the inserted order 3, 1, 2, 4.
TabelaMemoria pessoas()
{
    TabelaMemoria tabela({QStringLiteral("ID"), QStringLiteral("NOME"), QStringLiteral("UF")});
    tabela.acrescenta({3, QStringLiteral("Érica"), QStringLiteral("SP")});
    tabela.acrescenta({1, QStringLiteral("bruno"), QStringLiteral("RJ")});
    tabela.acrescenta({2, QStringLiteral("Ana"), QVariant()});
    tabela.acrescenta({4, QStringLiteral("Edson"), QStringLiteral("SP")});
    return tabela;
}

// Lists the keys in the order seen, after filter and sort. It reads by row number and leaves the
// cursor alone, and its lower-case "id" shows that column names ignore case.
QList<int> ids(const TabelaMemoria &tabela)
{
    QList<int> resultado;
    for (int i = 0; i < tabela.quantidadeLinhas(); ++i)
        resultado << tabela.valor(i, QStringLiteral("id")).toInt();
    return resultado;
}

// Reaching an end and trying to go past it are told apart: proximo() onto the last row does not
// raise eof, a further proximo() does, while ultimo() raises it at once.
TEST(TabelaMemoriaTest, CursorSegueAsRegrasDeInicioEFim)
{
    TabelaMemoria vazia({QStringLiteral("A")});
    EXPECT_TRUE(vazia.bof());
    EXPECT_TRUE(vazia.eof());
    // With no row under the cursor a field reads as null, whereas a deletion throws.
    EXPECT_TRUE(vazia.campo(0).nulo());
    EXPECT_THROW(vazia.exclui(), ErroBanco);

    TabelaMemoria tabela = pessoas();
    tabela.primeiro();
    EXPECT_TRUE(tabela.bof());
    EXPECT_FALSE(tabela.eof());
    tabela.anterior();
    EXPECT_TRUE(tabela.bof());
    EXPECT_EQ(tabela.campo(QStringLiteral("ID")).inteiro(), 3);
    tabela.proximo();
    EXPECT_FALSE(tabela.bof());
    EXPECT_EQ(tabela.campo(QStringLiteral("ID")).inteiro(), 1);
    tabela.ultimo();
    EXPECT_TRUE(tabela.eof());
    // From the last row (ID 4) this goes to ID 2. The next proximo() returns to ID 4 without eof,
    // and the one after that stays there and sets it.
    tabela.anterior();
    EXPECT_FALSE(tabela.eof());
    tabela.proximo();
    EXPECT_FALSE(tabela.eof());
    tabela.proximo();
    EXPECT_TRUE(tabela.eof());
    EXPECT_EQ(tabela.campo(QStringLiteral("ID")).inteiro(), 4) << "eof stays on the last row";
}

TEST(TabelaMemoriaTest, AcrescentaEditaExclui)
{
    TabelaMemoria tabela = pessoas();
    tabela.acrescenta();
    // Four rows stood at 0 to 3, so the new one is at 4 and the cursor moves to it.
    EXPECT_EQ(tabela.posicao(), 4);
    EXPECT_TRUE(tabela.campo(QStringLiteral("NOME")).nulo());
    tabela.defineCampo(QStringLiteral("nome"), QStringLiteral("Zé"));
    tabela.defineCampo(0, 5);
    EXPECT_EQ(tabela.valor(4, 1).toString(), QStringLiteral("Zé"));
    // Position 1 holds ID 1; after the deletion the cursor keeps its number and so shows ID 2.
    tabela.posiciona(1);
    tabela.exclui();
    EXPECT_EQ(ids(tabela), QList<int>({3, 2, 4, 5}));
    EXPECT_EQ(tabela.campo(QStringLiteral("ID")).inteiro(), 2) << "the row that followed";
    tabela.ultimo();
    // Here no row follows, so the cursor steps back from ID 5 to ID 4.
    tabela.exclui();
    EXPECT_EQ(tabela.campo(QStringLiteral("ID")).inteiro(), 4) << "the new last row";
    // Four values for three columns are refused.
    EXPECT_THROW(tabela.acrescenta({1, 2, 3, 4}), ErroBanco);
    EXPECT_THROW(tabela.campo(QStringLiteral("NAO_HA")), ErroBanco);
    tabela.limpa();
    EXPECT_TRUE(tabela.vazia());
    EXPECT_EQ(tabela.quantidadeColunas(), 3);
}

TEST(TabelaMemoriaTest, Localiza)
{
    TabelaMemoria tabela = pessoas();
    // Two rows have SP; the second criterion settles on Edson, at position 3. The values pair with
    // the columns by index.
    EXPECT_TRUE(tabela.localiza({QStringLiteral("UF"), QStringLiteral("NOME")},
                                {QStringLiteral("SP"), QStringLiteral("Edson")}));
    EXPECT_EQ(tabela.posicao(), 3);
    EXPECT_FALSE(tabela.localiza({QStringLiteral("NOME")}, {QStringLiteral("BRUNO")}));
    EXPECT_EQ(tabela.posicao(), 3) << "not found leaves the cursor";
    EXPECT_TRUE(tabela.localiza({QStringLiteral("NOME")}, {QStringLiteral("BRUNO")},
                                TabelaMemoria::SemDiferencaMaiusculas));
    EXPECT_EQ(tabela.posicao(), 1);
    // A partial key matches the beginning of the text: "ed" finds Edson.
    EXPECT_TRUE(tabela.localiza({QStringLiteral("NOME")}, {QStringLiteral("ed")},
                                TabelaMemoria::SemDiferencaMaiusculas | TabelaMemoria::ChaveParcial));
    EXPECT_EQ(tabela.posicao(), 3);
    // A null value is a valid key and finds Ana, whose UF is NULL.
    EXPECT_TRUE(tabela.localiza({QStringLiteral("UF")}, {QVariant()}));
    EXPECT_EQ(tabela.posicao(), 2);
    // The column holds an int and the key is a 64-bit integer: the comparison goes by value, not
    // by type.
    EXPECT_TRUE(tabela.localiza({QStringLiteral("ID")}, {qlonglong(1)}));
    EXPECT_EQ(tabela.posicao(), 1);
}

TEST(TabelaMemoriaTest, FiltraEOrdena)
{
    TabelaMemoria tabela = pessoas();
    tabela.ordena({QStringLiteral("NOME")});
    EXPECT_EQ(ids(tabela), QList<int>({2, 1, 4, 3})) << "alphabetical, accents and case aside";
    tabela.ordena(QList<TabelaMemoria::Ordem>{{QStringLiteral("UF"), true}, {QStringLiteral("ID"), false}});
    EXPECT_EQ(ids(tabela), QList<int>({3, 4, 1, 2})) << "NULL last when descending";
    // Position 2 in this order is ID 1, the row that the cursor must keep when the filter hides ID
    // 2.
    tabela.posiciona(2);
    tabela.defineFiltro(
        [](const RegistroTabela &registro) { return !registro.campo(QStringLiteral("UF")).nulo(); });
    EXPECT_EQ(ids(tabela), QList<int>({3, 4, 1}));
    EXPECT_EQ(tabela.campo(QStringLiteral("ID")).inteiro(), 1) << "the cursor stays on its row";
    // The filter stays in force without the order, so the inserted order returns but still lacks
    // ID 2.
    tabela.removeOrdem();
    EXPECT_EQ(ids(tabela), QList<int>({3, 1, 4}));
    tabela.removeFiltro();
    EXPECT_EQ(ids(tabela), QList<int>({3, 1, 2, 4}));
}

// A sort reads each criterion's values once: columns equal in every row,
// texts equal but for case, NULLs among numbers, mixed values and rows
// already in order must come out as the row-by-row comparison put them.
TEST(TabelaMemoriaTest, OrdenaComoAComparacaoLinhaALinha)
{
    // FIXO is equal in each row, NOME varies in case and accent, VALOR mixes a NULL with whole and
    // fractional numbers, and MISTO mixes numbers with texts.
    TabelaMemoria tabela({QStringLiteral("ID"), QStringLiteral("FIXO"), QStringLiteral("NOME"),
                          QStringLiteral("VALOR"), QStringLiteral("MISTO")});
    tabela.acrescenta({1, QStringLiteral("X"), QStringLiteral("ana"), 5, 2});
    tabela.acrescenta({2, QStringLiteral("X"), QStringLiteral("Bia"), QVariant(), QStringLiteral("10")});
    tabela.acrescenta({3, QStringLiteral("X"), QStringLiteral("ANA"), 2.5, QStringLiteral("1")});
    tabela.acrescenta({4, QStringLiteral("X"), QStringLiteral("Ána"), 5, QVariant()});
    tabela.acrescenta({5, QStringLiteral("X"), QStringLiteral("bia"), -1, 3.5});
    using O = TabelaMemoria::Ordem;
    struct Caso
    {
        const char *descricao;
        QList<O> ordem;
        QList<int> ids;
    };
    // In the MISTO case NULL comes first and the rest compare as text: "1", "10", "2", "3.5",
    // hence 4, 3, 2, 1, 5. In the last case the two forms of "bia" lead, NULL before -1. Then
    // comes "Ána", which ranks after "ana" and so precedes it when descending; 2.5 before 5
    // finally puts row 3 ahead of row 1.
    const QList<Caso> casos{
        {"a column equal in every row leaves the next to decide",
         {{QStringLiteral("FIXO"), false}, {QStringLiteral("ID"), true}},
         {5, 4, 3, 2, 1}},
        {"only the first is equal in every row", {{QStringLiteral("FIXO"), false}}, {1, 2, 3, 4, 5}},
        {"texts equal but for case keep their order", {{QStringLiteral("NOME"), false}}, {1, 3, 4, 2, 5}},
        {"NULL first, then numbers", {{QStringLiteral("VALOR"), false}}, {2, 5, 3, 1, 4}},
        {"NULL last when descending, equal numbers in their order",
         {{QStringLiteral("VALOR"), true}},
         {1, 4, 3, 5, 2}},
        {"numbers then texts as texts", {{QStringLiteral("MISTO"), false}}, {4, 3, 2, 1, 5}},
        {"rows already in order", {{QStringLiteral("ID"), false}}, {1, 2, 3, 4, 5}},
        {"criteria in turn",
         {{QStringLiteral("NOME"), true}, {QStringLiteral("VALOR"), false}},
         {2, 5, 4, 3, 1}},
    };
    for (const Caso &caso : casos) {
        // The cases share one table, so ties must fall back to the inserted order and not to the
        // previous case's: FIXO alone gives 1 to 5 right after a case that ended as 5 to 1.
        tabela.ordena(caso.ordem);
        EXPECT_EQ(ids(tabela), caso.ids) << caso.descricao;
    }
}

TEST(TabelaMemoriaTest, ModeloMostraAsLinhasVistas)
{
    TabelaMemoria tabela = pessoas();
    ModeloTabelaMemoria modelo(tabela);
    // Sets the title of one column; the others keep the column's name as their header.
    modelo.defineTitulo(1, QStringLiteral("Nome"));
    EXPECT_EQ(modelo.rowCount(), 4);
    EXPECT_EQ(modelo.columnCount(), 3);
    EXPECT_EQ(modelo.headerData(0, Qt::Horizontal).toString(), QStringLiteral("ID"));
    EXPECT_EQ(modelo.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    EXPECT_EQ(modelo.data(modelo.index(0, 1)).toString(), QStringLiteral("Érica"));
    // A text too long for its column is read in the tip; a number is not.
    EXPECT_EQ(modelo.data(modelo.index(0, 1), Qt::ToolTipRole).toString(), QStringLiteral("Érica"));
    EXPECT_FALSE(modelo.data(modelo.index(0, 0), Qt::ToolTipRole).isValid());
    QSignalSpy reinicios(&modelo, &QAbstractItemModel::modelReset);
    tabela.defineFiltro(
        [](const RegistroTabela &registro) { return registro.valor(2) == QStringLiteral("SP"); });
    // The filter was set on the table itself, so the model learns of it through this call, which
    // must reset it exactly once.
    modelo.atualiza();
    EXPECT_EQ(reinicios.count(), 1);
    EXPECT_EQ(modelo.rowCount(), 2);
    // Row 1 of the model is the second row that passes the filter, not the second one inserted.
    EXPECT_EQ(modelo.data(modelo.index(1, 1)).toString(), QStringLiteral("Edson"));
}

class TabelaDoBancoTest : public TesteComPasta
{
};

TEST_F(TabelaDoBancoTest, CarregaDeUmResultado)
{
    Conexao conexao;
    conexao.cria(QDir(m_programa.dados()).filePath(QStringLiteral("T.FDB")), credenciaisTeste());
    Transacao transacao(conexao);
    // RDB$DATABASE has a single row, so each SELECT yields one; the second brings a NULL name.
    Comando consulta(transacao,
                     QStringLiteral("SELECT 1 AS ID, CAST('Ação' AS VARCHAR(10)) AS NOME FROM RDB$DATABASE "
                                    "UNION ALL SELECT 2, NULL FROM RDB$DATABASE"));
    consulta.abre();
    // Built without columns: carrega() takes both the names and the rows from the open query and
    // leaves the cursor on the first row.
    TabelaMemoria tabela;
    tabela.carrega(consulta);
    EXPECT_EQ(tabela.colunas(), QStringList({"ID", "NOME"}));
    ASSERT_EQ(tabela.quantidadeLinhas(), 2);
    EXPECT_EQ(tabela.posicao(), 0);
    EXPECT_EQ(tabela.campo(QStringLiteral("Nome")).texto(), QStringLiteral("Ação"));
    EXPECT_TRUE(tabela.valor(1, 1).isNull());
}
} // namespace
