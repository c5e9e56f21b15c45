#include "reports/mensal/RelatoTotalMensal.h"

#include "MensalResumoFixture.h"
#include "RelatorioTexto.h"
#include "shell/impressao/FoPreview.h"
#include "shell/impressao/Impressora.h"
#include "shell/impressao/LeituraPdf.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/mensagens/RoteiroJanela.h"

#include <QLabel>
#include <QPrinter>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {
class MensalTest : public MensalResumoFixture
{
protected:
    QStringList imprime()
    {
        return imprimePaginas([this] { ImprimeTotalMensalPorCodigo(*m_declaracao, catalogo(), false); });
    }

    // The pages on which a text appears, from 1.
    static QList<int> PaginasCom(const QStringList &paginas, const QString &texto)
    {
        QList<int> achadas;
        for (int i = 0; i < paginas.size(); ++i)
            if (paginas[i].contains(texto))
                achadas << i + 1;
        return achadas;
    }
};

// The working tables: every remittance code has its own month row (one
// without a description too), two values of one month are summed, a value
// without a date adds only its tax; the master listing comes in the order
// declarant, funds, processes, the accumulated income once, the codes paid
// abroad.
TEST_F(MensalTest, TabelasDeTrabalhoEOrdemDasLinhas)
{
    empresaCompleta();
    Transacao transacao(*TColecao::ObtemBancoDeclaracao(), Transacao::Tipo::LeituraConfirmada);
    TDadosTotalMensal dados(transacao, QStringLiteral("2015"));
    dados.Abre();

    QStringList linhas;
    while (dados.Proximo())
        linhas << QStringLiteral("%1 %2 %3")
                      .arg(dados.Atual().tipo)
                      .arg(dados.Atual().codigo, dados.Atual().fonte);
    EXPECT_EQ(linhas, (QStringList{"0 0561 112223330001", "0 0588 112223330001", "0 3208 112223330001",
                                   "0 5565 112223330001", "0 5928 112223330001", "0 6904 112223330001",
                                   "1 3426 556667770001", "2 5928 0001234-55.2015", "2 5936 0005555-22.2015",
                                   "2 1895 0007777-33.2015", "2 5928 0009999-11.2015", "3 1889 RRA",
                                   "4 0422 REMESSA", "4 0473 REMESSA", "4 9999 REMESSA"}));

    TabelaMemoria &remessas = dados.Remessas();
    const auto valor = [&](const char *coluna) {
        return TDadosTotalMensal::Valor(remessas, QLatin1String(coluna)).textoExibicao(2);
    };
    ASSERT_EQ(remessas.quantidadeLinhas(), 3);
    ASSERT_TRUE(remessas.localiza({QStringLiteral("CODIGO")}, {QStringLiteral("0473")}));
    EXPECT_EQ(valor("JULHO"), QStringLiteral("1.500,00"));
    EXPECT_EQ(valor("TOTAL"), QStringLiteral("1.500,00"));
    EXPECT_EQ(valor("IRJULHO"), QStringLiteral("225,00"));
    EXPECT_EQ(valor("IRTOTAL"), QStringLiteral("255,00"));
    ASSERT_TRUE(remessas.localiza({QStringLiteral("CODIGO")}, {QStringLiteral("9999")}));
    EXPECT_EQ(valor("SETEMBRO"), QStringLiteral("111,00"));
    EXPECT_EQ(valor("JULHO"), QStringLiteral("0,00"));
    ASSERT_TRUE(dados.DescricoesRemessa().localiza({QStringLiteral("CODIGO")}, {QStringLiteral("9999")}));
    EXPECT_EQ(dados.DescricoesRemessa().campo(QStringLiteral("DESCRICAO")).texto(), QString());

    // Suspended amounts of a process only under its own kind, code and number.
    TabelaMemoria &suspensos = dados.Suspensos();
    EXPECT_TRUE(suspensos.localiza(
        {QStringLiteral("TIPO"), QStringLiteral("TRIB_TRIBU"), QStringLiteral("E_NR_PF_PJ")},
        {2, QStringLiteral("5928"), QStringLiteral("0009999-11.2015")}));
    EXPECT_EQ(TDadosTotalMensal::Valor(suspensos, QStringLiteral("VL_RENDIME_NOV")).textoExibicao(2),
              QStringLiteral("200,00"));
    EXPECT_FALSE(suspensos.localiza({QStringLiteral("TIPO"), QStringLiteral("TRIB_TRIBU")},
                                    {0, QStringLiteral("5928")}));
}

// A declaration without accumulated income nor payments abroad has no rows
// of those kinds; a code without a row of the year in CODRET has none.
TEST_F(MensalTest, SemRraNemRemessaNemCodigoDoAno)
{
    cria(cnpj());
    item(QStringLiteral("1"), "0561", "1", "123456789", "ANA SOUZA", {{"VL_RENDIME_JAN", 10.0}});
    item(QStringLiteral("1"), "0000", "1", "123456789", "ANA SOUZA", {{"VL_RENDIME_JAN", 10.0}});
    Transacao transacao(*TColecao::ObtemBancoDeclaracao(), Transacao::Tipo::LeituraConfirmada);
    TDadosTotalMensal dados(transacao, QStringLiteral("2015"));
    dados.Abre();
    ASSERT_TRUE(dados.Proximo());
    EXPECT_EQ(dados.Atual().codigo, QStringLiteral("0561"));
    EXPECT_FALSE(dados.Proximo());
}

// The company of the fixture: the declarant's codes with their rules, then
// a page for the fund, each process, the accumulated income and the
// payments abroad, each headed by its source.
TEST_F(MensalTest, EmpresaComTodasAsFontes)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    empresaCompleta();
    const QStringList paginas = imprime();
    const QStringList linhas = LinhasDasPaginas(paginas);
    const QString falta = FaltaEmOrdem(linhas, LinhasEsperadas(QStringLiteral("mensal_empresa.txt")));
    EXPECT_TRUE(falta.isEmpty()) << falta.toStdString() << "\n---\n" << linhas.join(u'\n').toStdString();

    EXPECT_EQ(ContaPaginasPdf(m_ultimoPdf), paginas.size());
    EXPECT_EQ(PaginasCom(paginas, QStringLiteral("Responsável pelo preenchimento")), QList<int>{1});
    const QList<int> fundo = PaginasCom(paginas, QStringLiteral("Fundo ou clube de investimento"));
    const QList<int> processos =
        PaginasCom(paginas, QStringLiteral("Justiça federal/trabalho/estadual ou do Distrito Federal"));
    const QList<int> rra = PaginasCom(paginas, QStringLiteral("Rendimentos recebidos acumuladamente - RRA"));
    const QList<int> exterior = PaginasCom(paginas, QStringLiteral("Rendimentos pagos a residentes"));
    ASSERT_EQ(fundo.size(), 1);
    ASSERT_EQ(processos.size(), 4);
    ASSERT_EQ(rra.size(), 1);
    ASSERT_FALSE(exterior.isEmpty());
    // One source a page, in the master's order, after the declarant's pages.
    EXPECT_GT(fundo[0], 1);
    EXPECT_EQ(processos, (QList<int>{fundo[0] + 1, fundo[0] + 2, fundo[0] + 3, fundo[0] + 4}));
    EXPECT_EQ(rra[0], processos.last() + 1);
    EXPECT_EQ(exterior[0], rra[0] + 1);
    EXPECT_EQ(exterior.last(), paginas.size());
    for (int pagina = 1; pagina < fundo[0]; ++pagina)
        EXPECT_FALSE(paginas[pagina - 1].contains(QStringLiteral("Número do processo"))) << pagina;
    // The RRA page holds both kinds, the declarant's first.
    const QString &paginaRra = paginas[rra[0] - 1];
    EXPECT_LT(paginaRra.indexOf(QStringLiteral("RRA - Declarante")),
              paginaRra.indexOf(QStringLiteral("RRA - Justiça")));
    EXPECT_EQ(PaginasCom(paginas, QStringLiteral("Voluntário copa")).size(), 1);
}

// A person's declaration without the World Cup flag: "Nome"/"CPF", no
// responsible before the CNPJ, no World Cup row; the exempt block of a
// code prints with its heading.
TEST_F(MensalTest, PessoaSemCopa)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    pessoaSimples();
    const QStringList paginas = imprime();
    ASSERT_EQ(paginas.size(), 1);
    const QStringList linhas = LinhasDasPaginas(paginas);
    const QString falta = FaltaEmOrdem(linhas, LinhasEsperadas(QStringLiteral("mensal_pessoa.txt")));
    EXPECT_TRUE(falta.isEmpty()) << falta.toStdString() << "\n---\n" << linhas.join(u'\n').toStdString();
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("Voluntário copa")));
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("Responsável perante o CNPJ")));
}

// The preview shows the pages the printer gets: printed from the preview
// with the mouse, the file holds the same pages as a direct print.
TEST_F(MensalTest, VisualizadoEImpressoDiretoIguais)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    empresaCompleta();
    const QStringList direto = imprime();
    QFile::remove(m_ultimoPdf);

    const QString arquivo = m_pdfs.filePath(QStringLiteral("visualizado.pdf"));
    QString status;
    bool proximas = true;
    TRoteiroJanela<TFoPreview>::DefineProximo([&](TFoPreview &janela) {
        const auto botao = [&janela](const char *nome) {
            return janela.findChild<QToolButton *>(QString::fromLatin1(nome));
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return botao("Print")->isEnabled(); }, 60000));
        status = janela.findChild<QLabel *>(QStringLiteral("PainelPagina"))->text();
        proximas = botao("ProximasPaginas")->isEnabled();
        TFoPreview::RespondeDialogoImpressao([=](QPrinter &impressora) {
            impressora.setOutputFormat(QPrinter::PdfFormat);
            impressora.setOutputFileName(arquivo);
            impressora.setPrintRange(QPrinter::AllPages);
            return true;
        });
        TFormMessageZelm::RespondeProximas({RespostaMensagem::Nao});
        QTest::mouseClick(botao("Print"), Qt::LeftButton);
        QTest::mouseClick(botao("ToolButton2"), Qt::LeftButton);
    });
    ImprimeTotalMensalPorCodigo(*m_declaracao, catalogo(), true);
    TFoPreview::RespondeDialogoImpressao(nullptr);
    TRoteiroJanela<TFoPreview>::Limpa();
    EXPECT_EQ(status, QStringLiteral("Página 1/%1").arg(direto.size()));
    EXPECT_FALSE(proximas);
    EXPECT_EQ(PaginasPdf(arquivo), direto);
}
} // namespace
