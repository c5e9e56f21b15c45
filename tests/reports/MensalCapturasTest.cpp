#include "reports/declaracao/RelatoDeclaracao.h"
#include "reports/gerencial/RelatoGerencial.h"
#include "reports/mensal/RelatoTotalMensal.h"
#include "reports/resumo/RelatoResumo.h"

#include "MensalResumoFixture.h"
#include "shell/impressao/Impressora.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {
// Every page kind of the monthly totals (the declarant's codes, a fund, a
// process, the accumulated income, the payments abroad) and of the summary
// (company and person), for scripts/capturas-relatorios.
class CapturasRelatoriosMensalResumo : public MensalResumoFixture
{
protected:
    void SetUp() override
    {
        m_destino = qEnvironmentVariable("ZELM_CAPTURAS");
        if (m_destino.isEmpty())
            GTEST_SKIP() << "ZELM_CAPTURAS not set";
        if (ImpressoraPadrao() != NomeImpressoraPdf)
            GTEST_SKIP() << "this system has a printer";
    }

    void guarda(const QString &nome, const std::function<void()> &imprime)
    {
        imprimePaginas(imprime);
        ASSERT_FALSE(m_ultimoPdf.isEmpty());
        const QString alvo = QDir(m_destino).filePath(nome);
        QFile::remove(alvo);
        ASSERT_TRUE(QFile::rename(m_ultimoPdf, alvo));
    }

    QString m_destino;
};

TEST_F(CapturasRelatoriosMensalResumo, Empresa)
{
    empresaCompleta();
    guarda(QStringLiteral("rel-total-mensal.pdf"),
           [this] { ImprimeTotalMensalPorCodigo(*m_declaracao, catalogo(), false); });
    guarda(QStringLiteral("rel-resumo.pdf"),
           [this] { ImprimeResumoDeclaracao(*m_declaracao, catalogo(), false); });
}

TEST_F(CapturasRelatoriosMensalResumo, Pessoa)
{
    pessoaSimples();
    guarda(QStringLiteral("rel-resumo-pessoa.pdf"),
           [this] { ImprimeResumoDeclaracao(*m_declaracao, catalogo(), false); });
}

// Fields at their limits: the monthly totals, the management report, and
// the complete declaration with an accumulated-income section long enough
// to cross a page.
TEST_F(CapturasRelatoriosMensalResumo, ValoresExtremos)
{
    valoresExtremos();
    guarda(QStringLiteral("rel-total-mensal-extremos.pdf"),
           [this] { ImprimeTotalMensalPorCodigo(*m_declaracao, catalogo(), false); });
    guarda(QStringLiteral("rel-gerencial-extremos.pdf"),
           [this] { ImprimeRelatorioGerencial(catalogo(), false); });
    for (int i = 0; i < 6; ++i)
        rra("2", QByteArray::number(100000001 + i).constData(),
            TextoLongo(QStringLiteral("RRA")).toUtf8().constData(),
            {{"VL_RENDIME_JAN", 99999999999.99}, {"VL_RENDIME_FEV", 1000.0}, {"VL_RENDIME_MAR", 1000.0}});
    guarda(QStringLiteral("rel-declaracao-extremos.pdf"),
           [this] { ImprimeDeclaracaoCompleta(*m_declaracao, catalogo(), false); });
}
} // namespace
