// The item procedures of the template: keys, outcomes, the order in which
// amounts go in and come out, companion rows, windows and lookups.

#include "domain/ambiente/NomesArquivos.h"
#include "store/BancoDireto.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {
// These counts are the lengths of the amount blocks in the three input lists, and the inputs after
// a block shift with them: 104 amounts starting at position 5 end at 108, so the item's source
// comes at 109.
constexpr int Valores = 104;
constexpr int Judiciais = 130;
constexpr int Isentos = 95;

// Turns the long positional input lists of the procedures into short calls. Amounts form a running
// series, so a value read back tells which input it came from: with base 1000, a stored 1091 is
// amount 91, and two swapped columns show up as wrong numbers.
class EsquemaItensTest : public BancoDireto
{
protected:
    EsquemaItensTest() : BancoDireto(NomesArquivos::Modelo) {}

    // The defaults describe a fresh item with no key and no duplicate control, so salva({})
    // inserts a row and a test sets just the fields it is about. Source 1 is used without being
    // created here, so the opened database has to hold it already.
    struct Item
    {
        // Decides what happens to an item that already exists: 1 leaves it alone, 2 replaces its
        // amounts, 3 adds to them.
        QVariant acao = 2;
        // With 1, a call without a key looks for an item of the same identity and applies acao to
        // it; with 0, the same call inserts another row.
        QVariant controla = 0;
        // A given key addresses that row; when no such row exists, the call reports outcome 4 and
        // inserts nothing.
        QVariant chave;
        // The type and NI the item had before the save, filled in when it moves to another
        // beneficiary so that the former one can be found.
        QVariant tipoAnterior;
        QVariant niAnterior;
        int fonte = 1;
        QString codigo = QStringLiteral("0561");
        QString tipo = QStringLiteral("1");
        QString ni = QStringLiteral("111111111");
        QString nome = QStringLiteral("ANA");
        double base = 1;
        QString processo;
    };

    // Outputs of INCLUI_ATU_ZELM_ITEM: key, outcome. Amount i is base + i.
    std::pair<int, int> salva(const Item &item)
    {
        // Values are bound by position, not by name. Five control inputs take places 0 to 4, which
        // is why amount i lands at 5 + i.
        QVariantList entradas{item.acao, item.controla, item.chave, item.tipoAnterior, item.niAnterior};
        for (int i = 0; i < Valores; ++i)
            entradas << item.base + i;
        // These eleven inputs take positions 109 to 119.
        entradas << item.fonte << item.codigo << item.tipo << item.ni << item.nome << item.processo
                 << QStringLiteral("VARA") << QStringLiteral("CIDADE") << QStringLiteral("S")
                 << QDate(2016, 3, 1) << QStringLiteral("T");
        const QVariantList saidas = executa(QStringLiteral("INCLUI_ATU_ZELM_ITEM"), entradas);
        // value() gives an empty QVariant past the end of the list, so missing outputs read as key
        // 0 and outcome 0. Outcome 0 is also the result for a duplicate left untouched, so compare
        // the key as well.
        return {saidas.value(0).toInt(), saidas.value(1).toInt()};
    }

    // Writes the judicial companion of an item. Amount i is input 1 + i, with excluir at 131 and
    // the key at 132. With excluir = 1 the row is removed, but the amounts are still sent to keep
    // the later inputs in place.
    void salvaJudicial(int chave, int acao, double base, int excluir = 0)
    {
        QVariantList entradas{acao};
        for (int i = 0; i < Judiciais; ++i)
            entradas << base + i;
        entradas << excluir << chave;
        executa(QStringLiteral("INCLUI_ATU_JUDICIAL"), entradas);
    }

    // The 95 values in the procedure's order; the description is text.
    void salvaIsento(int chave, double base, int excluir = 0)
    {
        QVariantList entradas{2};
        // Value 92 reaches the procedure as input 93, because the action occupies input 0.
        for (int i = 0; i < Isentos; ++i)
            entradas << (i == 92 ? QVariant(QStringLiteral("BOLSA")) : QVariant(base + i));
        entradas << excluir << chave;
        executa(QStringLiteral("INCLUI_ATU_ISENTO"), entradas);
    }

    // Stores a further source and returns its key, so tests need not assume a number for it.
    int fonteFundo(const QString &cnpj, const QString &nome)
    {
        return executa(QStringLiteral("INCLUI_ATU_FONTE"),
                       {QVariant(), QStringLiteral("2"), cnpj, nome, 0, QString(), QString(), QString(), 0})
            .value(0)
            .toInt();
    }
};

// Reads the positions from the database's own system tables, so a procedure with reordered inputs
// fails here with a plain number and not just through mixed-up amounts in other tests.
TEST_F(EsquemaItensTest, ValoresDepoisDaQuintaEntradaECompanheirosDepoisDeAcao)
{
    const auto posicao = [this](const QString &procedimento, const QString &parametro) {
        // Firebird numbers inputs and outputs separately, each from 0. Type 0 selects the inputs;
        // without it, an output of the same name could be found instead.
        return valor(QStringLiteral("SELECT RDB$PARAMETER_NUMBER FROM RDB$PROCEDURE_PARAMETERS "
                                    "WHERE RDB$PROCEDURE_NAME = ? AND RDB$PARAMETER_NAME = ? "
                                    "AND RDB$PARAMETER_TYPE = 0"),
                     {procedimento, parametro})
            .toInt();
    };
    EXPECT_EQ(posicao(QStringLiteral("INCLUI_ATU_ZELM_ITEM"), QStringLiteral("VL_RENDIME_JAN")), 5);
    EXPECT_EQ(posicao(QStringLiteral("INCLUI_ATU_ZELM_ITEM"), QStringLiteral("VL_MOLESTIA_13")), 108);
    EXPECT_EQ(posicao(QStringLiteral("INCLUI_ATU_ZELM_ITEM"), QStringLiteral("DEDUCAO_ESPECIALIZADA")), 119);
    EXPECT_EQ(posicao(QStringLiteral("INCLUI_ATU_JUDICIAL"), QStringLiteral("VL_RENDIME_JAN")), 1);
    EXPECT_EQ(posicao(QStringLiteral("INCLUI_ATU_JUDICIAL"), QStringLiteral("VL_ANOANTERIOR_13")), 130);
    EXPECT_EQ(posicao(QStringLiteral("INCLUI_ATU_ISENTO"), QStringLiteral("VL_COMP_APO_JAN")), 79);
    EXPECT_EQ(posicao(QStringLiteral("INCLUI_ATU_ISENTO"), QStringLiteral("VL_ANUAL_TITSOC")), 95);
}

// Code that reads SELECT * by column number depends on the table's column order, which is pinned
// here against the input order. At the places checked, JUDICIAIS keeps both aligned, column c
// holding amount c - 1. ISENTOS does not: value 91 sits in column 79 and value 78 in column 83.
TEST_F(EsquemaItensTest, CompanheirosNasPosicoesQueOLeitorLe)
{
    const auto [chave, resultado] = salva({});
    ASSERT_EQ(resultado, 1);
    salvaJudicial(chave, 2, 1000);
    salvaIsento(chave, 2000);

    const QVariantList judicial = linhas(QStringLiteral("SELECT * FROM JUDICIAIS")).value(0);
    // The key plus 130 amounts. The check is fatal because the indexes below would run past the
    // end of a shorter row.
    ASSERT_EQ(judicial.size(), 131);
    EXPECT_DOUBLE_EQ(judicial[92].toDouble(), 1000 + 91); // first deposit month
    EXPECT_DOUBLE_EQ(judicial[130].toDouble(), 1000 + 129);
    const QVariantList isento = linhas(QStringLiteral("SELECT * FROM ISENTOS")).value(0);
    ASSERT_EQ(isento.size(), 96);
    EXPECT_DOUBLE_EQ(isento[79].toDouble(), 2000 + 91);        // annual other amount
    EXPECT_EQ(isento[80].toString(), QStringLiteral("BOLSA")); // its description
    EXPECT_DOUBLE_EQ(isento[83].toDouble(), 2000 + 78);        // first contribution month
}

// Takes one row through outcomes 1 to 4: inserted, replaced, summed, key not found. January starts
// at 1, becomes 10 when replaced, then 10 + 1 = 11 when summed.
TEST_F(EsquemaItensTest, ResultadosDoProcedimentoDeItem)
{
    const auto [chave, novo] = salva({});
    EXPECT_EQ(novo, 1);
    EXPECT_GT(chave, 0);

    Item porChave;
    porChave.chave = chave;
    porChave.base = 10;
    EXPECT_EQ(salva(porChave), std::make_pair(chave, 2));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT VL_RENDIME_JAN FROM ZELM_ITENS")).toDouble(), 10);

    Item somado = porChave;
    somado.acao = 3;
    somado.base = 1;
    EXPECT_EQ(salva(somado), std::make_pair(chave, 3));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT VL_RENDIME_JAN FROM ZELM_ITENS")).toDouble(), 11);

    Item semLinha;
    semLinha.chave = chave + 1000;
    EXPECT_EQ(salva(semLinha), std::make_pair(chave + 1000, 4));
    EXPECT_EQ(conta(QStringLiteral("ZELM_ITENS")), 1);
}

// The repeated calls carry no key, so the match comes from duplicate control alone. January stays
// 1 when kept, becomes 1 + 1 = 2 when summed and returns to 1 when replaced. Replacing also drops
// the judicial companion, so a caller that still wants it must write it again afterwards.
TEST_F(EsquemaItensTest, ControleDeDuplicatasMantemSomaOuSubstitui)
{
    const auto [chave, novo] = salva({});
    ASSERT_EQ(novo, 1);
    salvaJudicial(chave, 2, 1000);

    struct Caso
    {
        int acao;
        int resultado;
        double rendimentoJaneiro;
        int judiciais;
    };
    // Each case runs on the item left by the one before it.
    const Caso casos[] = {{1, 0, 1, 1}, {3, 3, 2, 1}, {2, 2, 1, 0}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.acao);
        Item duplicado;
        duplicado.acao = caso.acao;
        duplicado.controla = 1;
        EXPECT_EQ(salva(duplicado), std::make_pair(chave, caso.resultado));
        EXPECT_EQ(conta(QStringLiteral("ZELM_ITENS")), 1);
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT VL_RENDIME_JAN FROM ZELM_ITENS")).toDouble(),
                         caso.rendimentoJaneiro);
        EXPECT_EQ(conta(QStringLiteral("JUDICIAIS")), caso.judiciais);
    }

    // Without control the same identity gives a second row, so identity is not unique in the
    // table.
    Item semControle;
    EXPECT_EQ(salva(semControle).second, 1);
    EXPECT_EQ(conta(QStringLiteral("ZELM_ITENS")), 2);
}

// Companion rows depend on the item's key: they can be replaced, summed (10 + 5 = 15) or removed,
// and are refused for a key with no item.
TEST_F(EsquemaItensTest, CompanheirosGravadosSomadosEExcluidos)
{
    const int chave = salva({}).first;
    salvaJudicial(chave, 2, 10);
    salvaJudicial(chave, 3, 5);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT VL_RENDIME_JAN FROM JUDICIAIS")).toDouble(), 15);
    salvaJudicial(chave, 2, 0, 1);
    EXPECT_EQ(conta(QStringLiteral("JUDICIAIS")), 0);

    salvaIsento(chave, 1);
    // Column 117, the last of the window's row, tells whether the item has an exempt companion.
    EXPECT_EQ(seleciona(QStringLiteral("BUSCA_ZELM_ITEM_INI"), {1}).value(0).value(117).toInt(), 1);
    salvaIsento(chave, 0, 1);
    EXPECT_EQ(seleciona(QStringLiteral("BUSCA_ZELM_ITEM_INI"), {1}).value(0).value(117).toInt(), 0);

    salvaJudicial(chave + 99, 2, 1);
    EXPECT_EQ(conta(QStringLiteral("JUDICIAIS")), 0) << "no row for an item that is not there";

    const QVariantList retorno = executa(QStringLiteral("RETORNAJUCICIAIS"), {chave});
    // A null key means there is no judicial row. value(0) is also null for an empty list, so
    // either form of answer passes.
    EXPECT_TRUE(retorno.value(0).isNull());
    salvaJudicial(chave, 2, 100);
    const QVariantList comJudicial = executa(QStringLiteral("RETORNAJUCICIAIS"), {chave});
    EXPECT_EQ(comJudicial.value(0).toInt(), chave);
    // The outputs do not follow the input order: output 1 is amount 117, while output 27 is amount
    // 0.
    EXPECT_DOUBLE_EQ(comJudicial.value(1).toDouble(), 100 + 117); // previous years, January
    EXPECT_DOUBLE_EQ(comJudicial.value(27).toDouble(), 100);      // suspended income, January
}

// With 150 items and windows of 100, the first window holds items 0 to 99 and the last 50 to 149.
// The key passed to the other two is excluded: after item 99 come 100 to 149, and before item 120
// come 20 to 119.
TEST_F(EsquemaItensTest, JanelasPercorremAFonteEmOrdemDeChave)
{
    QList<int> chaves;
    for (int i = 0; i < 150; ++i) {
        Item item;
        item.ni = QStringLiteral("%1").arg(100000000 + i);
        chaves << salva(item).first;
    }
    // One item of another source, which would show up in any window or count that ignored the
    // source.
    const int outraFonte = fonteFundo(QStringLiteral("123456780001"), QStringLiteral("FUNDO"));
    Item doFundo;
    doFundo.fonte = outraFonte;
    salva(doFundo);

    const auto chavesDe = [](const QList<QVariantList> &janela) {
        QList<int> lidas;
        for (const QVariantList &linha : janela)
            lidas << linha[0].toInt();
        return lidas;
    };
    const QList<QVariantList> primeira = seleciona(QStringLiteral("BUSCA_ZELM_ITEM_INI"), {1});
    ASSERT_EQ(primeira.size(), 100);
    EXPECT_EQ(primeira.first().size(), 118);
    EXPECT_EQ(chavesDe(primeira), chaves.mid(0, 100));
    EXPECT_EQ(chavesDe(seleciona(QStringLiteral("BUSCA_ZELM_ITEM_PROX"), {chaves[99], 1})), chaves.mid(100));
    // The outer ORDER BY fixes the order for the comparison, so nothing is asked of the order in
    // which the procedure itself returns rows.
    EXPECT_EQ(chavesDe(linhas(QStringLiteral("SELECT * FROM BUSCA_ZELM_ITEM_ANT(?, ?) ORDER BY ZELM_ITEM_DK"),
                              {chaves[120], 1})),
              chaves.mid(20, 100));
    EXPECT_EQ(
        chavesDe(linhas(QStringLiteral("SELECT * FROM BUSCA_ZELM_ITEM_FIM(?) ORDER BY ZELM_ITEM_DK"), {1})),
        chaves.mid(50));
    EXPECT_TRUE(seleciona(QStringLiteral("BUSCA_ZELM_ITEM_PROX"), {chaves.last(), 1}).isEmpty());

    EXPECT_EQ(valor(QStringLiteral("SELECT TOTAL FROM TOTAL_ZELM_ITENS(?)"), {1}).toInt(), 150);
    // A null source counts across sources: 150 items plus the fund's one.
    EXPECT_EQ(valor(QStringLiteral("SELECT TOTAL FROM TOTAL_ZELM_ITENS(NULL)")).toInt(), 151);
    // Counting the keys up to an item's own gives its place within the source, here 1. Firebird
    // refuses a statement whose explicit PLAN names an index it cannot use, so this query also
    // guards the index.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) As Total FROM ZELM_ITENS WHERE (E_FONTE_DK = ?) AND "
                                   "(ZELM_ITEM_DK <= ?) PLAN (ZELM_ITENS INDEX (IDX_ZELM_ITENS_FONTE))"),
                    {1, chaves[0]})
                  .toInt(),
              1);
}

TEST_F(EsquemaItensTest, LocalizaPorChaveIdentidadeOuBeneficiarioConhecido)
{
    Item comProcesso;
    comProcesso.processo = QStringLiteral("0001234");
    const int chave = salva(comProcesso).first;
    const QString busca = QStringLiteral("BUSCA_ZELM_ITEM");

    const auto procura = [&](const QVariant &numReg, const QString &codigo, const QString &ni) {
        return seleciona(busca,
                         {numReg, 1, codigo, QStringLiteral("1"), ni, QString(), QString(), QString()});
    };
    // The code and NI match nothing stored, so a hit proves that the key takes precedence.
    EXPECT_EQ(procura(chave, QStringLiteral("9999"), QStringLiteral("000000000")).value(0).value(0).toInt(),
              chave);
    EXPECT_EQ(
        procura(QVariant(), QStringLiteral("0561"), QStringLiteral("111111111")).value(0).value(0).toInt(),
        chave);

    // The NI is known but has no item under this code. The answer is a row with key 0 and a zero
    // amount, carrying the beneficiary's stored data, so a caller must test the key before
    // treating the row as an existing item.
    const QList<QVariantList> conhecido =
        procura(QVariant(), QStringLiteral("0588"), QStringLiteral("111111111"));
    ASSERT_EQ(conhecido.size(), 1);
    const QVariantList &linha = conhecido.first();
    EXPECT_EQ(linha[0].toInt(), 0);
    EXPECT_EQ(linha[109].toString(), QStringLiteral("ANA"));
    EXPECT_EQ(linha[110].toString(), QStringLiteral("0001234"));
    EXPECT_EQ(linha[113].toString(), QStringLiteral("S"));
    EXPECT_EQ(linha[114].toDate(), QDate(2016, 3, 1));
    EXPECT_DOUBLE_EQ(linha[5].toDouble(), 0);

    EXPECT_TRUE(procura(QVariant(), QStringLiteral("0561"), QStringLiteral("222222222")).isEmpty());
}

// Follows a beneficiary row from its creation, with a search form of the name in capitals without
// accents, through a change of NI, to its removal with the last item that uses it.
TEST_F(EsquemaItensTest, NomesDeBeneficiariosAcompanhamOsItens)
{
    Item item;
    item.nome = QStringLiteral("José Ávila");
    const int chave = salva(item).first;
    EXPECT_EQ(valor(QStringLiteral("SELECT NM_NM_EMPR_CV FROM BENEFICIARIOS")).toString(),
              QStringLiteral("JOSE AVILA"));

    Item semNome = item;
    semNome.chave = chave;
    semNome.nome.clear();
    salva(semNome);
    EXPECT_EQ(valor(QStringLiteral("SELECT NM_NM_EMPR FROM BENEFICIARIOS")).toString(),
              QStringLiteral("José Ávila"))
        << "an empty name keeps the one known";

    Item outroBeneficiario = item;
    outroBeneficiario.chave = chave;
    outroBeneficiario.ni = QStringLiteral("222222222");
    outroBeneficiario.nome = QStringLiteral("BIA");
    outroBeneficiario.tipoAnterior = QStringLiteral("1");
    outroBeneficiario.niAnterior = QStringLiteral("111111111");
    EXPECT_EQ(salva(outroBeneficiario).second, 2);
    EXPECT_EQ(linhas(QStringLiteral("SELECT NR_PF_PJ FROM BENEFICIARIOS")),
              QList<QVariantList>{{QStringLiteral("222222222")}})
        << "the beneficiary left behind is forgotten";

    Item segundo;
    segundo.codigo = QStringLiteral("0588");
    segundo.ni = QStringLiteral("222222222");
    const int outraChave = salva(segundo).first;
    executa(QStringLiteral("EXCLUI_ZELM_ITEM"), {1, chave, QStringLiteral("1"), QStringLiteral("222222222")});
    EXPECT_EQ(conta(QStringLiteral("BENEFICIARIOS")), 1) << "still the beneficiary of another item";
    executa(QStringLiteral("EXCLUI_ZELM_ITEM"),
            {1, outraChave, QStringLiteral("1"), QStringLiteral("222222222")});
    EXPECT_EQ(conta(QStringLiteral("BENEFICIARIOS")), 0);
    EXPECT_EQ(conta(QStringLiteral("ZELM_ITENS")), 0);
}

// The source is part of the condition for deleting, so a correct key with source 2 is not enough.
TEST_F(EsquemaItensTest, ExcluirItemLevaOsCompanheiros)
{
    const int chave = salva({}).first;
    salvaJudicial(chave, 2, 1);
    salvaIsento(chave, 1);
    executa(QStringLiteral("EXCLUI_ZELM_ITEM"), {2, chave, QStringLiteral("1"), QStringLiteral("111111111")});
    EXPECT_EQ(conta(QStringLiteral("ZELM_ITENS")), 1) << "another source's key deletes nothing";
    executa(QStringLiteral("EXCLUI_ZELM_ITEM"), {1, chave, QStringLiteral("1"), QStringLiteral("111111111")});
    // Counts cannot be negative, so a sum of 0 proves each of the three tables empty.
    EXPECT_EQ(conta(QStringLiteral("ZELM_ITENS")) + conta(QStringLiteral("JUDICIAIS")) +
                  conta(QStringLiteral("ISENTOS")),
              0);
}

// In source order, whatever the order of their keys: the fund's item is
// stored first.
TEST_F(EsquemaItensTest, ItensDoBeneficiarioDeTodasAsFontes)
{
    const int fundo = fonteFundo(QStringLiteral("123456780001"), QStringLiteral("FUNDO"));
    Item doFundo;
    doFundo.fonte = fundo;
    doFundo.codigo = QStringLiteral("6800");
    salva(doFundo);
    salva({});
    // An item of another beneficiary, which must be filtered out: three items are stored and two
    // come back.
    Item outro;
    outro.ni = QStringLiteral("222222222");
    salva(outro);
    const QList<QVariantList> itens =
        seleciona(QStringLiteral("ZELM_ITENS_DO_BENEF"), {QStringLiteral("1"), QStringLiteral("111111111")});
    ASSERT_EQ(itens.size(), 2);
    // Column 1 is the item's source. Source 1 comes first although its item was saved second.
    EXPECT_EQ(itens[0][1].toInt(), 1);
    EXPECT_EQ(itens[1][1].toInt(), fundo);
}

// Each prepared row carries its own action. The first, with 2, creates the item with 10; the
// second, with 3, has the same identity and adds 5. Rows of one batch are therefore matched
// against items made earlier in the same run.
TEST_F(EsquemaItensTest, ItensPreparadosViramItens)
{
    const QStringList nomes{QStringLiteral("ACAO"),          QStringLiteral("E_FONTE_DK"),
                            QStringLiteral("TRIB_TRIBU"),    QStringLiteral("E_IN_PF_PJ"),
                            QStringLiteral("E_NR_PF_PJ"),    QStringLiteral("NM_NM_EMPR"),
                            QStringLiteral("VL_RENDIME_JAN")};
    // The seven placeholders must agree in number and order with the names above and the values
    // below. Columns not listed stay unset, and the procedure has to accept that.
    const QString insercao = QStringLiteral("INSERT INTO IMPITENS (%1) VALUES (?, ?, ?, ?, ?, ?, ?)")
                                 .arg(nomes.join(QStringLiteral(", ")));
    for (const QVariantList &linha :
         {QVariantList{2, 1, QStringLiteral("0561"), QStringLiteral("1"), QStringLiteral("333333333"),
                       QStringLiteral("CAIO"), 10.0},
          QVariantList{3, 1, QStringLiteral("0561"), QStringLiteral("1"), QStringLiteral("333333333"),
                       QStringLiteral("CAIO"), 5.0}}) {
        Comando comando(m_transacao, insercao);
        for (int i = 0; i < linha.size(); ++i)
            comando.defineParametro(i, linha[i]);
        comando.executa();
    }
    executa(QStringLiteral("INSERE_IMPITENS"));
    EXPECT_EQ(conta(QStringLiteral("ZELM_ITENS")), 1) << "the second row is summed into the first";
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT VL_RENDIME_JAN FROM ZELM_ITENS")).toDouble(), 15);
    EXPECT_EQ(valor(QStringLiteral("SELECT NM_NM_EMPR FROM BENEFICIARIOS")).toString(),
              QStringLiteral("CAIO"));
}
} // namespace
