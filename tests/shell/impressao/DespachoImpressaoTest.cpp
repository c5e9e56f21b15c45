#include "shell/impressao/DespachoImpressao.h"

#include "../CatalogoTeste.h"
#include "domain/declaracao/Zelm.h"
#include "support/PastaPrograma.h"

#include <gtest/gtest.h>

namespace {
// Records the report routines run, in place of the report subsystem.
class TRelatoriosGravados : public IRelatoriosImpressao
{
public:
    uint8_t ExecutaAssistenteRelatorios(QStringList &, TZelm &, const QString &titulo, QString &ni) override
    {
        titulos << titulo;
        // Filled in on every run, whatever the code. The table below expects it to reach
        // ImprimeComprovantes for codes 18 and 19, while 14 and 15 must arrive there with an empty
        // string.
        ni = QStringLiteral("11144477735");
        return codigo;
    }
    bool SemDados(TZelm &) override { return semDados; }
    void ImprimeTotaisPorCodigo(TZelm &, bool visualizar, bool sintetico) override
    {
        anota(sintetico ? "TotaisSintetico" : "TotaisAnalitico", visualizar);
    }
    void ImprimeListaBeneficiarios(TZelm &, bool visualizar) override { anota("Lista", visualizar); }
    void ImprimeRelatorioGerencial(bool visualizar) override { anota("Gerencial", visualizar); }
    void ImprimeDeclaracaoCompleta(TZelm &, bool visualizar) override { anota("Completa", visualizar); }
    void ImprimeRecibos(const QStringList &, bool, const QString &) override
    {
        // Recorded without the screen or paper suffix, so the expected text for code 12 is the
        // bare name.
        chamadas << QStringLiteral("Recibos");
    }
    void ImprimeComprovantes(TZelm &, const QString &ni, bool visualizar) override
    {
        anota(ni.isEmpty() ? "Comprovantes" : "Comprovante " + ni.toStdString(), visualizar);
    }
    void ImprimePendencias(bool visualizar) override { anota("Pendencias", visualizar); }
    void ImprimeTotalMensalPorCodigo(TZelm &, bool visualizar) override { anota("Mensal", visualizar); }
    void ImprimeResumoDeclaracao(TZelm &, bool visualizar) override { anota("Resumo", visualizar); }

    void anota(const std::string &nome, bool visualizar)
    {
        chamadas << QString::fromStdString(nome) +
                        (visualizar ? QStringLiteral(" tela") : QStringLiteral(" papel"));
    }

    uint8_t codigo = 0;
    bool semDados = false;
    // Grows over a whole test, since executa clears chamadas but not this list. TitulosPorTipo
    // depends on that to collect twelve titles.
    QStringList titulos;
    QStringList chamadas;
};

class DespachoImpressaoTest : public TesteComPasta
{
protected:
    DespachoImpressaoTest()
        : m_despacho(m_relatorios,
                     {[this] { return m_aberta ? &m_declaracao : nullptr; }, [] { return false; },
                      [this] {
                          ++m_fechamentos;
                          return true;
                      },
                      [this](const QString &) { return m_portaoAberto; }})
    {
    }

    // Returns the routines run by this one command, joined by semicolons. An empty result means no
    // report ran, and a command that wrongly ran two would show both names and fail the
    // comparison.
    QString executa(int tipo, uint8_t codigo)
    {
        m_relatorios.codigo = codigo;
        m_relatorios.chamadas.clear();
        m_despacho.MiImprimirClick(tipo);
        return m_relatorios.chamadas.join(u';');
    }

    RespostasMensagens m_mensagens{{}};
    TRelatoriosGravados m_relatorios;
    TZelm m_declaracao;
    bool m_aberta = false;
    bool m_portaoAberto = true;
    int m_fechamentos = 0;
    // Declared last because its constructor takes m_relatorios, so it is built after the recorder
    // and destroyed before it.
    TDespachoImpressao m_despacho;
};

TEST_F(DespachoImpressaoTest, CodigoDoAssistenteEscolheORelatorio)
{
    const std::pair<uint8_t, const char *> casos[] = {
        {1, "TotaisSintetico tela"},
        {2, "TotaisSintetico papel"},
        {3, "TotaisAnalitico tela"},
        {4, "TotaisAnalitico papel"},
        {5, "Lista tela"},
        {6, "Lista papel"},
        {8, "Gerencial papel"},
        {10, "Completa tela"},
        {11, "Completa papel"},
        {12, "Recibos"},
        {14, "Comprovantes tela"},
        {15, "Comprovantes papel"},
        {16, "Pendencias tela"},
        {17, "Pendencias papel"},
        {18, "Comprovante 11144477735 tela"},
        {19, "Comprovante 11144477735 papel"},
        {20, "Mensal tela"},
        {21, "Mensal papel"},
        {22, "Resumo tela"},
        {23, "Resumo papel"},
        {0, ""},
        {9, ""},
        {13, ""},
        {24, ""},
    };
    // The type stays at 5 while the code varies, which shows that the code alone picks the report.
    // Code 7 is absent here and is exercised in GerencialNaTelaFechaADeclaracaoAberta.
    for (const auto &[codigo, esperado] : casos)
        EXPECT_EQ(executa(5, codigo), QString::fromUtf8(esperado)) << int(codigo);
    EXPECT_TRUE(m_mensagens.textos().isEmpty());
}

TEST_F(DespachoImpressaoTest, TitulosPorTipo)
{
    // Code 0 prints nothing, yet the wizard still runs and records its title. The position in the
    // expected list is the type: 5 gives the beneficiary list, and 0, 4 and 11 give an empty
    // title.
    for (int tipo = 0; tipo <= 11; ++tipo)
        executa(tipo, 0);
    EXPECT_EQ(m_relatorios.titulos,
              (QStringList{"", "Declaração completa", "Recibo de entrega", "Comprovante de rendimento", "",
                           "Lista de beneficiários", "Totais por código - Analítico",
                           "Totais por código - Sintético", "Total mensal por código", "Gerencial",
                           "Resumo da declaração", ""}));
}

TEST_F(DespachoImpressaoTest, SemDadosAvisaENaoImprime)
{
    m_relatorios.semDados = true;
    EXPECT_EQ(executa(5, 6), QString());
    EXPECT_EQ(m_mensagens.textos(), QStringList{QStringLiteral("Não existem dados a serem impressos.")});
    // The complete declaration has no such check.
    EXPECT_EQ(executa(1, 11), QStringLiteral("Completa papel"));
}

TEST_F(DespachoImpressaoTest, GerencialNaTelaFechaADeclaracaoAberta)
{
    m_declaracao.GetContribuinte().SetNi(QStringLiteral("11222333000181"));
    m_aberta = true;
    EXPECT_EQ(executa(9, 8), QStringLiteral("Gerencial papel"));
    EXPECT_EQ(m_fechamentos, 0);
    // Code 7 shows the managerial report on screen and must close the open declaration once. Code
    // 8, the same report on paper, left the counter at 0 just above.
    EXPECT_EQ(executa(9, 7), QStringLiteral("Gerencial tela"));
    EXPECT_EQ(m_fechamentos, 1);
}
TEST_F(DespachoImpressaoTest, PorteiroRecusadoEncerraOComando)
{
    m_portaoAberto = false;
    EXPECT_EQ(executa(1, 10), QString());
    // No title recorded means the refusal comes before the wizard, not merely before the printing.
    EXPECT_TRUE(m_relatorios.titulos.isEmpty());
}
} // namespace
