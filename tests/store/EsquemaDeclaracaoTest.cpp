// The template's header, sources, summaries, beneficiaries, income
// statements and closing: the effects their callers rely on.

#include "domain/ambiente/NomesArquivos.h"
#include "store/BancoDireto.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {
// Exercises the stored procedures, triggers and views of the declaration template through
// BancoDireto, checking their effects on the tables. The helpers hide long positional input lists:
// salvaCabecalho writes the header, fonte adds a source, and item and rra add income for a
// beneficiary. Tests build a small declaration with them, run the procedure under test and compare
// the rows left behind. Source 1 exists from the start and belongs to the declarant, so items can
// be attached to it without creating a source. Summaries are stored rows, which is why some tests
// recalculate them before looking at totals or deletions.
class EsquemaDeclaracaoTest : public BancoDireto
{
protected:
    EsquemaDeclaracaoTest() : BancoDireto(NomesArquivos::Modelo) {}

    // INCLUI_ATU_ZELM of the declaration with a company declarant.
    QVariant salvaCabecalho(const QVariant &chave, const QString &ni, const QString &nome)
    {
        // The order follows the catalogue's procedure of the same name, but this one takes one
        // more input, the 0 at the end.
        QVariantList entradas{chave, QStringLiteral("2016"), QVariant(),         QDate(1899, 12, 30),
                              0,     QStringLiteral("O"),    QStringLiteral("0")};
        entradas << 0 << 1 << 0 << 0 << 0 << QString() << 0 << 0 << 0 << 0 << QStringLiteral("N")
                 << QStringLiteral("N") << QStringLiteral("N") << QStringLiteral("N") << QVariant() << 0
                 << QStringLiteral("2") << ni << nome << QStringLiteral("0001") << QStringLiteral("123456789")
                 << QStringLiteral("123456789") << QStringLiteral("RESPONSÁVEL") << QStringLiteral("61")
                 << QStringLiteral("33334444") << QString() << QString() << QStringLiteral("a@b.br")
                 << QStringLiteral("ZELM2016") + ni + QStringLiteral("002016.FDB") << 0;
        // The key is returned as a QVariant, and the callers convert it themselves.
        return executa(QStringLiteral("INCLUI_ATU_ZELM"), entradas).value(0);
    }

    int fonte(int tipo, const QString &numero, const QString &nome, int tipoProcesso = 0,
              const QString &advogado = QString())
    {
        // The null key makes this always an insert. Without a lawyer's number, the lawyer's type,
        // number and name all go in empty; with one they become type 2, the number and ADVOCACIA.
        return executa(QStringLiteral("INCLUI_ATU_FONTE"),
                       {QVariant(), QStringLiteral("2"), numero, nome, tipo, advogado.isEmpty() ? "" : "2",
                        advogado, advogado.isEmpty() ? QString() : QStringLiteral("ADVOCACIA"), tipoProcesso})
            .value(0)
            .toInt();
    }

    // An item of the source with the given January income and nothing else.
    int item(int fonteDk, const QString &codigo, const QString &tipo, const QString &ni, const QString &nome,
             double rendimento = 0)
    {
        // The procedure takes 120 inputs: these 5, then 104 amounts, then 11 that name the source,
        // the code and the beneficiary. One amount too many or too few would shift all that
        // follows.
        QVariantList entradas{2, 0, QVariant(), QVariant(), QVariant()};
        // The first amount is January's income, and the others are zero, so a total over the item
        // equals rendimento.
        for (int i = 0; i < 104; ++i)
            entradas << (i == 0 ? rendimento : 0.0);
        entradas << fonteDk << codigo << tipo << ni << nome << QString() << QString() << QString()
                 << QStringLiteral("N") << QVariant() << QStringLiteral("T");
        return executa(QStringLiteral("INCLUI_ATU_ZELM_ITEM"), entradas).value(0).toInt();
    }

    int rra(const QString &tipoRra, const QString &ni, const QString &nome)
    {
        // Thirteen descriptive inputs come before the 96 amounts. The null first input asks for a
        // new row.
        QVariantList entradas{QVariant(),
                              QStringLiteral("1"),
                              tipoRra,
                              QStringLiteral("1"),
                              ni,
                              nome,
                              QStringLiteral("PENSÃO"),
                              QVariant(),
                              QStringLiteral("N"),
                              QDate(1899, 12, 30),
                              QVariant(),
                              QVariant(),
                              QVariant()};
        // With every amount at 100, a sum over twelve months is 1200 and a month that has been
        // cleared stands out as 0.
        for (int i = 0; i < 96; ++i)
            entradas << 100.0;
        return executa(QStringLiteral("INCLUI_ATU_RRA_ITEM"), entradas).value(0).toInt();
    }
};

TEST_F(EsquemaDeclaracaoTest, ModeloNovoTemVersaoEFonteDoDeclarante)
{
    EXPECT_EQ(linhas(QStringLiteral("SELECT ANO, VERSAO, GERACAO FROM VERSAO")),
              (QList<QVariantList>{{2016, 100, QStringLiteral("Versão 1.0")}}));
    EXPECT_EQ(conta(QStringLiteral("ZELMS")), 0);
    // Source 1 is already there while the header table is still empty, so items may be added
    // before any header is saved.
    EXPECT_EQ(linhas(QStringLiteral("SELECT FONTE_DK, IN_TIPO FROM FONTES")), (QList<QVariantList>{{1, 0}}));
    EXPECT_GT(conta(QStringLiteral("CODRET")), 0);
    EXPECT_EQ(conta(QStringLiteral("TABUF")), 27);
}

TEST_F(EsquemaDeclaracaoTest, CabecalhoTemUmaLinhaEAcompanhaAFonteUm)
{
    // The template stores the key it is given, here 7. The catalogue differs: there a key that no
    // row has is replaced by a new one.
    EXPECT_EQ(salvaCabecalho(7, QStringLiteral("123456780001"), QStringLiteral("EMPRESA")).toInt(), 7);
    EXPECT_EQ(
        salvaCabecalho(QVariant(), QStringLiteral("123456780001"), QStringLiteral("EMPRESA NOVA")).toInt(), 7)
        << "a NULL key keeps the stored one";
    // A single row with the new name shows that the second save updated the header and did not add
    // another.
    EXPECT_EQ(linhas(QStringLiteral("SELECT ZELM_DK, NM_NM_EMPR, NM_RESP, ED_EMAIL FROM ZELMS")),
              (QList<QVariantList>{{7, QStringLiteral("EMPRESA NOVA"), QStringLiteral("RESPONSÁVEL"),
                                    QStringLiteral("a@b.br")}}));
    // Nothing here wrote to FONTES: saving the header copied type, number and name into source 1
    // and left IN_TIPO at 0.
    EXPECT_EQ(linhas(QStringLiteral("SELECT IN_TIPO, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR FROM FONTES")),
              (QList<QVariantList>{
                  {0, QStringLiteral("2"), QStringLiteral("123456780001"), QStringLiteral("EMPRESA NOVA")}}));

    // Takes the year and the new identity but no key, which is enough because the header has one
    // row.
    executa(QStringLiteral("ATU_ZELM"), {QStringLiteral("2016"), QStringLiteral("2"),
                                         QStringLiteral("999999990001"), QStringLiteral("OUTRA")});
    // Joining number and name checks both at once. In SQL the result is null if either is null, so
    // a lost value fails too.
    EXPECT_EQ(valor(QStringLiteral("SELECT NR_PF_PJ || NM_NM_EMPR FROM ZELMS")).toString(),
              QStringLiteral("999999990001OUTRA"));
    EXPECT_EQ(
        valor(QStringLiteral("SELECT NR_PF_PJ || NM_NM_EMPR FROM FONTES WHERE FONTE_DK = 1")).toString(),
        QStringLiteral("999999990001OUTRA"));
}

TEST_F(EsquemaDeclaracaoTest, FontesIncluidasAlteradasEExcluidasComSeusItens)
{
    // Called directly, not through fonte, because the second output is needed as well as the key.
    const QVariantList nova = executa(QStringLiteral("INCLUI_ATU_FONTE"),
                                      {QVariant(), QStringLiteral("2"), QStringLiteral("123456780001"),
                                       QStringLiteral("FUNDO"), 0, QString(), QString(), QString(), 0});
    const int fundo = nova.value(0).toInt();
    EXPECT_GT(fundo, 1);
    // The second output tells what happened: 1 for a source inserted, 2 for one updated, as the
    // next call shows.
    EXPECT_EQ(nova.value(1).toInt(), 1);
    EXPECT_EQ(executa(QStringLiteral("INCLUI_ATU_FONTE"),
                      {fundo, QStringLiteral("2"), QStringLiteral("123456780001"), QStringLiteral("FUNDO II"),
                       0, QString(), QString(), QString(), 0}),
              (QVariantList{fundo, 2}));

    // ANA has income only from the fund and BIA only from source 1, so the deletion below must
    // remove one person and keep the other.
    item(fundo, QStringLiteral("6800"), QStringLiteral("1"), QStringLiteral("111111111"),
         QStringLiteral("ANA"));
    item(1, QStringLiteral("0561"), QStringLiteral("1"), QStringLiteral("222222222"), QStringLiteral("BIA"));
    // Creates a summary row for both sources first; otherwise the deletion would have no summary
    // to remove.
    executa(QStringLiteral("ATUALIZAR_RESUMO"));
    executa(QStringLiteral("EXCLUI_FONTE"), {fundo});
    EXPECT_EQ(conta(QStringLiteral("FONTES")), 1);
    EXPECT_EQ(conta(QStringLiteral("ZELM_ITENS")), 1);
    EXPECT_EQ(conta(QStringLiteral("RESUMOS")), 1);
    // ANA lost her last item together with the fund and is no longer listed as a beneficiary.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NM_NM_EMPR FROM BENEFICIARIOS")),
              (QList<QVariantList>{{QStringLiteral("BIA")}}));

    executa(QStringLiteral("EXCLUI_FONTE"), {1});
    EXPECT_EQ(conta(QStringLiteral("FONTES"), QStringLiteral("FONTE_DK = 1")), 1)
        << "the declarant's own source stays";
}

TEST_F(EsquemaDeclaracaoTest, ChavesVemDoGeradorMesmoQuandoOInsertTrazUma)
{
    // The key 50 is discarded and the null is filled in, both from the generator, so the rows
    // follow source 1 as 2 and 3. Code that inserts here must read the key back, not assume its
    // own.
    Comando(m_transacao, QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_TIPO) VALUES (50, 0)")).executa();
    Comando(m_transacao, QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_TIPO) VALUES (NULL, 0)")).executa();
    EXPECT_EQ(linhas(QStringLiteral("SELECT FONTE_DK FROM FONTES ORDER BY FONTE_DK")),
              (QList<QVariantList>{{1}, {2}, {3}}));
}

TEST_F(EsquemaDeclaracaoTest, ProcessosEFundosBuscadosNavegadosEPesquisados)
{
    // Funds and processes are created in turn, so their keys alternate. Moving from one fund to
    // the next must therefore step over a process.
    const int fundoA = fonte(0, QStringLiteral("111111110001"), QStringLiteral("ALFA AÇÕES"));
    const int processo1 = fonte(1, QStringLiteral("00012345"), QString(), 2, QStringLiteral("333333330001"));
    const int fundoB = fonte(0, QStringLiteral("222222220001"), QStringLiteral("BETA RENDA FIXA"));
    const int processo2 = fonte(1, QStringLiteral("00099999"), QString(), 1);

    EXPECT_EQ(seleciona(QStringLiteral("BUSCA_PROCESSO"), {QStringLiteral("00099999"), 1}),
              (QList<QVariantList>{{processo2, 2, QString(), QString()}}));
    // The number exists, but with process type 1, so asking for type 2 finds nothing: both values
    // must match.
    EXPECT_TRUE(seleciona(QStringLiteral("BUSCA_PROCESSO"), {QStringLiteral("00099999"), 2}).isEmpty());

    // Column 2 holds the key of the source reached. With no row, both value calls fall back to
    // defaults and the result is an invalid QVariant.
    const auto navega = [this](const QString &procedimento, const QVariant &chave, const QString &direcao) {
        return seleciona(procedimento, {chave, direcao}).value(0).value(2);
    };
    const QString fundos = QStringLiteral("NAVEGA_FUNDO");
    // PRI and ULT go to the first and last fund and need no current key, so null is passed.
    EXPECT_EQ(navega(fundos, QVariant(), QStringLiteral("PRI")).toInt(), fundoA);
    EXPECT_EQ(navega(fundos, QVariant(), QStringLiteral("ULT")).toInt(), fundoB);
    EXPECT_EQ(navega(fundos, fundoA, QStringLiteral("NEXT")).toInt(), fundoB);
    EXPECT_EQ(navega(fundos, fundoB, QStringLiteral("PREV")).toInt(), fundoA);
    // Going past the last fund gives no row; navigation does not wrap round to the first.
    EXPECT_FALSE(navega(fundos, fundoB, QStringLiteral("NEXT")).isValid());
    EXPECT_EQ(seleciona(fundos, {fundoA, QStringLiteral("PRI")}).value(0).value(5).toString(),
              QStringLiteral("ALFA AÇÕES"));
    // fundoB lies between the two processes by key and is passed over.
    EXPECT_EQ(navega(QStringLiteral("NAVEGA_PROCESSO"), processo1, QStringLiteral("NEXT")).toInt(),
              processo2);

    // Collects the keys of the funds found, in the order returned. An option of -1 leaves its
    // criterion out.
    const auto fundosAchados = [this](int opcaoCnpj, int opcaoNome, const QString &cnpj,
                                      const QString &nome) {
        QList<int> achados;
        for (const QVariantList &linha :
             seleciona(QStringLiteral("PESQUISAR_FC"), {opcaoCnpj, opcaoNome, cnpj, nome}))
            achados << linha[2].toInt();
        return achados;
    };
    // With both criteria off, both funds come back, but not source 1, although its IN_TIPO is also
    // 0.
    EXPECT_EQ(fundosAchados(-1, -1, QString(), QString()), (QList<int>{fundoA, fundoB}));
    EXPECT_EQ(fundosAchados(0, -1, QStringLiteral("222222220001"), QString()), QList<int>{fundoB});
    // Option 0 above was given the complete number, while option 1 accepts part of it: 1111 finds
    // 111111110001.
    EXPECT_EQ(fundosAchados(1, -1, QStringLiteral("1111"), QString()), QList<int>{fundoA});
    EXPECT_EQ(fundosAchados(-1, 1, QString(), QStringLiteral("ALFA")), QList<int>{fundoA});
    // Option 2 accepts the words in another order, so FIXA RENDA finds BETA RENDA FIXA.
    EXPECT_EQ(fundosAchados(-1, 2, QString(), QStringLiteral("FIXA RENDA")), QList<int>{fundoB});
    // Option 0 compares names without regard to accents: ALFA ACOES finds ALFA AÇÕES.
    EXPECT_EQ(fundosAchados(-1, 0, QString(), QStringLiteral("ALFA ACOES")), QList<int>{fundoA});

    // Here the key is in column 5, not column 2 as in the fund search. The third option stays at
    // -1 and its text is empty.
    const auto processosAchados = [this](int opcaoNumero, int opcaoAdvogado, const QString &numero,
                                         int justica, const QString &advogado) {
        QList<int> achados;
        for (const QVariantList &linha :
             seleciona(QStringLiteral("PESQUISAR_PROCESSO"),
                       {opcaoNumero, opcaoAdvogado, -1, numero, justica, advogado, QString()}))
            achados << linha[5].toInt();
        return achados;
    };
    // With the number option at -1, process type 0 and no lawyer, nothing is filtered out and both
    // processes return.
    EXPECT_EQ(processosAchados(-1, 255, QString(), 0, QString()), (QList<int>{processo1, processo2}));
    // 0009 is part of 00099999 but not of 00012345.
    EXPECT_EQ(processosAchados(1, 255, QStringLiteral("0009"), 0, QString()), QList<int>{processo2});
    EXPECT_EQ(processosAchados(-1, 255, QString(), 2, QString()), QList<int>{processo1});
    EXPECT_EQ(processosAchados(-1, 2, QString(), 0, QStringLiteral("333333330001")), QList<int>{processo1});
    // A lawyer option of 0 with an empty number does not restrict the search, so the process
    // without a lawyer and the one with a lawyer both appear.
    EXPECT_EQ(processosAchados(-1, 0, QString(), 0, QString()), (QList<int>{processo1, processo2}));

    // The query has no ORDER BY, so the order is the view's own: funds first, then processes,
    // although they were created in turn. Source 1 is left out.
    const QList<QVariantList> impressao = linhas(QStringLiteral("SELECT FONTE_DK FROM FONTES_IMPRESSAO"));
    EXPECT_EQ(impressao, (QList<QVariantList>{{fundoA}, {fundoB}, {processo1}, {processo2}}));
}

TEST_F(EsquemaDeclaracaoTest, ProcessosComEsemItensNaVisaoDeVerificacao)
{
    const int comItem = fonte(1, QStringLiteral("00012345"), QString(), 2, QStringLiteral("333333330001"));
    const int semItem = fonte(1, QStringLiteral("00099999"), QString(), 1);
    // This fund's number ends in 0002 and the lawyer's in 0001; the first eight digits are equal.
    fonte(0, QStringLiteral("333333330002"), QStringLiteral("FUNDO DO ADVOGADO"));
    const int chave = item(comItem, QStringLiteral("5936"), QStringLiteral("1"), QStringLiteral("111111111"),
                           QStringLiteral("ANA"), 9);

    const QStringList nomes = colunas(QStringLiteral("ZELM_ITENS_PROC_VP"), {});
    // ASSERT stops the test here, because the fixed positions below mean nothing if the columns
    // differ.
    ASSERT_EQ(nomes.size(), 126);
    EXPECT_EQ(nomes[5], QStringLiteral("VL_RENDIME_JAN"));
    const QList<QVariantList> vista = seleciona(QStringLiteral("ZELM_ITENS_PROC_VP"));
    // One row for each process, with or without items; the fund gets none.
    ASSERT_EQ(vista.size(), 2);
    EXPECT_EQ(vista[0][0].toInt(), chave);
    EXPECT_EQ(vista[0][1].toInt(), comItem);
    EXPECT_DOUBLE_EQ(vista[0][5].toDouble(), 9);
    // The lawyer counts as a fund even though the last digits differ, so the match does not use
    // the whole number.
    EXPECT_EQ(vista[0][nomes.indexOf(QStringLiteral("ADVOGADO_EH_FUNDO"))].toInt(), 1);
    // A process without items keeps its row, with a null item key and its source columns filled.
    EXPECT_TRUE(vista[1][0].isNull());
    EXPECT_EQ(vista[1][1].toInt(), semItem);
    EXPECT_EQ(vista[1][nomes.indexOf(QStringLiteral("TIPO_PROCESSO"))].toInt(), 1);
}

TEST_F(EsquemaDeclaracaoTest, ResumosGravadosRecalculadosETotalizados)
{
    EXPECT_EQ(seleciona(QStringLiteral("BUSCA_RESUMO_TOTAL")).value(0).value(0).toInt(), 0);
    // The order is source, number of beneficiaries, income, eight further totals from 1.0 to 8.0,
    // and the OK mark.
    QVariantList totais{1, 2, 1234.56};
    for (int i = 0; i < 8; ++i)
        totais << i + 1.0;
    totais << 1;
    executa(QStringLiteral("INCLUI_ATU_RESUMO"), totais);
    // Saving again for the same source replaces its row: income 1234.56 becomes 10.0 and no second
    // row appears.
    totais[2] = 10.0;
    executa(QStringLiteral("INCLUI_ATU_RESUMO"), totais);
    EXPECT_EQ(linhas(QStringLiteral("SELECT E_FONTE_DK, TOT_BENEF, TOT_REND, OK FROM RESUMOS")),
              (QList<QVariantList>{{1, 2.0, 10.0, 1}}));
    // An unknown source is ignored without an error, so the caller is not told that nothing was
    // stored.
    totais[0] = 777;
    executa(QStringLiteral("INCLUI_ATU_RESUMO"), totais);
    EXPECT_EQ(conta(QStringLiteral("RESUMOS")), 1) << "no row for a source that is not there";

    const int fundo = fonte(0, QStringLiteral("123456780001"), QStringLiteral("FUNDO"));
    // Both items belong to the same person under different codes. They give 2 in TOT_BENEF, so
    // items are counted, not people, and 100 + 50 gives the income of 150.
    item(1, QStringLiteral("0561"), QStringLiteral("1"), QStringLiteral("111111111"), QStringLiteral("ANA"),
         100);
    item(1, QStringLiteral("0588"), QStringLiteral("1"), QStringLiteral("111111111"), QStringLiteral("ANA"),
         50);
    // Replaces the figures saved by hand above and also creates a row of zeros for the fund, which
    // has no items.
    executa(QStringLiteral("ATUALIZAR_RESUMO"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT E_FONTE_DK, TOT_BENEF, TOT_REND, TOT_IRRF, OK FROM RESUMOS "
                                    "ORDER BY E_FONTE_DK")),
              (QList<QVariantList>{{1, 2.0, 150.0, 0.0, 1}, {fundo, 0.0, 0.0, 0.0, 1}}));

    const QVariantList total = seleciona(QStringLiteral("BUSCA_RESUMO_TOTAL")).value(0);
    // The first total is again 2, since the fund adds nothing to it.
    EXPECT_EQ(total.value(0).toInt(), 2);
    EXPECT_DOUBLE_EQ(total.value(2).toDouble(), 150);
    const QList<QVariantList> porFonte = seleciona(QStringLiteral("BUSCA_RESUMOS"));
    ASSERT_EQ(porFonte.size(), 2);
    EXPECT_EQ(porFonte[1].mid(0, 5), (QVariantList{fundo, 0, QStringLiteral("2"),
                                                   QStringLiteral("123456780001"), QStringLiteral("FUNDO")}));

    // The helper passes no revenue code; the code 1889 expected below is supplied by the
    // procedure.
    rra(QStringLiteral("1"), QStringLiteral("222222222"), QStringLiteral("BIA"));
    const QList<QVariantList> codigos = seleciona(QStringLiteral("BUSCA_CODIGOS_DEC"));
    ASSERT_EQ(codigos.size(), 3);
    EXPECT_EQ(codigos[0][0].toString(), QStringLiteral("0561"));
    EXPECT_EQ(codigos[1][0].toString(), QStringLiteral("0588"));
    EXPECT_EQ(codigos[2][0].toString(), QStringLiteral("1889"));
    // Twelve months of 100 give 1200. The item was added after the last recalculation, so this
    // figure does not wait for one.
    EXPECT_DOUBLE_EQ(codigos[2][2].toDouble(), 1200);
}

TEST_F(EsquemaDeclaracaoTest, BeneficiariosEmJanelasEComComprovantes)
{
    // The company has the smallest number but type 2, so it must come last wherever the order is
    // by type and then number. A sort by number alone would put it first.
    item(1, QStringLiteral("0561"), QStringLiteral("1"), QStringLiteral("111111111"), QStringLiteral("ANA"));
    item(1, QStringLiteral("1708"), QStringLiteral("2"), QStringLiteral("000000010001"),
         QStringLiteral("EMPRESA"));
    rra(QStringLiteral("2"), QStringLiteral("222222222"), QStringLiteral("Ávila"));

    // In all the results passed here, column 1 is the beneficiary's number.
    const auto nis = [](const QList<QVariantList> &resultado) {
        QStringList lidos;
        for (const QVariantList &linha : resultado)
            lidos << linha[1].toString();
        return lidos;
    };
    // A starting point below all the beneficiaries, so that a forward search returns every one it
    // covers.
    const QVariantList inicio{QStringLiteral("1"), QStringLiteral("000000000")};
    // The person who has just an RRA item is not listed here; the procedures with RRA in their
    // name include her.
    EXPECT_EQ(nis(seleciona(QStringLiteral("BUSCA_BENEFICIARIOS"))),
              (QStringList{QStringLiteral("111111111"), QStringLiteral("000000010001")}));
    EXPECT_EQ(nis(seleciona(QStringLiteral("BUSCA_BENEFICIARIO_PROX"), inicio)),
              (QStringList{QStringLiteral("111111111"), QStringLiteral("000000010001")}));
    EXPECT_EQ(nis(seleciona(QStringLiteral("BUSCA_BENEFICIARIO_RRA_PROX"), inicio)),
              (QStringList{QStringLiteral("111111111"), QStringLiteral("222222222"),
                           QStringLiteral("000000010001")}));
    // The procedure also has to work as a table in FROM, with bound parameters and an aggregate
    // over its rows.
    EXPECT_EQ(valor(QStringLiteral("Select count (distinct nr_pf_pj) As Total from "
                                   "BUSCA_BENEFICIARIO_RRA_PROX(?, ?)"),
                    inicio)
                  .toInt(),
              3);
    // The backward search starts above all the beneficiaries. The outer ORDER BY fixes the order,
    // so the test does not depend on the one the procedure uses.
    EXPECT_EQ(nis(linhas(QStringLiteral(
                             "SELECT * FROM BUSCA_BENEFICIARIO_RRA_ANT(?, ?) ORDER BY IN_PF_PJ, NR_PF_PJ"),
                         {QStringLiteral("2"), QStringLiteral("999999999999")})),
              (QStringList{QStringLiteral("111111111"), QStringLiteral("222222222"),
                           QStringLiteral("000000010001")}));
    EXPECT_EQ(nis(linhas(QStringLiteral("SELECT * FROM V_SELECIONABENEFRRA ORDER BY IN_PF_PJ, NR_PF_PJ"))),
              (QStringList{QStringLiteral("111111111"), QStringLiteral("222222222"),
                           QStringLiteral("000000010001")}));

    const QString busca = QStringLiteral("BUSCA_BENEFICIARIO");
    // The list begins with the beneficiary asked for and continues in order. The third input
    // limits the rows: 100 leaves room for both, and 1 stops after the first.
    EXPECT_EQ(nis(seleciona(busca, {QStringLiteral("1"), QStringLiteral("111111111"), 100})),
              (QStringList{QStringLiteral("111111111"), QStringLiteral("000000010001")}));
    EXPECT_EQ(nis(seleciona(busca, {QStringLiteral("1"), QStringLiteral("111111111"), 1})),
              QStringList{QStringLiteral("111111111")});
    // The starting beneficiary must exist. The company would sort after 555555555, yet nothing is
    // returned.
    EXPECT_TRUE(seleciona(busca, {QStringLiteral("1"), QStringLiteral("555555555"), 100}).isEmpty());
    EXPECT_EQ(nis(seleciona(QStringLiteral("BUSCA_BENEFICIARIOS_NOME"))),
              (QStringList{QStringLiteral("111111111"), QStringLiteral("000000010001")}));
}

TEST_F(EsquemaDeclaracaoTest, IndicadoresSoSeLigam)
{
    // The procedure returns the declarant's identity, which it needs a saved header to supply.
    salvaCabecalho(3, QStringLiteral("123456780001"), QStringLiteral("EMPRESA"));
    const QString verifica = QStringLiteral("VERIFICA_INDICADORES");
    // The inputs are the four indicators held by the catalogue. The outputs are a change mark, the
    // type, number and year, and then the indicators to store.
    EXPECT_EQ(executa(verifica, {0, 0, QStringLiteral("N"), 0}),
              (QVariantList{QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("123456780001"),
                            QStringLiteral("2016"), 0, 0, QStringLiteral("N"), 0}));
    EXPECT_EQ(executa(verifica, {1, 1, QStringLiteral("S"), 1}).mid(4),
              (QVariantList{1, 1, QStringLiteral("S"), 1}))
        << "the catalogue's indicators are never switched off";
    // The mark stays 0 because the indicators returned equal those passed in.
    EXPECT_EQ(executa(verifica, {1, 1, QStringLiteral("S"), 1}).value(0).toString(), QStringLiteral("0"));

    // Gives the declaration a process and a health plan operator, so that it has indicators of its
    // own to switch on.
    fonte(1, QStringLiteral("0001"), QString(), 1);
    executa(QStringLiteral("INCLUI_PS_OPERADORA"), {QStringLiteral("2"), QStringLiteral("999999990001"),
                                                    QStringLiteral("123456"), QStringLiteral("PLANO")});
    // Null indicators come back as 0 and N. The second and fourth go from 0 to 1, and the mark
    // becomes 1 to say that the catalogue has to be updated.
    const QVariantList ligados = executa(verifica, {QVariant(), 0, QVariant(), 0});
    EXPECT_EQ(ligados.value(0).toString(), QStringLiteral("1"));
    EXPECT_EQ(ligados.mid(4), (QVariantList{0, 1, QStringLiteral("N"), 1}));
}

TEST_F(EsquemaDeclaracaoTest, ComprovantesGuardamOQueOUsuarioMuda)
{
    // Returns the first output: 1 for a new row, 2 for an update, 3 for a person already seen in
    // the current batch. A controla of 1 turns on that last check.
    const auto salvaPf = [this](int controla, const QString &natureza) {
        return executa(QStringLiteral("INCLUI_ATU_COMPROV_PF"),
                       {controla, natureza, QStringLiteral("111111111"), 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0,
                        8.0, 9.0, 10.0, QStringLiteral("DESCRIÇÃO"), QStringLiteral("INFORMAÇÃO")})
            .value(0)
            .toInt();
    };
    EXPECT_EQ(salvaPf(0, QString()), 1);
    EXPECT_EQ(salvaPf(0, QStringLiteral("SALÁRIO")), 2);
    EXPECT_EQ(seleciona(QStringLiteral("BUSCA_COMPROV_PF"), {QStringLiteral("111111111")}).value(0).value(0),
              QVariant(QStringLiteral("SALÁRIO")));
    // The additional information goes to a table of its own, and the second save left one row
    // there.
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM INFOCOMPS")),
              (QList<QVariantList>{
                  {QStringLiteral("1"), QStringLiteral("111111111"), QStringLiteral("INFORMAÇÃO")}}));
    // The row dates from the saves outside the batch, so the first batch save still updates it and
    // returns 2.
    EXPECT_EQ(salvaPf(1, QString()), 2);
    EXPECT_EQ(salvaPf(1, QStringLiteral("OUTRA")), 3) << "the same person twice in one import batch";
    // The nature is empty, from the first batch save. The repeated save returned 3 and did not
    // write OUTRA.
    EXPECT_EQ(seleciona(QStringLiteral("BUSCA_COMPROV_PF"), {QStringLiteral("111111111")}).value(0).value(0),
              QVariant(QString()));

    const QString pj = QStringLiteral("INCLUI_ATU_COMPROV_PJ");
    // Two natures, 03 and 04, for the same company and code are kept as separate rows.
    executa(pj, {0, QStringLiteral("000000010001"), QStringLiteral("1708"), QStringLiteral("03"),
                 QStringLiteral("CONSULTORIA")});
    executa(pj, {0, QStringLiteral("000000010001"), QStringLiteral("1708"), QStringLiteral("04"),
                 QStringLiteral("AUDITORIA")});
    // With controla at 1 and a null description, the row of nature 03 is removed and that of 04
    // stays.
    executa(pj,
            {1, QStringLiteral("000000010001"), QStringLiteral("1708"), QStringLiteral("03"), QVariant()});
    // The columns come back as number, nature, code and description, while the save takes the code
    // before the nature.
    EXPECT_EQ(seleciona(QStringLiteral("BUSCA_COMPROV_PJ"), {QStringLiteral("000000010001")}),
              (QList<QVariantList>{{QStringLiteral("000000010001"), QStringLiteral("04"),
                                    QStringLiteral("1708"), QStringLiteral("AUDITORIA")}}));
    executa(QStringLiteral("INCLUI_ATU_COMPROV_PJ_COMPL"),
            {QStringLiteral("000000010001"), QStringLiteral("TEXTO"), QVariant()});
    EXPECT_EQ(seleciona(QStringLiteral("BUSCA_COMPROV_PJ_COMPL"), {QStringLiteral("000000010001")})
                  .value(0)
                  .value(1),
              QVariant(QStringLiteral("TEXTO")));
    // One call clears both the company's statement rows and its complementary text.
    executa(QStringLiteral("EXCLUI_COMPROV_PJ"), {QStringLiteral("000000010001")});
    EXPECT_EQ(conta(QStringLiteral("COMPROV_PJ")) + conta(QStringLiteral("COMPROV_PJ_COMPL")), 0);

    const QString compensavel = QStringLiteral("INCLUI_ATU_COMPENSAVEL");
    executa(compensavel, {0, QStringLiteral("111111111"), QStringLiteral("5936"), 100.0, 10.0});
    EXPECT_EQ(seleciona(QStringLiteral("BUSCA_COMPENSAVEL"), {QStringLiteral("111111111")}),
              (QList<QVariantList>{{QStringLiteral("111111111"), QStringLiteral("5936"), 100.0, 10.0}}));
    // Deleting the person's statement takes the compensable amounts with it, although they were
    // saved by another procedure.
    executa(QStringLiteral("EXCLUI_COMPROV_PF"), {QStringLiteral("111111111")});
    EXPECT_EQ(conta(QStringLiteral("COMPROV_PF")) + conta(QStringLiteral("COMPENSAVEIS")), 0);
}

TEST_F(EsquemaDeclaracaoTest, EncerramentoApagaOsMesesSeguintes)
{
    // Closing writes its date into the header, so a header row must exist first.
    salvaCabecalho(1, QStringLiteral("123456780001"), QStringLiteral("EMPRESA"));
    // The list is built here because item fills January alone; the test needs 10 in every month to
    // see which ones are cleared.
    QVariantList entradas{2, 0, QVariant(), QVariant(), QVariant()};
    for (int i = 0; i < 104; ++i)
        entradas << 10.0;
    entradas << 1 << QStringLiteral("0561") << QStringLiteral("1") << QStringLiteral("111111111")
             << QStringLiteral("ANA") << QString() << QString() << QString() << QStringLiteral("N")
             << QVariant() << QStringLiteral("T");
    executa(QStringLiteral("INCLUI_ATU_ZELM_ITEM"), entradas);
    rra(QStringLiteral("1"), QStringLiteral("222222222"), QStringLiteral("BIA"));
    const int remessa =
        executa(QStringLiteral("INCLUI_REMESSA"),
                {QStringLiteral("NIF"), 249, QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("N"),
                 QVariant(), QVariant(), QStringLiteral("JOHN"), QVariant(), QVariant(), QVariant(),
                 QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()})
            .value(0)
            .toInt();
    // One payment falls before the closing date and one in the month after it. Both belong to the
    // remittance just created, whose key is the last input.
    for (const QDate &data : {QDate(2016, 3, 10), QDate(2016, 4, 1)})
        executa(QStringLiteral("INCLUI_VL_REMESSA"),
                {data, QStringLiteral("0473"), 100, 10, 1000.0, 150.0, remessa});

    executa(QStringLiteral("ATU_ENCERRAMENTO"), {QDate(2016, 3, 15)});
    EXPECT_EQ(valor(QStringLiteral("SELECT DATA_EVENTO FROM ZELMS")).toDate(), QDate(2016, 3, 15));
    // Months are kept or cleared whole: closing on 15 March leaves March at 10 and clears April to
    // December. The thirteenth-salary amount is not a later month and stays.
    EXPECT_EQ(linhas(QStringLiteral("SELECT VL_RENDIME_MAR, VL_RENDIME_ABR, VL_RETIDO_DEZ, VL_RENDIME_13 "
                                    "FROM ZELM_ITENS")),
              (QList<QVariantList>{{10.0, 0.0, 0.0, 10.0}}));
    // The same rule applies to the RRA item, including its count of months.
    EXPECT_EQ(linhas(QStringLiteral("SELECT VL_RENDIME_MAR, VL_RENDIME_ABR, QTDE_MESES_DEZ FROM RRA_ITEM")),
              (QList<QVariantList>{{100.0, 0.0, 0.0}}));
    // The payment of 10 March remains and the one of 1 April is deleted.
    EXPECT_EQ(conta(QStringLiteral("TB_VALOR_REMESSA")), 1);
    // January to March give 30 and the thirteenth salary adds 10. The test never recalculates, so
    // closing does it, and the RRA amounts are not part of this total.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT TOT_REND FROM RESUMOS WHERE E_FONTE_DK = 1")).toDouble(),
                     40);
}
} // namespace
