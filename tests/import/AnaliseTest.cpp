/*
 * Checks the two stages of a file's analysis, the pre-scan and the rule pass, on small
 * declarations built line by line. A test hands its lines to analisa and then reads the outcome
 * from the shared state: log, approved lines, counters and reason for interruption. A bad head
 * stops the pre-scan and makes analisa return false; trouble found later still returns true and
 * shows in Concluido, Interrompido or Cancelado. Lines are numbered from 1, the header included.
 */
#include "import/Analise.h"
#include "import/DataAccess.h"
#include "import/DeclaracaoTeste.h"
#include "layouts/AnaliseTeste.h"
#include "layouts/RegrasAnalisador.h"
#include "store/ColecoesZelm.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using T = TTipoRegistro;

namespace {
const QString Cabecalho = QStringLiteral("ZELM|2016|2015|N||L35QJS2|");
const QString Respo = QStringLiteral("RESPO|11144477735|JOSE DA SILVA|61|12345678|||jose@exemplo.com.br|");
const QString Decpj = QStringLiteral("DECPJ|11222333000181|EMPRESA LTDA|0|11144477735|N|N|N|N|N|N|N|N||");
// Differs from Decpj only in its second flag, S instead of N.
const QString DecpjDepositaria =
    QStringLiteral("DECPJ|11222333000181|EMPRESA LTDA|0|11144477735|N|S|N|N|N|N|N|N||");

QString Mensal(const char *identificador, const char *janeiro)
{
    // Thirteen values with only the first one filled: Mensal("RTRT", "5") gives "RTRT|5" followed
    // by thirteen bars.
    QStringList campos(13);
    campos[0] = QString::fromLatin1(janeiro);
    return QString::fromLatin1(identificador) + QLatin1Char('|') + campos.join(QLatin1Char('|')) +
           QLatin1Char('|');
}

const QStringList Corpo = {QStringLiteral("IDREC|0561|"),
                           QStringLiteral("BPFDEC|22233344405|MARIA DA SILVA||"), Mensal("RTRT", "100000"),
                           Mensal("RTIRF", "1000")};
const QString Fim = QStringLiteral("FIMZELM|");

class PassagemRegras : public TesteAnaliseComBanco
{
protected:
    PassagemRegras()
    {
        InstalaColecoesZelm();
        // Set by hand, since analisa does not select a layout from the header.
        estado().VersaoLeiaute = 6;
    }

    // Writes the file and runs the pre-scan and, when it passes, the rule pass.
    bool analisa(const QStringList &linhas)
    {
        const QString caminho =
            escreveArquivo(QStringLiteral("decl.txt"),
                           (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        m_fachada = std::make_unique<TFachadaAnalise>(caminho);
        m_fachada->SetBase(&m_base);
        // Called with the number of the line reached, which lets a test cancel in the middle of a
        // pass. The default of 0 matches no line, as they start at 1.
        m_fachada->Linha = [this](uint32_t linha) {
            if (linha == m_cancelaNaLinha)
                estado().Cancela();
        };
        // False stands for a file that did not open as well as for one the pre-scan refused.
        if (!m_fachada->Arquivo().Abre() || !m_fachada->PreAnalisaArquivo())
            return false;
        m_fachada->ExecutaPassagemRegras();
        return true;
    }

    // Lent to the facade by pointer. It is declared before m_fachada so that it is destroyed after
    // it.
    TBaseImportacao m_base;
    std::unique_ptr<TFachadaAnalise> m_fachada;
    uint32_t m_cancelaNaLinha = 0;
};
} // namespace

TEST_F(PassagemRegras, ArquivoLimpoConcluiSemLog)
{
    ASSERT_TRUE(analisa(QStringList{Cabecalho, Respo, Decpj} + Corpo + QStringList{Fim}))
        << log().join(u'\n');
    EXPECT_TRUE(log().isEmpty()) << log().join(u'\n');
    EXPECT_TRUE(estado().Concluido());
    EXPECT_EQ(estado().Erros(), 0u);
    EXPECT_EQ(estado().Contador(TContador::RegistrosRejeitados), 0u);
    for (uint32_t linha = 1; linha <= 8; ++linha)
        EXPECT_TRUE(estado().LinhaAprovada(linha)) << linha;
    EXPECT_EQ(estado().GetMotivoInterrupcao(), 0);
    // The declarant's CNPJ, 11222333000181, followed by the year 2015.
    EXPECT_EQ(estado().ChaveBase, QStringLiteral("112223330001812015"));
    EXPECT_EQ(estado().CodigoReceitaAtual, QStringLiteral("0561"));
    // The path is taken before the log is closed and looked up after: a run with nothing to report
    // leaves no file behind.
    const QString caminho = estado().CaminhoLog();
    estado().FechaLog();
    EXPECT_FALSE(QFileInfo::exists(caminho));
}

TEST_F(PassagemRegras, CabecalhoAusente)
{
    EXPECT_FALSE(analisa(QStringList{Respo, Decpj} + Corpo + QStringList{Fim}));
    ASSERT_EQ(log().size(), 1);
    EXPECT_TRUE(log()[0].endsWith(QStringLiteral(" Erro: Este registro não é o registro ZELM."))) << log()[0];
    EXPECT_TRUE(estado().Interrompido());
    EXPECT_EQ(estado().Contador(TContador::RegistrosRejeitados), 1u);
}

TEST_F(PassagemRegras, CabecaSemResponsavel)
{
    // Without RESPO the head is incomplete. Only the last log entry is compared, as others may
    // come before it.
    EXPECT_FALSE(analisa(QStringList{Cabecalho, Decpj} + Corpo + QStringList{Fim}));
    ASSERT_FALSE(log().isEmpty());
    EXPECT_TRUE(log().last().endsWith(
        QStringLiteral("Não foi encontrada sequência válida de registros ZELM + RESPO + "
                       "DECPJ ou DECPF no início do arquivo.")))
        << log().join(u'\n');
    EXPECT_TRUE(estado().Interrompido());
    EXPECT_TRUE(estado().Cancelado());
}

TEST_F(PassagemRegras, SemRegistroFinal)
{
    ASSERT_TRUE(analisa(QStringList{Cabecalho, Respo, Decpj} + Corpo));
    ASSERT_EQ(log().size(), 1) << log().join(u'\n');
    EXPECT_EQ(log()[0],
              QStringLiteral("Linha: 07  Registro: FimZelm  Campo: 1 Valor: XXXXX      Erro: Registro não "
                             "encontrado no arquivo."));
    EXPECT_TRUE(estado().Interrompido());
    EXPECT_FALSE(estado().Concluido());
}

TEST_F(PassagemRegras, RegistroDepoisDoInf)
{
    ASSERT_TRUE(
        analisa(QStringList{Cabecalho, Respo, Decpj} + Corpo +
                QStringList{QStringLiteral("INF|22233344405|Informação|"), Mensal("RTRT", "5"), Fim}));
    ASSERT_FALSE(log().isEmpty());
    EXPECT_TRUE(log().last().startsWith(QStringLiteral("Linha: 09 "))) << log().last();
    EXPECT_TRUE(log().last().endsWith(
        QStringLiteral("Registro não permitido após a ocorrência de um registro INF.")));
    EXPECT_TRUE(estado().Interrompido());
    EXPECT_TRUE(estado().LinhaAprovada(8));
    EXPECT_FALSE(estado().LinhaAprovada(9));
}

TEST_F(PassagemRegras, ProcessoRejeitadoRejeitaOQueDependeDele)
{
    ASSERT_TRUE(analisa(
        {Cabecalho, Respo, DecpjDepositaria, QStringLiteral("PROC|4|123||||"), QStringLiteral("IDREC|5936|"),
         QStringLiteral("BPFPROC|22233344405|MARIA DA SILVA||"), Mensal("RTRT", "100"), Fim}));
    const QStringList linhas = log();
    ASSERT_GE(linhas.size(), 2) << linhas.join(u'\n');
    // The log counts the identifier as field 1, so the first value after PROC is "Campo: 2".
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("Linha: 04  Registro: PROC    Campo: 2  Valor: 4 ")))
        << linhas[0];
    EXPECT_TRUE(linhas[1].endsWith(QStringLiteral("Registro não importado devido a erro na linha 4 .")))
        << linhas[1];
    for (uint32_t linha = 4; linha <= 7; ++linha)
        EXPECT_FALSE(estado().LinhaAprovada(linha)) << linha;
    EXPECT_TRUE(estado().LinhaAprovada(8));
    EXPECT_EQ(estado().Contador(TContador::RegistrosRejeitados), 4u);
    EXPECT_EQ(estado().Contador(TContador::BeneficiariosRejeitados), 1u);
    EXPECT_TRUE(estado().Concluido());
}

TEST_F(PassagemRegras, ParaEm5000Erros)
{
    QStringList linhas{Cabecalho, Respo, Decpj};
    // More bad lines than the limit allows, so that the pass has to stop before the end of the
    // file.
    for (int i = 0; i < 5005; ++i)
        linhas << QStringLiteral("XPTO|1|");
    linhas << Fim;
    ASSERT_TRUE(analisa(linhas));
    EXPECT_EQ(estado().GetMotivoInterrupcao(), 2);
    EXPECT_TRUE(estado().Cancelado());
    EXPECT_EQ(estado().Erros(), 5001u);
    EXPECT_TRUE(
        log().last().endsWith(QStringLiteral("A importação foi interrompida, pois atingiu 5.000 erros.")));
    EXPECT_EQ(estado().GetNumeroLinha(), 5004u);
}

TEST_F(PassagemRegras, CanceladoComPlanoDeSaudeNaBase)
{
    // The declaration is in the catalogue and its base holds this holder.
    CriaDeclaracao(QStringLiteral("112223330001812015"));
    // Also set by hand, since analisa does not look the declaration up. The key created above is
    // the one formed from this DECPJ and its year.
    estado().DeclaracaoExiste = true;
    m_cancelaNaLinha = 7;
    const QString decpjPlano =
        QStringLiteral("DECPJ|11222333000181|EMPRESA LTDA|0|11144477735|N|N|N|N|S|N|N|N||");
    ASSERT_TRUE(analisa({Cabecalho, Respo, decpjPlano, QStringLiteral("PSE|"),
                         QStringLiteral("OPSE|11222333000181|OPERADORA LTDA|123456|"),
                         QStringLiteral("TPSE|11144477735|JOSE DA SILVA|1000|"),
                         QStringLiteral("TPSE|22233344405|MARIA DA SILVA|1000|"), Fim}));
    EXPECT_TRUE(
        log().last().endsWith(QStringLiteral("Titular já existente para a operadora 11222333000181.")))
        << log().join(u'\n');
    EXPECT_EQ(estado().Contador(TContador::TitularesRejeitados), 1u);
    // Reason 4 is a cancellation from outside; the error limit gives 2 and an undisturbed run 0.
    EXPECT_EQ(estado().GetMotivoInterrupcao(), 4);
    EXPECT_FALSE(estado().Concluido());
    EXPECT_TRUE(estado().LinhaAprovada(5));
    EXPECT_FALSE(estado().LinhaAprovada(6));
    EXPECT_FALSE(estado().LinhaAprovada(7));
    const QString caminho = estado().CaminhoLog();
    estado().FechaLog();
    EXPECT_TRUE(QFileInfo::exists(caminho)); // an interrupted run keeps its log
}

TEST_F(PassagemRegras, CamposDeClasse2NaLista)
{
    // The area code has one digit instead of two, which counts as a warning and lets the pass
    // conclude.
    const QString respoSemDdd =
        QStringLiteral("RESPO|11144477735|JOSE DA SILVA|6|12345678|||jose@exemplo.com.br|");
    ASSERT_TRUE(analisa(QStringList{Cabecalho, respoSemDdd, Decpj} + Corpo + QStringList{Fim}));
    EXPECT_TRUE(estado().Concluido());
    EXPECT_EQ(estado().Avisos(), 1u);
    estado().PreparaPassagem();
    estado().ContaLinhaLida(1);
    estado().ContaLinhaLida(1);
    // The area code is the third value after the identifier, so this list leaves the identifier
    // out of its numbering, unlike the "Campo" of the log.
    EXPECT_EQ(estado().GetCamposInvalidos(), QStringLiteral("3|"));
}
