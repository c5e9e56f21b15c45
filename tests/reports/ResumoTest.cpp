#include "reports/resumo/RelatoResumo.h"

#include "MensalResumoFixture.h"
#include "RelatorioTexto.h"
#include "shell/impressao/Impressora.h"
#include "shell/impressao/LeituraPdf.h"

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
} // namespace
