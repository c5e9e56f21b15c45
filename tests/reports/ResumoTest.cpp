#include "reports/resumo/RelatoResumo.h"

#include "MensalResumoFixture.h"
#include "RelatorioTexto.h"
#include "shell/impressao/Impressora.h"
#include "shell/impressao/LeituraPdf.h"
#include "shell/impressao/relatorio/RelatorioBandas.h"

#include <gtest/gtest.h>

namespace {
class ResumoTest : public MensalResumoFixture
{
protected:
    QStringList imprime()
    {
        return imprimePaginas([this] { ImprimeResumoDeclaracao(*m_declaracao, catalogo(), false); });
    }
};

TEST(ResumoCodigos, UmaVezCadaEmOrdemDeTexto)
{
    const struct
    {
        QStringList codigos;
        bool rra;
        const char *texto;
    } casos[] = {
        {{"3208", "0473", "0561", "0473"}, true, "0473 0561 1889 3208 "},
        {{"0561", "0561"}, false, "0561 "},
        {{}, true, "1889 "},
        {{}, false, ""},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(TFoRelatoResumo::TextoCodigos(caso.codigos, caso.rra), QString::fromLatin1(caso.texto));
}

// The company of the fixture: quantities of every kind of source, the codes,
// the declarant's yearly values with the World Cup line, the funds block,
// one block per court kind whose suspended and compensated amounts are the
// kind's totals, both kinds of accumulated income, the payments abroad by
// kind of beneficiary, the health plan.
TEST_F(ResumoTest, EmpresaComTodasAsPartes)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    empresaCompleta();
    const QStringList paginas = imprime();
    const QStringList linhas = LinhasDasPaginas(paginas);
    const QString falta = FaltaEmOrdem(linhas, LinhasEsperadas(QStringLiteral("resumo_empresa.txt")));
    EXPECT_TRUE(falta.isEmpty()) << falta.toStdString() << "\n---\n" << linhas.join(u'\n').toStdString();
    EXPECT_EQ(ContaPaginasPdf(m_ultimoPdf), paginas.size());
    for (const QString &pagina : paginas)
        EXPECT_TRUE(pagina.contains(QStringLiteral("Os valores incluem o Décimo Terceiro Salário")));
}

// A person: no fund nor court lines, no funds block; without the World Cup
// flag "Outros" takes its line; a long name goes on in a second line; the
// payments-abroad and health-plan headings print with nothing under them
// but zeros.
TEST_F(ResumoTest, PessoaSemFundosNemCopa)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    pessoaSimples();
    const QString nome = QStringLiteral("JOSE DA SILVA ") + QString(80, u'X') + QStringLiteral(" NETO");
    m_declaracao->GetContribuinte().Nome().SetTextoTolerante(nome);
    const QStringList paginas = imprime();
    const QStringList linhas = LinhasDasPaginas(paginas);
    const QString falta = FaltaEmOrdem(linhas, LinhasEsperadas(QStringLiteral("resumo_pessoa.txt")));
    EXPECT_TRUE(falta.isEmpty()) << falta.toStdString() << "\n---\n" << linhas.join(u'\n').toStdString();
    const QString texto = paginas.join(u'\n');
    for (const char *ausente :
         {"Fundo ou clube de investimento:", "Fundos ou clubes", "Justiça", "Voluntários da copa"})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(ausente))) << ausente;
    EXPECT_TRUE(linhas.contains(QStringLiteral("Nome: ") + nome.left(80).simplified()));
    EXPECT_TRUE(linhas.contains(nome.mid(80).simplified()));
}

// A heading whose page's foot falls right below it, with no room left for
// the first band it heads (the fixture pads the band of codes so that this
// band begins at the foot): the heading goes to the next page with it.
// With the heading let loose, the same fixture leaves it alone at page 1's
// foot, which is what the padding is for.
TEST_F(ResumoTest, TituloDoBlocoNaoFicaSozinhoNoPeDaPagina)
{
    pessoaSimples();
    rra("1", "222333444", "BRUNO LIMA", {{"VL_RENDIME_JAN", 100.0}});
    const struct
    {
        const char *banda;
        const char *titulo;
        // The first text of the first band it heads.
        const char *seguinte;
    } casos[] = {
        {"QRBand1", "Plano privado de assistência à saúde - coletivo empresarial",
         "Quantidade de operadoras:"},
        {"BandaRemessaCabecalho", "Rendimentos pagos a residentes ou domiciliados no exterior",
         "Plano privado de assistência à saúde - coletivo empresarial"},
        {"QRSubDetail2", "Rendimentos Recebidos Acumuladamente - RRA - Declarante", "Beneficiários"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.banda);
        const QString titulo = QString::fromUtf8(caso.titulo);
        const QString seguinte = QString::fromUtf8(caso.seguinte);
        TFoRelatoResumo form(*m_declaracao);
        TRelatorioBandas &relatorio = form.Relatorio();
        ASSERT_EQ(TextosGerados(relatorio).size(), 1);
        const double topo = TopoNaPrimeira(relatorio, seguinte);
        ASSERT_GE(topo, 0);
        relatorio.Banda(QStringLiteral("BandaCodigos"))->altura += PeDaPrimeira(relatorio) - topo;

        TBanda &cabecalho = *relatorio.Banda(QString::fromLatin1(caso.banda));
        for (const bool solto : {false, true}) {
            if (solto)
                cabecalho.manterComProxima = false;
            const QList<QStringList> textos = TextosGerados(relatorio);
            ASSERT_EQ(textos.size(), 2) << solto;
            EXPECT_EQ(textos[0].contains(titulo), solto) << solto;
            const qsizetype posicao = textos[1].indexOf(titulo);
            EXPECT_EQ(posicao >= 0, !solto) << solto;
            if (!solto) {
                EXPECT_LT(posicao, textos[1].indexOf(seguinte));
            }
        }
    }
}
} // namespace
