/*
 * Runs beneficiary searches against a small declaration database and compares the rows they leave
 * in a TabelaMemoria with literal expected lists. The base fixture fills the database before a
 * test body starts; a test then builds a TCriteriosPesquisa, hands it to a fresh
 * TPesquisaBeneficiarios and reads the answer from the shared m_resultado. That table is read in
 * two ways: acha reduces it to sorted short labels, to test which rows match, while linhas keeps
 * five columns and the order of the rows. A derived fixture stores more beneficiaries in a
 * shuffled order, so that the sequence of the list is tested too.
 */
#include "store/PesquisaBeneficiarios.h"

#include "store/PesquisaBeneficiariosTeste.h"
#include "store/TabelaMemoria.h"

#include <gtest/gtest.h>

namespace {

class PesquisaBeneficiariosTest : public TesteComBeneficiarios
{
protected:
    // Each hit as its origin and the first word of the name, sorted.
    QStringList acha(const TCriteriosPesquisa &criterios)
    {
        TPesquisaBeneficiarios pesquisa(m_declaracao);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns a list. After a failed search the rows are still read and
        // compared.
        EXPECT_TRUE(pesquisa.Executa(criterios, m_resultado));
        QStringList achados;
        // ORIGEM can hold a space itself, so a label may have three words: origin "RRA DEC" with
        // the name JOSÉ D'ÁVILA gives "RRA DEC JOSÉ". MARIA_SILVA has no space and stays whole,
        // which keeps it apart from MARIAXSILVA.
        for (int linha = 0; linha < m_resultado.quantidadeLinhas(); ++linha)
            achados << m_resultado.valor(linha, QStringLiteral("ORIGEM")).toString() + QLatin1Char(' ') +
                           m_resultado.valor(linha, QStringLiteral("NM_NM_EMPR"))
                               .toString()
                               .section(QLatin1Char(' '), 0, 0);
        // Sorting makes the comparison blind to the order of the list, but repeated labels stay,
        // so a row given twice still fails. Expected lists must be written in the same order,
        // digits before letters: "DEC 100%", then "DEC JOSÉ".
        achados.sort();
        return achados;
    }

    // Shared by all the searches of a test. The expected lists are exact, so they hold only if
    // Executa replaces the rows of the previous case instead of adding to them.
    TabelaMemoria m_resultado;
};

struct Caso
{
    // Streamed into the assertion, so that a failure inside the loop names its case.
    const char *descricao;
    TCriteriosPesquisa criterios;
    // Sorted labels when the case is read through acha; whole rows joined by '|', in the order of
    // the list, when it is read through linhas.
    QStringList achados;
};

// Criteria by name; the number and the code keep their defaults. In the cases below tipo 0 gives
// funds, 1 processes, 2 the declarant's items without accumulated income, and 3 all of these plus
// accumulated income. An empty name restricts nothing, which is how a case asks for a whole kind
// of source.
TCriteriosPesquisa porNome(TCriteriosPesquisa::CriterioNome criterio, const QString &nome, int tipo = 3)
{
    TCriteriosPesquisa criterios;
    criterios.tipoPesquisa = tipo;
    criterios.criterioNome = criterio;
    criterios.nome = nome;
    return criterios;
}

// Criteria by number, by code or by both. tipoPesquisa is not set here, so the cases rely on its
// default reaching every source: the CPF prefix 2225 has to find a process item and an
// accumulated-income item. With Completo and an empty ni, only the code selects.
TCriteriosPesquisa porNi(TCriteriosPesquisa::CriterioNi criterio, const QString &ni,
                         const QString &codigo = {})
{
    TCriteriosPesquisa criterios;
    criterios.criterioNi = criterio;
    criterios.ni = ni;
    criterios.codigo = codigo;
    return criterios;
}

// Checks which rows match, whatever their order. Accumulated income is listed under code 1889, so
// a search for 0561 loses the "RRA DEC" row of JOSÉ, and a search for 1889 gives nothing but
// accumulated income.
TEST_F(PesquisaBeneficiariosTest, CriteriosAchamAsLinhasCertas)
{
    using C = TCriteriosPesquisa;
    // Some sample names differ by one character, so an unescaped wildcard would show as an extra
    // row: "100%" must not find 1000 LTDA, nor "maria_" find MARIAXSILVA. Accents and case do not
    // count, even for the exact name. The 120 percent signs fit a field of 150 characters, but
    // with one escape character each they make 240, and the search must still succeed with no
    // rows.
    const QList<Caso> casos{
        {"typed accents and apostrophe, start of name",
         porNome(C::NomeInicial, QStringLiteral("josé d'á")),
         {"DEC JOSÉ", "RRA DEC JOSÉ"}},
        {"exact name", porNome(C::NomeExato, QStringLiteral("Jose D'Avila")), {"DEC JOSÉ", "RRA DEC JOSÉ"}},
        {"a lone apostrophe is a character",
         porNome(C::TodasPalavras, QStringLiteral("'")),
         {"DEC JOSÉ", "RRA DEC JOSÉ"}},
        {"percent is no wildcard", porNome(C::TodasPalavras, QStringLiteral("100%")), {"DEC 100%"}},
        {"underscore is no wildcard",
         porNome(C::TodasPalavras, QStringLiteral("maria_")),
         {"JUST MARIA_SILVA", "RRA PROC MARIA_SILVA"}},
        {"first word then the others in order",
         porNome(C::PrimeiraPalavra, QStringLiteral("1000 ltda")),
         {"FCI 1000"}},
        {"a name as long as the field", porNome(C::NomeInicial, QString(150, QLatin1Char('J'))), {}},
        {"escapes make a pattern longer than the field",
         porNome(C::TodasPalavras, QString(120, QLatin1Char('%'))),
         {}},
        {"the words keep their order", porNome(C::TodasPalavras, QStringLiteral("ltda 100")), {}},
        {"funds only", porNome(C::NomeInicial, QString(), 0), {"FCI 1000"}},
        {"processes only", porNome(C::NomeInicial, QString(), 1), {"JUST MARIA_SILVA"}},
        {"the declarant's part only",
         porNome(C::NomeInicial, QString(), 2),
         {"DEC 100%", "DEC JOSÉ", "DEC MARIAXSILVA"}},
        {"complete CPF",
         porNi(C::Completo, comDigitos(QStringLiteral("111444777"))),
         {"DEC JOSÉ", "RRA DEC JOSÉ"}},
        {"CNPJ prefix: no accumulated income", porNi(C::InicialCnpj, QStringLiteral("2233")), {"DEC 100%"}},
        {"CPF prefix",
         porNi(C::InicialCpf, QStringLiteral("2225")),
         {"JUST MARIA_SILVA", "RRA PROC MARIA_SILVA"}},
        {"only PF ignores a typed CNPJ",
         porNi(C::SomentePF, QStringLiteral("22333444000155")),
         {"DEC JOSÉ", "DEC MARIAXSILVA", "JUST MARIA_SILVA", "RRA DEC JOSÉ", "RRA PROC MARIA_SILVA"}},
        {"only PJ", porNi(C::SomentePJ, QString()), {"DEC 100%", "FCI 1000"}},
        {"a full code leaves accumulated income out",
         porNi(C::Completo, QString(), QStringLiteral("0561")),
         {"DEC JOSÉ", "DEC MARIAXSILVA"}},
        {"code 1889 keeps it",
         porNi(C::Completo, QString(), QStringLiteral("1889")),
         {"RRA DEC JOSÉ", "RRA PROC MARIA_SILVA"}},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(acha(caso.criterios), caso.achados) << caso.descricao;
}

// Checks the texts shown. CPF and CNPJ are stored without check digits and must come out complete
// and punctuated, while process numbers come out as they were stored.
TEST_F(PesquisaBeneficiariosTest, LinhasTrazemOsTextosDaLista)
{
    TCriteriosPesquisa criterios;
    criterios.tipoPesquisa = 3;
    // Called for its effect on m_resultado; the labels it returns are not needed. With no name,
    // number or code, this one search lists the rows for all the lookups below.
    acha(criterios);
    // localiza makes the found row the current one and campo reads from it, hence ASSERT: after a
    // failed lookup the texts compared would not be those of the wanted item.
    ASSERT_TRUE(
        m_resultado.localiza({QStringLiteral("ZELM_ITEM_DK")}, {chaveItem(QStringLiteral("334445550001"))}));
    // The database holds only the twelve digits; the expected text adds the check digits and the
    // punctuation through TNi.
    EXPECT_EQ(m_resultado.campo(QStringLiteral("CPF_CNPJ")).texto(),
              TNi::FormataNi(comDigitos("334445550001")));
    EXPECT_EQ(m_resultado.campo(QStringLiteral("NI_FONTE")).texto(),
              TNi::FormataNi(comDigitos("445556660001")));
    ASSERT_TRUE(
        m_resultado.localiza({QStringLiteral("ZELM_ITEM_DK")}, {chaveItem(QStringLiteral("222555888"))}));
    // A process number keeps its leading zeros and gets neither check digits nor punctuation.
    EXPECT_EQ(m_resultado.campo(QStringLiteral("NI_FONTE")).texto(), QStringLiteral("0001234"));
    // The declarant's own items: its number formatted like any source's.
    ASSERT_TRUE(
        m_resultado.localiza({QStringLiteral("ZELM_ITEM_DK")}, {chaveItem(QStringLiteral("111444777"))}));
    EXPECT_EQ(m_resultado.campo(QStringLiteral("NI_FONTE")).texto(),
              TNi::FormataNi(m_declaracao.GetContribuinte().GetNi()));
    // Sought by origin because accumulated income is stored in RRA_ITEM, not in ZELM_ITENS. The
    // sample has a single row of this origin.
    ASSERT_TRUE(m_resultado.localiza({QStringLiteral("ORIGEM")}, {QStringLiteral("RRA PROC")}));
    // The insert into RRA_ITEM gives no code; the list shows these rows under 1889 all the same.
    EXPECT_EQ(m_resultado.campo(QStringLiteral("TRIB_TRIBU")).texto(), QStringLiteral("1889"));
    // The text of RRA_PROCESSO takes the place of the source's number.
    EXPECT_EQ(m_resultado.campo(QStringLiteral("NI_FONTE")).texto(), QStringLiteral("RRA-2"));
}

// More beneficiaries, stored in another order than their items, so that a
// read from the names and a read from the sources meet the rows in
// different orders. Each search gives the rows it gave before it read the
// names first, in the list's order whichever way the engine read them: a
// name most beneficiaries have ("maria" as a word) is read from the
// sources, a rarer one from the names.
//   ÂNGELA MARIA SOUZA  CPF 555888111  fund 6800, then declarant 0561
//   MARIA DAS DORES     CPF 666999222  process 5928
//   MARIA COMERCIO LTDA CNPJ 778889990001  fund 6800, then declarant 1708
//   and further items of MARIAXSILVA (fund 6800) and JOSÉ D'ÁVILA (process
//   5928).
class PesquisaOrdemTest : public PesquisaBeneficiariosTest
{
protected:
    // Runs after the base constructor, which has already stored the first rows and set m_fundo and
    // m_processo; the items below need both keys.
    PesquisaOrdemTest()
    {
        Transacao transacao(*TColecao::ObtemBancoDeclaracao());
        const auto executa = [&transacao](const QString &sql, const QVariantList &valores) {
            executaCom(transacao, sql, valores);
        };
        const QString beneficiario = QStringLiteral("EXECUTE PROCEDURE GUARDA_BENEFICIARIO(?, ?, ?)");
        // Type 1 goes with a CPF base of nine digits, type 2 with a CNPJ base of twelve.
        executa(beneficiario, {"1", "555888111", QStringLiteral("ÂNGELA MARIA SOUZA")});
        executa(beneficiario, {"1", "666999222", "MARIA DAS DORES"});
        executa(beneficiario, {"2", "778889990001", "MARIA COMERCIO LTDA"});
        const QString item = QStringLiteral(
            "INSERT INTO ZELM_ITENS (ZELM_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ) "
            "VALUES (0, ?, ?, ?, ?)");
        // The fund's items are stored almost backwards. With the one from the base fixture they go
        // in as 334445550001, 778889990001, 555888111, 333666999, but the list must show
        // 333666999, 555888111, 334445550001, 778889990001. Tidying these calls into list order
        // would weaken the test.
        executa(item, {m_fundo, "6800", "2", "778889990001"});
        executa(item, {m_processo, "5928", "1", "666999222"});
        executa(item, {m_fundo, "6800", "1", "555888111"});
        // Source 1 is the declarant, whose items are listed with origin DEC.
        executa(item, {1, "1708", "2", "778889990001"});
        executa(item, {m_fundo, "6800", "1", "333666999"});
        executa(item, {1, "0561", "1", "555888111"});
        // Gives JOSÉ a third kind of source, so that a search for his CPF alone has rows of three
        // origins to put in order.
        executa(item, {m_processo, "5928", "1", "111444777"});
        // Until the commit, other transactions do not see these rows.
        transacao.confirma();
    }

    // Every row of the list as the search left it, in its order.
    QStringList linhas(const TCriteriosPesquisa &criterios)
    {
        TPesquisaBeneficiarios pesquisa(m_declaracao);
        EXPECT_TRUE(pesquisa.Executa(criterios, m_resultado));
        QStringList linhas;
        // No sorting here, unlike acha: the position of a row is part of what is compared.
        for (int linha = 0; linha < m_resultado.quantidadeLinhas(); ++linha) {
            QStringList campos;
            // The source's number closes the row, for example "FCI|6800|77.888.999/0001-81|MARIA
            // COMERCIO LTDA|44.555.666/0001-81".
            for (const char *coluna : {"ORIGEM", "TRIB_TRIBU", "CPF_CNPJ", "NM_NM_EMPR", "NI_FONTE"})
                campos << m_resultado.valor(linha, QLatin1String(coluna)).toString();
            linhas << campos.join(QLatin1Char('|'));
        }
        return linhas;
    }
};

// Compares whole rows in sequence. In the expected lists the codes ascend, within a code the CPFs
// come before the CNPJs, and each group ascends by number: under 6800, 555.888.111-94 stands
// before 33.444.555/0001-81.
TEST_F(PesquisaOrdemTest, DaAsMesmasLinhasNaMesmaOrdem)
{
    using C = TCriteriosPesquisa;
    // Takes the criteria by value and returns the changed copy, so it can wrap porNome to ask for
    // a name and a number together.
    const auto comNi = [](C criterios, C::CriterioNi criterio, const QString &ni) {
        criterios.criterioNi = criterio;
        criterios.ni = ni;
        return criterios;
    };
    const auto comCodigo = [](C criterios, const QString &codigo) {
        criterios.codigo = codigo;
        return criterios;
    };
    // "maria" as a start gives 7 rows and as a word 9, the two more being those of ÂNGELA MARIA
    // SOUZA. A word need not be whole, since MARIAXSILVA matches as well. The letter "a" occurs in
    // all eight names, so searching for it must give the same 14 rows as no criterion at all: 5 of
    // the declarant, 2 of accumulated income, 3 of the process and 4 of the fund. A new item or
    // beneficiary changes several of these lists.
    const QList<Caso> casos{
        {"a name nobody has", porNome(C::TodasPalavras, QStringLiteral("ninguem")), {}},
        {"a start shared by many",
         porNome(C::NomeInicial, QStringLiteral("maria")),
         {QStringLiteral("DEC|0561|333.666.999-57|MARIAXSILVA|11.222.333/0001-81"),
          QStringLiteral("DEC|1708|77.888.999/0001-81|MARIA COMERCIO LTDA|11.222.333/0001-81"),
          QStringLiteral("RRA PROC|1889|222.555.888-46|MARIA_SILVA|RRA-2"),
          QStringLiteral("JUST|5928|222.555.888-46|MARIA_SILVA|0001234"),
          QStringLiteral("JUST|5928|666.999.222-03|MARIA DAS DORES|0001234"),
          QStringLiteral("FCI|6800|333.666.999-57|MARIAXSILVA|44.555.666/0001-81"),
          QStringLiteral("FCI|6800|77.888.999/0001-81|MARIA COMERCIO LTDA|44.555.666/0001-81")}},
        {"a word shared by many",
         porNome(C::TodasPalavras, QStringLiteral("Maria")),
         {QStringLiteral("DEC|0561|333.666.999-57|MARIAXSILVA|11.222.333/0001-81"),
          QStringLiteral("DEC|0561|555.888.111-94|ÂNGELA MARIA SOUZA|11.222.333/0001-81"),
          QStringLiteral("DEC|1708|77.888.999/0001-81|MARIA COMERCIO LTDA|11.222.333/0001-81"),
          QStringLiteral("RRA PROC|1889|222.555.888-46|MARIA_SILVA|RRA-2"),
          QStringLiteral("JUST|5928|222.555.888-46|MARIA_SILVA|0001234"),
          QStringLiteral("JUST|5928|666.999.222-03|MARIA DAS DORES|0001234"),
          QStringLiteral("FCI|6800|333.666.999-57|MARIAXSILVA|44.555.666/0001-81"),
          QStringLiteral("FCI|6800|555.888.111-94|ÂNGELA MARIA SOUZA|44.555.666/0001-81"),
          QStringLiteral("FCI|6800|77.888.999/0001-81|MARIA COMERCIO LTDA|44.555.666/0001-81")}},
        {"accents and case",
         porNome(C::PrimeiraPalavra, QStringLiteral("angela souza")),
         {QStringLiteral("DEC|0561|555.888.111-94|ÂNGELA MARIA SOUZA|11.222.333/0001-81"),
          QStringLiteral("FCI|6800|555.888.111-94|ÂNGELA MARIA SOUZA|44.555.666/0001-81")}},
        {"accents typed on a name stored with them",
         porNome(C::NomeExato, QStringLiteral("josé d'ávila")),
         {QStringLiteral("DEC|0561|111.444.777-35|JOSÉ D'ÁVILA|11.222.333/0001-81"),
          QStringLiteral("RRA DEC|1889|111.444.777-35|JOSÉ D'ÁVILA|RRA-1"),
          QStringLiteral("JUST|5928|111.444.777-35|JOSÉ D'ÁVILA|0001234")}},
        {"a CPF",
         porNi(C::Completo, comDigitos(QStringLiteral("111444777"))),
         {QStringLiteral("DEC|0561|111.444.777-35|JOSÉ D'ÁVILA|11.222.333/0001-81"),
          QStringLiteral("RRA DEC|1889|111.444.777-35|JOSÉ D'ÁVILA|RRA-1"),
          QStringLiteral("JUST|5928|111.444.777-35|JOSÉ D'ÁVILA|0001234")}},
        {"a CNPJ",
         porNi(C::Completo, comDigitos(QStringLiteral("778889990001"))),
         {QStringLiteral("DEC|1708|77.888.999/0001-81|MARIA COMERCIO LTDA|11.222.333/0001-81"),
          QStringLiteral("FCI|6800|77.888.999/0001-81|MARIA COMERCIO LTDA|44.555.666/0001-81")}},
        {"a CPF with a name",
         comNi(porNome(C::TodasPalavras, QStringLiteral("maria")), C::Completo,
               comDigitos(QStringLiteral("666999222"))),
         {QStringLiteral("JUST|5928|666.999.222-03|MARIA DAS DORES|0001234")}},
        {"a CPF start with a name",
         comNi(porNome(C::TodasPalavras, QStringLiteral("maria")), C::InicialCpf, QStringLiteral("3")),
         {QStringLiteral("DEC|0561|333.666.999-57|MARIAXSILVA|11.222.333/0001-81"),
          QStringLiteral("FCI|6800|333.666.999-57|MARIAXSILVA|44.555.666/0001-81")}},
        {"companies only with a name",
         comNi(porNome(C::NomeInicial, QStringLiteral("MARIA")), C::SomentePJ, QString()),
         {QStringLiteral("DEC|1708|77.888.999/0001-81|MARIA COMERCIO LTDA|11.222.333/0001-81"),
          QStringLiteral("FCI|6800|77.888.999/0001-81|MARIA COMERCIO LTDA|44.555.666/0001-81")}},
        {"a name and a code",
         comCodigo(porNome(C::TodasPalavras, QStringLiteral("maria")), QStringLiteral("6800")),
         {QStringLiteral("FCI|6800|333.666.999-57|MARIAXSILVA|44.555.666/0001-81"),
          QStringLiteral("FCI|6800|555.888.111-94|ÂNGELA MARIA SOUZA|44.555.666/0001-81"),
          QStringLiteral("FCI|6800|77.888.999/0001-81|MARIA COMERCIO LTDA|44.555.666/0001-81")}},
        {"a name and the accumulated-income code",
         comCodigo(porNome(C::TodasPalavras, QStringLiteral("a")), QStringLiteral("1889")),
         {QStringLiteral("RRA DEC|1889|111.444.777-35|JOSÉ D'ÁVILA|RRA-1"),
          QStringLiteral("RRA PROC|1889|222.555.888-46|MARIA_SILVA|RRA-2")}},
        {"funds by name",
         porNome(C::TodasPalavras, QStringLiteral("a"), 0),
         {QStringLiteral("FCI|6800|333.666.999-57|MARIAXSILVA|44.555.666/0001-81"),
          QStringLiteral("FCI|6800|555.888.111-94|ÂNGELA MARIA SOUZA|44.555.666/0001-81"),
          QStringLiteral("FCI|6800|33.444.555/0001-81|1000 LTDA|44.555.666/0001-81"),
          QStringLiteral("FCI|6800|77.888.999/0001-81|MARIA COMERCIO LTDA|44.555.666/0001-81")}},
        {"processes by name",
         porNome(C::TodasPalavras, QStringLiteral("a"), 1),
         {QStringLiteral("JUST|5928|111.444.777-35|JOSÉ D'ÁVILA|0001234"),
          QStringLiteral("JUST|5928|222.555.888-46|MARIA_SILVA|0001234"),
          QStringLiteral("JUST|5928|666.999.222-03|MARIA DAS DORES|0001234")}},
        {"the declarant's part by name",
         porNome(C::TodasPalavras, QStringLiteral("a"), 2),
         {QStringLiteral("DEC|0561|111.444.777-35|JOSÉ D'ÁVILA|11.222.333/0001-81"),
          QStringLiteral("DEC|0561|333.666.999-57|MARIAXSILVA|11.222.333/0001-81"),
          QStringLiteral("DEC|0561|555.888.111-94|ÂNGELA MARIA SOUZA|11.222.333/0001-81"),
          QStringLiteral("DEC|1708|22.333.444/0001-81|100% LTDA|11.222.333/0001-81"),
          QStringLiteral("DEC|1708|77.888.999/0001-81|MARIA COMERCIO LTDA|11.222.333/0001-81")}},
        {"every source by name",
         porNome(C::TodasPalavras, QStringLiteral("a")),
         {QStringLiteral("DEC|0561|111.444.777-35|JOSÉ D'ÁVILA|11.222.333/0001-81"),
          QStringLiteral("DEC|0561|333.666.999-57|MARIAXSILVA|11.222.333/0001-81"),
          QStringLiteral("DEC|0561|555.888.111-94|ÂNGELA MARIA SOUZA|11.222.333/0001-81"),
          QStringLiteral("DEC|1708|22.333.444/0001-81|100% LTDA|11.222.333/0001-81"),
          QStringLiteral("DEC|1708|77.888.999/0001-81|MARIA COMERCIO LTDA|11.222.333/0001-81"),
          QStringLiteral("RRA DEC|1889|111.444.777-35|JOSÉ D'ÁVILA|RRA-1"),
          QStringLiteral("RRA PROC|1889|222.555.888-46|MARIA_SILVA|RRA-2"),
          QStringLiteral("JUST|5928|111.444.777-35|JOSÉ D'ÁVILA|0001234"),
          QStringLiteral("JUST|5928|222.555.888-46|MARIA_SILVA|0001234"),
          QStringLiteral("JUST|5928|666.999.222-03|MARIA DAS DORES|0001234"),
          QStringLiteral("FCI|6800|333.666.999-57|MARIAXSILVA|44.555.666/0001-81"),
          QStringLiteral("FCI|6800|555.888.111-94|ÂNGELA MARIA SOUZA|44.555.666/0001-81"),
          QStringLiteral("FCI|6800|33.444.555/0001-81|1000 LTDA|44.555.666/0001-81"),
          QStringLiteral("FCI|6800|77.888.999/0001-81|MARIA COMERCIO LTDA|44.555.666/0001-81")}},
        {"every source, no criterion",
         porNome(C::NomeInicial, QString()),
         {QStringLiteral("DEC|0561|111.444.777-35|JOSÉ D'ÁVILA|11.222.333/0001-81"),
          QStringLiteral("DEC|0561|333.666.999-57|MARIAXSILVA|11.222.333/0001-81"),
          QStringLiteral("DEC|0561|555.888.111-94|ÂNGELA MARIA SOUZA|11.222.333/0001-81"),
          QStringLiteral("DEC|1708|22.333.444/0001-81|100% LTDA|11.222.333/0001-81"),
          QStringLiteral("DEC|1708|77.888.999/0001-81|MARIA COMERCIO LTDA|11.222.333/0001-81"),
          QStringLiteral("RRA DEC|1889|111.444.777-35|JOSÉ D'ÁVILA|RRA-1"),
          QStringLiteral("RRA PROC|1889|222.555.888-46|MARIA_SILVA|RRA-2"),
          QStringLiteral("JUST|5928|111.444.777-35|JOSÉ D'ÁVILA|0001234"),
          QStringLiteral("JUST|5928|222.555.888-46|MARIA_SILVA|0001234"),
          QStringLiteral("JUST|5928|666.999.222-03|MARIA DAS DORES|0001234"),
          QStringLiteral("FCI|6800|333.666.999-57|MARIAXSILVA|44.555.666/0001-81"),
          QStringLiteral("FCI|6800|555.888.111-94|ÂNGELA MARIA SOUZA|44.555.666/0001-81"),
          QStringLiteral("FCI|6800|33.444.555/0001-81|1000 LTDA|44.555.666/0001-81"),
          QStringLiteral("FCI|6800|77.888.999/0001-81|MARIA COMERCIO LTDA|44.555.666/0001-81")}},
    };
    // List equality covers count, content and order together; a failing case does not stop the
    // ones after it.
    for (const Caso &caso : casos)
        EXPECT_EQ(linhas(caso.criterios), caso.achados) << caso.descricao;
}

} // namespace
