#include "reports/totais/RelatoTotaisCodigo.h"

#include "DeclaracaoTotaisTeste.h"
#include "RelatorioTexto.h"
#include "shell/impressao/Impressora.h"
#include "shell/impressao/LeituraPdf.h"
#include "shell/impressao/relatorio/DestinoPaginas.h"
#include "shell/impressao/relatorio/RelatorioBandas.h"
#include "shell/mensagens/FormMessageZelm.h"

#include <QPdfWriter>
#include <gtest/gtest.h>

namespace {
class TotaisCodigoTest : public TesteDeclaracaoTotais
{
protected:
    QStringList totais(bool analitico)
    {
        return imprime([&] { ImprimeTotaisPorCodigo(*m_declaracao, catalogo(), false, analitico); });
    }

    // The page whose text holds `texto`, -1 when none.
    int pagina(const QString &texto) const
    {
        for (qsizetype i = 0; i < m_paginas.size(); ++i)
            if (m_paginas[i].contains(texto))
                return static_cast<int>(i);
        return -1;
    }
};

// Every part of a company's declaration: the declarant's codes with their
// groups and counts, each source on a page of its own, the accumulated
// income by kind and the payments abroad by code.
TEST_F(TotaisCodigoTest, AnaliticoDeUmaEmpresa)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    criaEmpresaCompleta();
    m_declaracao->SetCopa(true);
    const QStringList linhas = totais(true);
    const QString falta = FaltaEmOrdem(linhas, LinhasEsperadas(QStringLiteral("totais_analitico.txt")));
    EXPECT_TRUE(falta.isEmpty()) << falta.toStdString() << "\n---\n" << linhas.join(u'\n').toStdString();

    // Deductions neither for 5928 nor for a company beneficiary: the only
    // "Previdência oficial" lines are ANA's and her code's totals.
    EXPECT_EQ(linhas.filter(QStringLiteral("Previdência oficial 110,00")).size(), 2);
    EXPECT_TRUE(linhas.filter(QStringLiteral("Previdência oficial 80,00")).isEmpty());
    // Each source, each RRA kind and the payments abroad on pages of their own.
    const int fundo = pagina(QStringLiteral("FUNDO ALFA"));
    const int federal = pagina(QStringLiteral("0001234-55.2015"));
    const int trabalho = pagina(QStringLiteral("0005678-11.2015"));
    const int estadual = pagina(QStringLiteral("0009999-00.2015"));
    const int declarante = pagina(QStringLiteral("- RRA - Declarante"));
    const int justica = pagina(QStringLiteral("- RRA - Justiça"));
    const int exterior = pagina(QStringLiteral("Rendimentos pagos a residentes"));
    EXPECT_GT(fundo, pagina(QStringLiteral("DIEGO RESGATE")));
    EXPECT_LT(fundo, federal);
    EXPECT_LT(federal, trabalho);
    EXPECT_LT(trabalho, estadual);
    EXPECT_LT(estadual, declarante);
    EXPECT_LT(declarante, justica);
    EXPECT_LT(justica, exterior);
    EXPECT_EQ(m_paginasPdf, static_cast<int>(m_paginas.size()));
    // The footnote on the declarant's and the sources' pages only.
    for (int p : {fundo, federal, estadual})
        EXPECT_TRUE(m_paginas[p].contains(QStringLiteral("Os valores incluem"))) << p;
    for (int p : {declarante, justica, exterior})
        EXPECT_FALSE(m_paginas[p].contains(QStringLiteral("Os valores incluem"))) << p;
    // An item whose beneficiary has no name row is left out.
    EXPECT_FALSE(linhas.join(u'\n').contains(QStringLiteral("999,00")));
}

// Synthetic: the code headers and totals, no beneficiary; the RRA kinds
// count their items.
TEST_F(TotaisCodigoTest, SinteticoSemBeneficiarios)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    criaEmpresaCompleta();
    const QStringList linhas = totais(false);
    const QString falta = FaltaEmOrdem(linhas, LinhasEsperadas(QStringLiteral("totais_sintetico.txt")));
    EXPECT_TRUE(falta.isEmpty()) << falta.toStdString() << "\n---\n" << linhas.join(u'\n').toStdString();
    EXPECT_TRUE(linhas.filter(QStringLiteral("Beneficiário:")).isEmpty());
    EXPECT_TRUE(linhas.filter(QStringLiteral("Totais do código")).isEmpty());
    // Without the Copa flag no volunteer line, even under 0588.
    EXPECT_TRUE(linhas.filter(QStringLiteral("Voluntário copa")).isEmpty());
}

// A payment abroad under a code the table does not describe is listed,
// with an empty description.
TEST_F(TotaisCodigoTest, CodigoDeRemessaSemDescricao)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    cria(cpf());
    remessa("NIF-1", "ACME CORP", "2", nullptr);
    valorRemessa("2015-07-15", "9999", 10, 1);
    valorRemessa("2015-07-15", "0473", 20, 2);
    const QStringList linhas = totais(true);
    EXPECT_TRUE(
        FaltaEmOrdem(linhas,
                     {QStringLiteral("Código de receita: 0473 Rendas e proventos de qualquer natureza"),
                      QStringLiteral("Código de receita: 9999"), QStringLiteral("Tributáveis 10,00")})
            .isEmpty())
        << linhas.join(u'\n').toStdString();
    EXPECT_EQ(m_paginas.size(), 1);
}

TEST_F(TotaisCodigoTest, SemDadosAvisa)
{
    cria(cnpj());
    TFormMessageZelm::RespondeProximas({1});
    ImprimeTotaisPorCodigo(*m_declaracao, catalogo(), false, true);
    EXPECT_TRUE(UnicoArquivo(m_pdfs.path()).isEmpty());
}

// Many beneficiaries over many pages: the page store of the preview and
// the printed file have the same pages, and each source starts a page.
TEST_F(TotaisCodigoTest, MuitasPaginasPreviaIgualImpressao)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    cria(cnpj());
    for (int i = 0; i < 30; ++i) {
        const QByteArray ni = QByteArray::number(100000000 + i);
        item(QStringLiteral("1"), i < 15 ? "0561" : "3208", "1", ni.constData(), "PESSOA",
             {{"VL_RENDIME_JAN", 10.0}});
    }
    const QString fundo = fonte(0, "556667770001", "FUNDO ALFA");
    for (int i = 0; i < 12; ++i) {
        const QByteArray ni = QByteArray::number(200000000 + i);
        item(fundo, "6904", "1", ni.constData(), "COTISTA", {{"VL_RENDIME_JAN", 1.0}});
    }
    TFoRelatoBenefPorCodigo2010 form(*m_declaracao, true);
    form.Relatorio().Prepara();
    const int previa = form.Relatorio().Armazem()->Quantidade();
    EXPECT_EQ(form.Progresso(), 100);
    const QStringList linhas = totais(true);
    EXPECT_EQ(m_paginasPdf, previa);
    ASSERT_GE(m_paginasPdf, 4);
    // The fund's first page holds nothing of the declarant's items.
    const int primeiraDoFundo = pagina(QStringLiteral("FUNDO ALFA"));
    EXPECT_FALSE(m_paginas[primeiraDoFundo].contains(QStringLiteral("PESSOA")));
    EXPECT_TRUE(
        m_paginas[primeiraDoFundo - 1].simplified().contains(QStringLiteral("Totais do código 3208")));
    EXPECT_EQ(linhas.filter(QStringLiteral("Quantidade de beneficiários 12")).size(), 1);
}

// Three of the declarant's items under 0561 fill the first page down to
// where the heading of 3208 still fits but its first beneficiary does not:
// the heading goes to the next page with that beneficiary instead of ending
// the first page alone. Printed without keeping them together, the fixture
// leaves it there.
TEST_F(TotaisCodigoTest, CabecalhoDoCodigoMudaDePaginaComOPrimeiroBeneficiario)
{
    cria(cnpj());
    for (int i = 0; i < 3; ++i) {
        const QByteArray ni = QByteArray::number(100000000 + i);
        item(QStringLiteral("1"), "0561", "1", ni.constData(), "PESSOA", {{"VL_RENDIME_JAN", 10.0}});
    }
    item(QStringLiteral("1"), "3208", "1", "123456789", "PRIMEIRO DO CODIGO", {{"VL_RENDIME_JAN", 10.0}});
    for (const bool manter : {false, true}) {
        TFoRelatoBenefPorCodigo2010 form(*m_declaracao, true);
        form.Relatorio().Banda(QStringLiteral("GroupHeader"))->manterComProxima = manter;
        const QString arquivo = m_pdfs.filePath(QStringLiteral("cabecalho.pdf"));
        {
            QPdfWriter pdf(arquivo);
            pdf.setResolution(300);
            ASSERT_TRUE(form.Relatorio().Imprime(pdf));
        }
        const QStringList paginas = PaginasPdf(arquivo);
        QFile::remove(arquivo);
        int cabecalho = -1;
        int primeiro = -1;
        for (int p = 0; p < static_cast<int>(paginas.size()); ++p) {
            if (paginas[p].simplified().contains(QStringLiteral("Código de receita: 3208")))
                cabecalho = p;
            if (paginas[p].contains(QStringLiteral("PRIMEIRO DO CODIGO")))
                primeiro = p;
        }
        ASSERT_EQ(primeiro, 1) << manter;
        EXPECT_EQ(cabecalho, manter ? 1 : 0) << manter;
        if (manter) {
            const QString segunda = paginas[1].simplified();
            EXPECT_LT(segunda.indexOf(QStringLiteral("Código de receita: 3208")),
                      segunda.indexOf(QStringLiteral("PRIMEIRO DO CODIGO")));
            EXPECT_FALSE(segunda.contains(QStringLiteral("0561")));
        }
    }
}

// The rows of 0561 and of 1708 fill page 1 down to where 1708's last row
// still fits and its totals do not: the page header is padded so that the
// totals begin right at the page's foot. That row goes to page 2 with the
// totals. Let loose, the same fixture prints the totals alone at the top of
// page 2, which is what the padding is for.
TEST_F(TotaisCodigoTest, TotaisDoCodigoLevamSuaUltimaLinha)
{
    cria(cnpj());
    item(QStringLiteral("1"), "0561", "1", "100000001", "PESSOA", {{"VL_RENDIME_JAN", 10.0}});
    item(QStringLiteral("1"), "1708", "2", "112223330001", "PRESTADORA UM LTDA",
         {{"VL_RENDIME_MAR", 2000.0}, {"VL_RETIDO_MAR", 30.0}});
    item(QStringLiteral("1"), "1708", "2", "998887770001", "PRESTADORA DOIS LTDA",
         {{"VL_RENDIME_MAR", 1000.0}, {"VL_RETIDO_MAR", 15.0}});
    TFoRelatoBenefPorCodigo2010 form(*m_declaracao, true);
    TRelatorioBandas &relatorio = form.Relatorio();
    ASSERT_EQ(TextosGerados(relatorio).size(), 1);
    const double topo = TopoNaPrimeira(relatorio, QStringLiteral("Quantidade de beneficiários"));
    relatorio.Banda(QStringLiteral("CabecalhoPagina"))->altura += PeDaPrimeira(relatorio) - topo;

    const auto posicao = [](const QStringList &textos, const QString &trecho) -> qsizetype {
        for (qsizetype i = 0; i < textos.size(); ++i)
            if (textos[i].contains(trecho))
                return i;
        return -1;
    };
    const QString ultima = QStringLiteral("PRESTADORA DOIS LTDA");
    for (const bool solto : {false, true}) {
        if (solto)
            for (TBanda *b = relatorio.Banda(QStringLiteral("BandaTotalRendimentos")); b != nullptr;
                 b = b->Filha())
                b->manterComAnterior = false;
        const QList<QStringList> textos = TextosGerados(relatorio);
        ASSERT_EQ(textos.size(), 2) << solto;
        const qsizetype total = posicao(textos[1], QStringLiteral("Quantidade de beneficiários"));
        ASSERT_GE(total, 0) << solto;
        EXPECT_GE(posicao(textos[0], QStringLiteral("PRESTADORA UM LTDA")), 0) << solto;
        EXPECT_EQ(posicao(textos[0], ultima) >= 0, solto) << solto;
        if (!solto) {
            EXPECT_LT(posicao(textos[1], ultima), total);
        }
    }
}
} // namespace
