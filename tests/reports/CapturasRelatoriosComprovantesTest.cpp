/*
 * Prints income statements for a person, for a company and for a contribution code under three
 * declarant natures, and keeps the resulting PDFs. Each test creates a declaration, inserts its
 * items and then calls captura, which prints everything stored so far and moves the files out.
 * Rows must therefore be in place before captura runs.
 */
#include "reports/comprovantes/ImprComprovante.h"

#include "ComprovanteTeste.h"
#include "shell/impressao/Impressora.h"

#include <gtest/gtest.h>

namespace {
// Every layout of the income statements, written as rel-<kind>.pdf into the
// folder ZELM_CAPTURAS names, for a reviewer to look at.
class CapturasRelatoriosComprovantes : public TesteImpressaoComprovantes
{
protected:
    void SetUp() override
    {
        m_destino = qEnvironmentVariable("ZELM_CAPTURAS");
        if (m_destino.isEmpty())
            GTEST_SKIP() << "ZELM_CAPTURAS not set";
        if (ImpressoraPadrao() != NomeImpressoraPdf)
            GTEST_SKIP() << "this system has a printer";
        // Creates missing parent folders as well and does no harm when the folder is already
        // there.
        QDir().mkpath(m_destino);
    }

    // Prints the run and keeps its files under the names given, in the
    // order written: the statements, then the list of those not printed.
    void captura(const QStringList &nomes)
    {
        // Queued before printing, in the order the messages are expected during the run.
        TFormMessageZelm::RespondeProximas(
            {RespostaMensagem::Nao, RespostaMensagem::Nao, RespostaMensagem::Ok});
        ImprimeComprovantes(*m_declaracao, QString(), false);
        // value(0) gives an empty string when no such file was written, so a missing PDF fails the
        // check below instead of reading past the list.
        const QStringList arquivos = {pdfs(QStringLiteral("Comprovante de rendimentos")).value(0),
                                      pdfs(QStringLiteral("Comprovantes não emitidos")).value(0)};
        for (int i = 0; i < nomes.size(); ++i) {
            ASSERT_FALSE(arquivos[i].isEmpty()) << nomes[i].toStdString();
            const QString alvo = QDir(m_destino).filePath(QStringLiteral("rel-%1.pdf").arg(nomes[i]));
            QFile::remove(alvo);
            ASSERT_TRUE(QFile::rename(arquivos[i], alvo));
        }
    }

    // Only the nature varies between the callers; the single April payment of 1000.00 with 46.50
    // withheld stays the same, so the PDFs can be compared.
    void contribuicoes(int natureza, const char *nome)
    {
        cria(cnpj(), QStringLiteral("2015"), natureza);
        item("5952", "2", "776665550001", "SERVICOS GERAIS SA",
             {{"VL_RENDIME_ABR", 1000.0}, {"VL_RETIDO_ABR", 46.5}});
        captura({QString::fromLatin1(nome)});
    }

    QString m_destino;
};

TEST_F(CapturasRelatoriosComprovantes, PessoaFisica)
{
    cria(cnpj());
    m_declaracao->GetContribuinte().Nome().SetTexto(
        QStringLiteral("COMPANHIA INDUSTRIAL E COMERCIAL DE PRODUTOS ALIMENTICIOS DO VALE DO RIO DOCE S/A"));
    m_declaracao->GetResponsavel().Nome().SetTexto(QStringLiteral("MARIA DA CONCEIÇÃO DE SOUZA"));
    // January and February add up to 10000.00 of income and 1050.00 of deductions (550 + 200 +
    // 300), with the 13th kept in its own columns.
    item("0561", "1", "111222333", "ANA SOUZA DE OLIVEIRA",
         {{"VL_RENDIME_JAN", 5000.0},
          {"VL_RENDIME_FEV", 5000.0},
          {"VL_DEDUCAO_PO_JAN", 550.0},
          {"VL_DEDUCAO_PP_JAN", 200.0},
          {"VL_DEDUCAO_PA_FEV", 300.0},
          {"VL_RETIDO_JAN", 300.0},
          {"VL_RENDIME_13", 5000.0},
          {"VL_RETIDO_13", 120.0}});
    // Attaches to the item with the highest key, so it must come before the next item call or the
    // exempt amounts, 2225.00 in all, would go to the wrong beneficiary.
    executa(QStringLiteral("INSERT INTO ISENTOS (E_ZELM_ITEM_DK, VL_DAC_JAN, VL_PDV_FEV, VL_ANUAL_OUTRO, "
                           "VL_ANUAL_DESCOUTRO) "
                           "VALUES ((SELECT MAX(ZELM_ITEM_DK) FROM ZELM_ITENS), 150, 2000, 75, ?)"),
            {QStringLiteral("AUXILIO CRECHE PAGO A EMPREGADOS COM FILHOS DE ATE SEIS ANOS DE IDADE E AUXILIO "
                            "TRANSPORTE")});
    // Same number as the item above, so this beneficiary has both ordinary and accumulated income.
    rra("111222333", "ANA SOUZA DE OLIVEIRA", "0001234-55.2014.5.01.0001",
        {{"VL_RENDIME_MAR", 12000.0},
         {"VL_RETIDO_MAR", 900.0},
         {"VL_CUSTAS_MAR", 1500.0},
         {"QTDE_MESES_MAR", 14.5}});
    // An item without amounts is what fills the list of statements not printed; without it captura
    // would find no second file.
    item("0561", "1", "333444555", "CARLOS SEM VALORES");
    captura({QStringLiteral("comprovante-pf"), QStringLiteral("comprovantes-nao-impressos")});
}

TEST_F(CapturasRelatoriosComprovantes, PessoaJuridicaEContribuicoes)
{
    cria(cnpj());
    QList<std::pair<const char *, double>> valores;
    const char *const meses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                 "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    // valores keeps bare pointers into these byte arrays, so they must stay alive and unchanged
    // until the last item call.
    static QList<QByteArray> colunas;
    for (const char *mes : meses) {
        colunas << QByteArray("VL_RENDIME_") + mes << QByteArray("VL_RETIDO_") + mes;
    }
    // Even positions hold income columns and odd ones withheld columns. January (i = 0) gets
    // 1000.00 and 15.00, February (i = 2) 1075.00 and 17.00, December (i = 22) 1825.00 and 37.00.
    for (int i = 0; i < colunas.size(); i += 2) {
        valores << std::pair<const char *, double>{colunas[i].constData(), 1000.0 + 37.5 * i};
        valores << std::pair<const char *, double>{colunas[i + 1].constData(), 15.0 + i};
    }
    // All the codes share one beneficiary and the same amounts; 5952 is the code the contribution
    // tests print alone.
    for (const char *codigo : {"1708", "3277", "5204", "6904", "8045", "5952"})
        item(codigo, "2", "998887770001",
             "PRESTADORA DE SERVICOS TECNICOS ESPECIALIZADOS EM ENGENHARIA CONSULTIVA E PROJETOS INDUSTRIAIS "
             "LTDA",
             valores);
    captura({QStringLiteral("comprovante-pj-e-in4")});
}

// The contribution layout under each kind of declarant nature.
TEST_F(CapturasRelatoriosComprovantes, ContribuicoesNatureza0)
{
    contribuicoes(0, "comprovante-in4-natureza0");
}

TEST_F(CapturasRelatoriosComprovantes, ContribuicoesNatureza2)
{
    contribuicoes(2, "comprovante-in4-natureza2");
}

TEST_F(CapturasRelatoriosComprovantes, ContribuicoesNatureza1)
{
    contribuicoes(1, "comprovante-in4-natureza1");
}
} // namespace
