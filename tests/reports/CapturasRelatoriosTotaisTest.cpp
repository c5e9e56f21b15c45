#include "reports/lista/RelatoListaBeneficiarios.h"
#include "reports/totais/RelatoTotaisCodigo.h"

#include "DeclaracaoTotaisTeste.h"

#include <QDir>
#include <QPdfWriter>

#include <gtest/gtest.h>

// Every page kind of the totals by code (analytic and synthetic) and of the
// beneficiary list, as PDF, for a look by eye: only when ZELM_CAPTURAS names
// the folder to write them to.
namespace {
class CapturasRelatoriosTotais : public TesteDeclaracaoTotais
{
protected:
    void SetUp() override
    {
        m_pasta = qEnvironmentVariable("ZELM_CAPTURAS");
        if (m_pasta.isEmpty())
            GTEST_SKIP() << "ZELM_CAPTURAS not set";
        QDir().mkpath(m_pasta);
    }

    void grava(TFormRelatorio &form, const char *nome)
    {
        // As the run protocol has it.
        form.Relatorio().Controle(QStringLiteral("qrlVersao"))->texto = QStringLiteral("Versão 1.0");
        QPdfWriter pdf(QDir(m_pasta).filePath(QLatin1String(nome)));
        pdf.setResolution(300);
        ASSERT_TRUE(form.Relatorio().Imprime(pdf));
    }

    QString m_pasta;
};

TEST_F(CapturasRelatoriosTotais, TotaisELista)
{
    criaEmpresaCompleta();
    m_declaracao->SetCopa(true);
    TFoRelatoBenefPorCodigo2010 analitico(*m_declaracao, true);
    grava(analitico, "rel-totais-analitico.pdf");
    TFoRelatoBenefPorCodigo2010 sintetico(*m_declaracao, false);
    grava(sintetico, "rel-totais-sintetico.pdf");
    TFoRelatoListBenef2010 lista(*m_declaracao);
    grava(lista, "rel-lista-beneficiarios.pdf");
}

TEST_F(CapturasRelatoriosTotais, ListaSemItens)
{
    cria(cpf());
    remessa("NIF-77", "ACME CORP", "2", nullptr);
    TFoRelatoListBenef2010 lista(*m_declaracao);
    grava(lista, "rel-lista-sem-itens.pdf");
}
} // namespace
