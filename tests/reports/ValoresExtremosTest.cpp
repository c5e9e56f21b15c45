#include "MensalResumoFixture.h"
#include "reports/comprovantes/ImprComprovante.h"
#include "reports/comprovantes/PercursoComprovantes.h"
#include "reports/comprovantes/RelCompRendNaoImp.h"
#include "reports/declaracao/RelatoDeclaracao.h"
#include "reports/gerencial/RelatoGerencial.h"
#include "reports/lista/RelatoListaBeneficiarios.h"
#include "reports/mensal/RelatoTotalMensal.h"
#include "reports/resumo/RelatoResumo.h"
#include "reports/totais/RelatoTotaisCodigo.h"
#include "shell/impressao/SobreposicaoTeste.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {
class ValoresExtremosTest : public MensalResumoFixture
{
protected:
    // The pages of a report form laid out as its run lays them out.
    const TArmazemPaginas &Gera(TFormRelatorio &form)
    {
        m_armazem = std::make_unique<TArmazemPaginas>();
        GeraPaginas(form, *m_armazem);
        return *m_armazem;
    }

    QStringList Problemas(TFormRelatorio &form)
    {
        m_armazem = std::make_unique<TArmazemPaginas>();
        return ProblemasDasPaginas(form, *m_armazem);
    }

    QStringList Textos() const { return TextosDasPaginas(*m_armazem); }

    // Grows the declaration `vezes` times through `acrescenta` and lays out
    // the complete declaration each time from the `primeira` growth on: on
    // every page, the last of the `titulos` must have a row (`linha`) below
    // it. True when that held and the rows crossed a page at some size.
    bool TitulosFicamComAsLinhas(int primeira, int vezes, const std::function<void(int)> &acrescenta,
                                 const QStringList &titulos,
                                 const std::function<bool(const QString &)> &linha)
    {
        bool cruzou = false;
        bool juntos = true;
        for (int vez = 1; vez <= vezes; ++vez) {
            acrescenta(vez);
            if (vez < primeira)
                continue;
            TFoRelatoDeclaracaoDed declaracao(*m_declaracao);
            const TArmazemPaginas &armazem = Gera(declaracao);
            int paginasComLinhas = 0;
            for (int p = 1; p <= armazem.Quantidade(); ++p) {
                double ultimoTitulo = -1;
                double ultimaLinha = -1;
                for (const TElementoPagina &e : armazem.Pagina(p).elementos) {
                    if (titulos.contains(e.texto))
                        ultimoTitulo = std::max(ultimoTitulo, e.area.top());
                    if (linha(e.texto))
                        ultimaLinha = std::max(ultimaLinha, e.area.top());
                }
                if (ultimaLinha >= 0)
                    ++paginasComLinhas;
                if (ultimoTitulo >= 0 && ultimoTitulo >= ultimaLinha) {
                    ADD_FAILURE() << "título sozinho no pé da página " << p << " com " << vez
                                  << " acréscimos";
                    juntos = false;
                }
            }
            cruzou = cruzou || paginasComLinhas > 1;
        }
        EXPECT_TRUE(cruzou) << "the rows never crossed a page";
        return juntos && cruzou;
    }

    std::unique_ptr<TArmazemPaginas> m_armazem;
};

// Every report over fields filled to their limits and the longest texts of
// the lookup tables it shows: every amount and description whole, in its
// column and apart from its neighbours, every long text wrapped inside the
// page, nothing under 6 pt.
TEST_F(ValoresExtremosTest, NenhumTextoSobreOutroNemForaDaPagina)
{
    valoresExtremos();
    const QString maior = QStringLiteral("99.999.999.999,99");
    const QString totalAno = QStringLiteral("1.199.999.999.999,88");
    const QString codigo = QStringLiteral(
        "Órgão público federal: combustíveis derivados de petróleo e álcool - art. 64, Lei 9.430/1996");
    const QString codigoExterior = QStringLiteral("Aplicações em fundos de conversão de débitos externos");
    const QString pais = QStringLiteral("GUERNSEY, ILHA DO CANAL (INCLUI ALDERNEY E SARK)");
    const struct
    {
        std::function<std::unique_ptr<TFormRelatorio>()> cria;
        QStringList longos;
    } relatorios[] = {
        {[this] { return std::make_unique<TFoRelatoTotalMensalCodigo2010>(*m_declaracao); }, {codigo}},
        {[this] { return std::make_unique<TFoRelatoDeclaracaoDed>(*m_declaracao); },
         {QStringLiteral("0490-") + codigoExterior,
          QStringLiteral("240-Benefícios e reembolsos de voluntário da Copa das Confederações 2013 e da "
                         "Copa do Mundo 2014"),
          QStringLiteral("12-Retenção do IRRF - alíquota diferenciada (países com tributação favorecida)"),
          QStringLiteral("110-Prestação de serviços, inclusive de transporte"),
          QStringLiteral("10-Retenção do IRRF - alíquota padrão"), pais,
          QStringLiteral("cuja soma as caracterize como controladoras ou coligadas"),
          QStringLiteral("Filho(a) ou enteado(a)")}},
        {[this] { return std::make_unique<TFoRelatoListBenef2010>(*m_declaracao); },
         {pais, QStringLiteral("DE1234567890123456789012345678")}},
        {[this] { return std::make_unique<TFoRelatoBenefPorCodigo2010>(*m_declaracao, true); },
         {codigo, codigoExterior}},
        {[this] { return std::make_unique<TFoRelatoBenefPorCodigo2010>(*m_declaracao, false); },
         {codigo, codigoExterior}},
    };
    for (const auto &relatorio : relatorios) {
        const std::unique_ptr<TFormRelatorio> form = relatorio.cria();
        const QStringList problemas = Problemas(*form);
        EXPECT_TRUE(problemas.isEmpty()) << form->Nome().toStdString() << "\n"
                                         << problemas.join(u'\n').toStdString();
        const QStringList textos = Textos();
        EXPECT_TRUE(textos.contains(maior)) << form->Nome().toStdString();
        // A wrapped text's lines, joined again at the blanks they broke at.
        const QString corrido = textos.join(u' ');
        for (const QString &longo : relatorio.longos)
            EXPECT_TRUE(corrido.contains(longo)) << form->Nome().toStdString() << ": " << longo.toStdString();
    }

    // The year's total beside its months, and the names whole over their lines.
    TFoRelatoTotalMensalCodigo2010 mensal(*m_declaracao);
    Gera(mensal);
    const QStringList textos = Textos();
    EXPECT_TRUE(textos.contains(totalAno));
    const QString nome = TextoLongo(QStringLiteral("EMPRESA"));
    // A whole-text match: the name's first line.
    const qsizetype linha = textos.indexOf(QRegularExpression(QStringLiteral("EMPRESA .*")));
    ASSERT_GE(linha, 0);
    EXPECT_EQ(textos.mid(linha, 2).join(u' '), nome);
}

// The management report, the summary and the income statements over the
// same fields: their totals and names stay apart and inside the page too.
TEST_F(ValoresExtremosTest, GerencialResumoEComprovantesSemTextoSobreOutro)
{
    valoresExtremos();
    TFoRelatoResumo resumo(*m_declaracao);
    QStringList problemas = Problemas(resumo);
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(u'\n').toStdString();

    TFoRelatoGerencial gerencial;
    problemas = Problemas(gerencial);
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(u'\n').toStdString();
    EXPECT_FALSE(Textos().filter(QRegularExpression(QStringLiteral("^EMPRESA "))).isEmpty());

    TPercursoComprovantes percurso(*m_declaracao, QString(), m_pdfs.filePath(QStringLiteral("ImprComp.err")));
    ASSERT_TRUE(percurso.Proximo());
    percurso.Adia();
    TFoImprComprovante comprovantes(*m_declaracao, percurso, TFoImprComprovante::PaginasPorLote);
    problemas = Problemas(comprovantes);
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(u'\n').toStdString();
    EXPECT_TRUE(Textos().contains(QStringLiteral("99.999.999.999,99")));
}

// An accumulated-income line is headed by its process, its beneficiary and
// its nature with the column titles; whatever the number of lines before it,
// no page ends with those headings and its month rows on the next page.
TEST_F(ValoresExtremosTest, TitulosDoRraFicamComOsMeses)
{
    cria(cnpj());
    // One line more each time, so that some line meets the page's foot.
    EXPECT_TRUE(TitulosFicamComAsLinhas(
        1, 8,
        [this](int linhas) {
            rra("2", QByteArray::number(100000000 + linhas).constData(), "BENEFICIARIO RRA",
                {{"VL_RENDIME_JAN", 1000.0}, {"VL_RENDIME_FEV", 1000.0}, {"VL_RENDIME_MAR", 1000.0}});
        },
        {QStringLiteral("Número do processo/requerimento"), QStringLiteral("CPF/Beneficiário"),
         QStringLiteral("Natureza do rendimento recebido acumuladamente:")},
        [](const QString &texto) {
            return texto == u"Janeiro" || texto == u"Fevereiro" || texto == u"Março" || texto == u"Total";
        }));
}

// A payee abroad is headed by its identity and the titles of its values: a
// first payee with one value more each time brings the second one's
// headings to the page's foot, and they move on with its first value.
TEST_F(ValoresExtremosTest, TitulosDoPagamentoAoExteriorFicamComOsValores)
{
    cria(cnpj());
    const int primeiro = remessa("1", "PRIMEIRO NO EXTERIOR");
    valorRemessa(remessa("1", "SEGUNDO NO EXTERIOR"), "0473", QDate(2015, 8, 1), 10, 1);
    EXPECT_TRUE(TitulosFicamComAsLinhas(
        16, 32, [primeiro](int) { valorRemessa(primeiro, "0473", QDate(2015, 7, 15), 10, 1); },
        {QStringLiteral("Nome:"), QStringLiteral("Valor pago em R$")},
        [](const QString &texto) { return texto.startsWith(u"R$ "); }));
}

// A health-plan holder heads the titles of its dependants: a first holder
// with one dependant more each time brings the second holder's titles to
// the page's foot, and they move on with its first dependant.
TEST_F(ValoresExtremosTest, TitulosDosDependentesFicamComOsDependentes)
{
    cria(cnpj());
    planoSaude(100, 10);
    beneficiario("1", "999888777", "ULTIMO TITULAR");
    executa(QStringLiteral(
        "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) "
        "VALUES (0, (SELECT MAX(TPO_ID) FROM TB_PS_OPERADORA), '1', '999888777', 100)"));
    const auto dependente = [](const char *titular, const QString &nome) {
        executa(QStringLiteral("INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_DT_NASC, TPD_TPRD_CD, "
                               "TPD_NOME, TPD_VL_PAGO) VALUES (0, (SELECT TPT_ID FROM TB_PS_TITULAR WHERE "
                               "TPT_NR_PF_PJ = ?), '20100305', '06', ?, 10)"),
                {QString::fromLatin1(titular), nome});
    };
    dependente("999888777", QStringLiteral("DEPENDENTE DO ULTIMO"));
    EXPECT_TRUE(TitulosFicamComAsLinhas(
        16, 32, [&](int i) { dependente("555666777", QStringLiteral("DEPENDENTE %1").arg(i)); },
        {QStringLiteral("CPF do dependente")},
        [](const QString &texto) { return texto.startsWith(u"DEPENDENTE"); }));
}
} // namespace

// The list of beneficiaries whose statements had nothing to print, with
// names as long as their field.
TEST_F(ValoresExtremosTest, ComprovantesNaoImpressosSemTextoSobreOutro)
{
    const QString arquivo = m_pdfs.filePath(QStringLiteral("ImprComp.err"));
    QFile lista(arquivo);
    ASSERT_TRUE(lista.open(QIODevice::WriteOnly));
    for (const char *ni : {"123.456.789-09", "11.222.333/0001-81"})
        lista.write(
            (QString::fromLatin1(ni) + u';' + TextoLongo(QStringLiteral("EMPRESA")) + QStringLiteral("\r\n"))
                .toLatin1());
    lista.close();
    TFoRelComprRendNaoImp naoImpressos(QStringLiteral("11222333000181"), arquivo);
    const QStringList problemas = Problemas(naoImpressos);
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(u'\n').toStdString();
    EXPECT_TRUE(Textos().join(u' ').contains(TextoLongo(QStringLiteral("EMPRESA"))));
}
