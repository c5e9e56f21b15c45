#include "MensalResumoFixture.h"
#include "reports/declaracao/RelatoDeclaracao.h"
#include "reports/lista/RelatoListaBeneficiarios.h"
#include "reports/mensal/RelatoTotalMensal.h"
#include "reports/totais/RelatoTotaisCodigo.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {
class ValoresExtremosTest : public MensalResumoFixture
{
protected:
    // The pages of a report form laid out as its run lays them out (labels
    // in "Arial").
    const TArmazemPaginas &Gera(TFormRelatorio &form)
    {
        TRelatorioBandas &relatorio = form.Relatorio();
        relatorio.ParaCadaControle([](TControle &controle) {
            if (controle.tipo == TControle::TTipo::Rotulo)
                controle.fonte.setFamily(QStringLiteral("Arial"));
        });
        m_armazem = std::make_unique<TArmazemPaginas>();
        EXPECT_GT(relatorio.Gera(*m_armazem), 0) << form.Nome().toStdString();
        return *m_armazem;
    }

    // What the page check finds on every page, and any text set below 6 pt.
    QStringList Problemas(TFormRelatorio &form)
    {
        const TArmazemPaginas &armazem = Gera(form);
        QStringList achados;
        for (int p = 1; p <= armazem.Quantidade(); ++p) {
            for (const QString &achado : form.Relatorio().TextosSobrepostos(armazem.Pagina(p)))
                achados << QStringLiteral("página %1: %2").arg(p).arg(achado);
            for (const TElementoPagina &e : armazem.Pagina(p).elementos)
                if (e.tipo == TElementoPagina::TTipo::Texto && e.fonte.pointSizeF() < 6)
                    achados << QStringLiteral("página %1: \"%2\" em %3 pt")
                                   .arg(p)
                                   .arg(e.texto)
                                   .arg(e.fonte.pointSizeF());
        }
        return achados;
    }

    // Every text of the pages, in order.
    QStringList Textos() const
    {
        QStringList textos;
        for (int p = 1; p <= m_armazem->Quantidade(); ++p)
            for (const TElementoPagina &e : m_armazem->Pagina(p).elementos)
                if (e.tipo == TElementoPagina::TTipo::Texto)
                    textos << e.texto;
        return textos;
    }

    std::unique_ptr<TArmazemPaginas> m_armazem;
};

// Every report over fields filled to their limits: every amount whole, in
// its column and apart from its neighbours, every long name wrapped inside
// the page, nothing under 6 pt.
TEST_F(ValoresExtremosTest, NenhumTextoSobreOutroNemForaDaPagina)
{
    valoresExtremos();
    const QString maior = QStringLiteral("99.999.999.999,99");
    const QString totalAno = QStringLiteral("1.199.999.999.999,88");
    const std::function<std::unique_ptr<TFormRelatorio>()> relatorios[] = {
        [this] { return std::make_unique<TFoRelatoTotalMensalCodigo2010>(*m_declaracao); },
        [this] { return std::make_unique<TFoRelatoDeclaracaoDed>(*m_declaracao); },
        [this] { return std::make_unique<TFoRelatoListBenef2010>(*m_declaracao); },
        [this] { return std::make_unique<TFoRelatoBenefPorCodigo2010>(*m_declaracao, true); },
        [this] { return std::make_unique<TFoRelatoBenefPorCodigo2010>(*m_declaracao, false); },
    };
    for (const auto &cria : relatorios) {
        const std::unique_ptr<TFormRelatorio> form = cria();
        const QStringList problemas = Problemas(*form);
        EXPECT_TRUE(problemas.isEmpty()) << form->Nome().toStdString() << "\n"
                                         << problemas.join(u'\n').toStdString();
        const QStringList textos = Textos();
        EXPECT_TRUE(textos.contains(maior)) << form->Nome().toStdString();
    }

    // The year's total beside its months, and the names whole over their lines.
    TFoRelatoTotalMensalCodigo2010 mensal(*m_declaracao);
    Gera(mensal);
    const QStringList textos = Textos();
    EXPECT_TRUE(textos.contains(totalAno));
    const QString nome = TextoLongo(QStringLiteral("EMPRESA"));
    const qsizetype linha = textos.indexOf(QRegularExpression(QStringLiteral("^EMPRESA ")));
    ASSERT_GE(linha, 0);
    EXPECT_EQ(textos.mid(linha, 2).join(u' '), nome);
}

// An accumulated-income line is headed by its process, its beneficiary and
// its nature with the column titles; whatever the number of lines before it,
// no page ends with those headings and its month rows on the next page.
TEST_F(ValoresExtremosTest, TitulosDoRraFicamComOsMeses)
{
    const QStringList titulos = {QStringLiteral("Número do processo/requerimento"),
                                 QStringLiteral("CPF/Beneficiário"),
                                 QStringLiteral("Natureza do rendimento recebido acumuladamente:")};
    const QStringList meses = {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"),
                               QStringLiteral("Março"), QStringLiteral("Total")};
    bool cruzou = false;
    cria(cnpj());
    // One line more each time, so that some line meets the page's foot.
    for (int linhas = 1; linhas <= 8; ++linhas) {
        rra("2", QByteArray::number(100000000 + linhas).constData(), "BENEFICIARIO RRA",
            {{"VL_RENDIME_JAN", 1000.0}, {"VL_RENDIME_FEV", 1000.0}, {"VL_RENDIME_MAR", 1000.0}});
        int paginasComRra = 0;
        TFoRelatoDeclaracaoDed declaracao(*m_declaracao);
        const TArmazemPaginas &armazem = Gera(declaracao);
        for (int p = 1; p <= armazem.Quantidade(); ++p) {
            double ultimoTitulo = -1;
            double ultimoMes = -1;
            for (const TElementoPagina &e : armazem.Pagina(p).elementos) {
                if (titulos.contains(e.texto))
                    ultimoTitulo = std::max(ultimoTitulo, e.area.top());
                if (meses.contains(e.texto))
                    ultimoMes = std::max(ultimoMes, e.area.top());
            }
            if (ultimoTitulo < 0)
                continue;
            EXPECT_LT(ultimoTitulo, ultimoMes) << linhas << " linhas, página " << p;
            ++paginasComRra;
        }
        cruzou = cruzou || paginasComRra > 1;
    }
    EXPECT_TRUE(cruzou) << "no line crossed a page";
}
} // namespace
