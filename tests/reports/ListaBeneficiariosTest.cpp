/*
 * Prints the list of beneficiaries to PDF and compares the text of its pages with what the stored
 * data should give, and checks two rules of the same report without printing: how a taxpayer's
 * number is written and which lines are visible. A printing test fills the declaration first, then
 * calls lista(), which returns the lines and leaves the pages in m_paginas. Those tests are
 * skipped unless the default printer is the PDF one; the rule tests need neither printer nor
 * declaration.
 */
#include "reports/lista/RelatoListaBeneficiarios.h"

#include "DeclaracaoTotaisTeste.h"
#include "RelatorioTexto.h"
#include "shell/impressao/Impressora.h"

#include <gtest/gtest.h>

namespace {
class ListaBeneficiariosTest : public TesteDeclaracaoTotais
{
protected:
    // Prints the declaration as stored at the call: rows added or deleted afterwards need another
    // call before m_paginas reflects them.
    QStringList lista()
    {
        return imprime([&] { ImprimeListaBeneficiarios(*m_declaracao, catalogo(), false); });
    }
};

TEST_F(ListaBeneficiariosTest, EmpresaComTodasAsPartes)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    criaEmpresaCompleta();
    const QStringList linhas = lista();
    // An empty answer passes; otherwise the failure shows what was missed and, below it, the lines
    // actually read.
    const QString falta = FaltaEmOrdem(linhas, LinhasEsperadas(QStringLiteral("lista_empresa.txt")));
    EXPECT_TRUE(falta.isEmpty()) << falta.toStdString() << "\n---\n" << linhas.join(u'\n').toStdString();
    EXPECT_TRUE(linhas.filter(QStringLiteral("Não existe beneficiário")).isEmpty());
    // The footnote on item pages only.
    for (const QString &pagina : m_paginas) {
        // Comparing the two flags checks both ways: a page with items must carry the footnote, and
        // a page without them must not.
        const bool itens = pagina.contains(QStringLiteral("Beneficiário: "));
        EXPECT_EQ(pagina.contains(QStringLiteral("Os valores incluem")), itens) << pagina.toStdString();
    }
}

// Without items: the declarant block says so; the accumulated income and
// the payments follow on pages of their own, and the count is theirs.
TEST_F(ListaBeneficiariosTest, SemItens)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    cria(cpf());
    // One accumulated income and one payment abroad, neither of them an item, make the count of 2
    // expected below. The payment is given no amount, hence its two 0,00.
    rra("2", "PROC-2", nullptr, "444555666", "DANIEL ROCHA", {{"VL_RENDIME_MAI", 600.0}});
    remessa("NIF-77", "ACME CORP", "2", nullptr);
    const QStringList linhas = lista();
    EXPECT_TRUE(
        FaltaEmOrdem(linhas, {QStringLiteral("Não existe beneficiário para este declarante."),
                              QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Justiça"),
                              QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior"),
                              QStringLiteral("NIF-77 ACME CORP 0,00 0,00 ESTADOS UNIDOS PJ"),
                              QStringLiteral("Quantidade de beneficiários: 2")})
            .isEmpty())
        << linhas.join(u'\n').toStdString();
    EXPECT_EQ(m_paginas.size(), 2);
}

// Funds A and B with items under codes X and Y: A-X, B-X, A-Y, B-Y, each
// on a page of its own; one fund's two codes share a page.
TEST_F(ListaBeneficiariosTest, FonteAntesDoCodigo)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    cria(cnpj());
    const QString a = fonte(0, "111111110001", "FUNDO A");
    // Rows go in as A-X, A-Y, B-X, B-Y, unlike the order expected on the pages, so insertion order
    // alone would fail the test.
    item(a, "6800", "1", "100000001", "A X", {{"VL_RENDIME_JAN", 1.0}});
    item(a, "6813", "1", "100000002", "A Y", {{"VL_RENDIME_JAN", 1.0}});
    const QString b = fonte(0, "222222220001", "FUNDO B");
    item(b, "6800", "1", "100000003", "B X", {{"VL_RENDIME_JAN", 1.0}});
    item(b, "6813", "1", "100000004", "B Y", {{"VL_RENDIME_JAN", 1.0}});
    lista();
    // The loop below reads pages 0 to 3, so a wrong count must stop the test here.
    ASSERT_EQ(m_paginas.size(), 4);
    const char *const ordem[4] = {"A X", "B X", "A Y", "B Y"};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(m_paginas[i].contains(QStringLiteral("- ") + QLatin1String(ordem[i]))) << i;

    // Without fund B's items, A-X and A-Y follow each other under one fund, and the change of code
    // alone must not start a page.
    executa(QStringLiteral("DELETE FROM ZELM_ITENS WHERE E_NR_PF_PJ IN ('100000003', '100000004')"));
    lista();
    EXPECT_EQ(m_paginas.size(), 1);
}

TEST(ListaBeneficiariosNi, FormataPorTipo)
{
    using namespace NiListaBeneficiarios;
    const struct
    {
        // Nine digits of type 1 gain their check digits, 123456789 ending in 09, while eleven are
        // only punctuated. Seven digits, or nine characters with a letter, are filled with zeros
        // on the left to eleven instead. Type 3 stays as it came.
        const char *numero, *tipo, *esperado;
    } casos[] = {{"123456789", "1", "123.456.789-09"},
                 {"12345678909", "1", "123.456.789-09"},
                 {"1234567", "1", "000.012.345-67"},
                 {"112223330001", "2", "11.222.333/0001-81"},
                 {"12345", "3", "12345"},
                 {"12A456789", "1", "001.2A4.567-89"}};
    for (const auto &c : casos)
        EXPECT_EQ(FormataNiPorTipo(QLatin1String(c.numero), QLatin1String(c.tipo)), QLatin1String(c.esperado))
            << c.numero;
    // Three digits are no base for check digits, and the answer is empty, not a partial one.
    EXPECT_TRUE(DigitosCnpj(QStringLiteral("123")).isEmpty());
}

// The visibility rules, the last that applies deciding.
TEST(ListaBeneficiariosLinhas, Regras)
{
    using L = TFoRelatoListBenef2010;
    // Writes the flags as 1 and 0 in their order, so a failed case shows at a glance which line
    // differs.
    const auto mostra = [](const L::TVisiveis &v) {
        QString s;
        for (bool b : v)
            s += b ? u'1' : u'0';
        return s;
    };
    //                              first col  second  third column
    const QString todas = QStringLiteral("111111111"
                                         "1111111"
                                         "11111111101");
    // Just the first and the sixth line of the first column.
    const QString duas = QStringLiteral("100001000"
                                        "0000000"
                                        "00000000000");
    const struct
    {
        // Beneficiary type 2 gives the two-line set in each case here, whatever the source and
        // order. For source 2 and beneficiary 1, isentos decides at order 0: false leaves two
        // lines, true shows all those of todas.
        const char *fonte, *beneficiario;
        int ordem;
        bool isentos;
        QString esperado;
    } casos[] = {
        {"1", "1", -1, false,
         QStringLiteral("111111111"
                        "1111111"
                        "11111000101")},
        {"1", "2", -1, false, duas},
        {"2", "1", -1, false, todas},
        {"2", "2", -1, false, duas},
        {"2", "1", 0, false, duas},
        {"2", "1", 0, true, todas},
        {"2", "2", 1, false, duas},
        {"2", "1", 1, false,
         QStringLiteral("100001111"
                        "1000011"
                        "00000000000")},
        {"2", "1", 2, false,
         QStringLiteral("111111111"
                        "1111111"
                        "00000000000")},
        {"2", "2", 3, false, duas},
    };
    for (const auto &c : casos)
        EXPECT_EQ(mostra(L::LinhasVisiveis(QLatin1String(c.fonte), QLatin1String(c.beneficiario), c.ordem,
                                           c.isentos, false)),
                  c.esperado)
            << c.fonte << c.beneficiario << c.ordem;
    // Copa only with the declaration's flag.
    EXPECT_TRUE(L::LinhasVisiveis(QStringLiteral("2"), QStringLiteral("1"), -1, false, true)[L::Copa]);
}
} // namespace
