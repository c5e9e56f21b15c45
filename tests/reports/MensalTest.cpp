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

    // A fund (kind 0) or a process (kind 1) that may share its number and
    // name with another source; answers the select of its key.
    static QString fonteRepetida(int tipo, const char *ni, const QVariant &nome)
    {
        executa(QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_TIPO, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                               "VALUES (0, ?, '2', ?, ?)"),
                {tipo, QString::fromLatin1(ni), nome});
        return QStringLiteral("SELECT MAX(FONTE_DK) FROM FONTES");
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

// The master rows, then the suspended taxation's rows, one line each: the
// keys, then every amount that is not zero as series.month=ten-thousandths.
QStringList LinhasDosDados()
{
    Transacao transacao(*TColecao::ObtemBancoDeclaracao(), Transacao::Tipo::LeituraConfirmada);
    TDadosTotalMensal dados(transacao, QStringLiteral("2015"));
    dados.Abre();
    QStringList linhas;
    while (dados.Proximo()) {
        const TLinhaTotalMensal &linha = dados.Atual();
        QString texto = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(linha.tipo)
                            .arg(linha.codigo, linha.pfPjAmbos, linha.fonte, linha.nome);
        for (size_t s = 0; s < linha.series.size(); ++s)
            for (size_t m = 0; m < linha.series[s].size(); ++m)
                if (const int64_t valor = linha.series[s][m].decimilesimos(); valor != 0)
                    texto += QStringLiteral("|%1.%2=%3").arg(s).arg(m).arg(valor);
        linhas << texto.simplified();
    }
    TabelaMemoria &suspensos = dados.Suspensos();
    for (suspensos.primeiro(); !suspensos.eof(); suspensos.proximo()) {
        QString texto =
            QStringLiteral("S|%1|%2|%3")
                .arg(suspensos.campo(0).texto(), suspensos.campo(1).texto(), suspensos.campo(2).texto());
        for (int c = 3; c < suspensos.quantidadeColunas(); ++c)
            if (const int64_t valor = suspensos.campo(c).inteiro64(); valor != 0)
                texto += QStringLiteral("|%1=%2").arg(suspensos.colunas().at(c)).arg(valor);
        linhas << texto.simplified();
    }
    return linhas;
}

// The master rows and the suspended rows stay as they were on three files:
// the benchmark's shape (one code of the declarant, thousands of items), a
// mixed file (sources sharing number and name, codes on the wrong sheet,
// accumulated income, a payment abroad without a code) and fifty sources
// whose items are stored out of their key order.
TEST_F(MensalTest, LinhasDosDadosComoAntesNoArquivoDoBench)
{
    cria(cnpj());
    executa(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE NI VARCHAR(12); BEGIN "
        "WHILE (N <= 2000) DO BEGIN NI = CAST(100000000 + N AS VARCHAR(12)); "
        "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', :NI, 'BENEFICIARIO'); "
        "INSERT INTO ZELM_ITENS (ZELM_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
        "VL_RENDIME_JAN, VL_RENDIME_JUN, VL_RENDIME_DEZ, VL_RETIDO_JAN, VL_RETIDO_DEZ) "
        "VALUES (0, 1, '0561', '1', :NI, 3000 + MOD(:N, 1000), 3000.1 + MOD(:N, 7), 3000.01, 100, 0.05); "
        "N = N + 1; END END"));
    EXPECT_EQ(LinhasDosDados(), LinhasEsperadas(QStringLiteral("mensal_linhas_bench.txt")));
}

TEST_F(MensalTest, LinhasDosDadosComoAntesNumArquivoMisto)
{
    cria(cnpj());
    const QString declarante = QStringLiteral("1");
    item(declarante, "0561", "1", "123456789", "ANA SOUZA",
         {{"VL_RENDIME_JAN", 1000.0}, {"VL_RETIDO_13", 0.1}});
    doUltimo("JUDICIAIS", {{"VL_RENDIME_MAR", 300.0}, {"VL_ANOATUAL_ABR", 20.0}});
    item(declarante, "0561", "1", "222333444", "BRUNO LIMA",
         {{"VL_RENDIME_JAN", 0.2}, {"VL_MOLESTIA_13", 3.0}});
    item(declarante, "5928", "1", "333444555", "CARLA DIAS", {{"VL_DEDUCAO_PA_MAI", 7.0}});
    item(declarante, "1889", "1", "444555666", "DAVI COSTA", {{"VL_RENDIME_ABR", 800.0}});
    item(declarante, "0000", "1", "555666777", "EDUARDO PAZ", {{"VL_RENDIME_ABR", 9.0}});
    // Two funds of one number and name print as one row; another name of
    // the same number is a row of its own.
    item(fonteRepetida(0, "556667770001", QStringLiteral("FUNDO ALFA")), "3426", "2", "887776660001",
         "COTISTA SA", {{"VL_RENDIME_JUN", 1234.56}, {"VL_RETIDO_JUN", 12.34}});
    item(fonteRepetida(0, "556667770001", QStringLiteral("FUNDO ALFA")), "3426", "2", "887776660001",
         "COTISTA SA", {{"VL_RENDIME_JUN", 0.44}, {"VL_DEDUCAO_13", 1.0}});
    doUltimo("JUDICIAIS", {{"VL_RENDIME_JUN", 50.0}});
    item(fonteRepetida(0, "556667770001", QStringLiteral("FUNDO ALFA II")), "3426", "2", "887776660001",
         "COTISTA SA", {{"VL_RENDIME_JUL", 1.0}});
    item(fonteRepetida(0, "556667770001", QStringLiteral("FUNDO ALFA II")), "0561", "1", "123456789",
         "ANA SOUZA", {{"VL_RENDIME_JUL", 2.0}});
    item(fonteRepetida(0, "446667770001", QVariant()), "8468", "2", "887776660001", "COTISTA SA",
         {{"VL_RENDIME_AGO", 3.0}});
    item(fonteRepetida(1, "0001234-55.2015", QString()), "5928", "1", "111222333", "HELENA REIS",
         {{"VL_RENDIME_DEZ", 3000.0}, {"VL_RENDIME_13", 250.0}});
    doUltimo("JUDICIAIS", {{"VL_RENDIME_DEZ", 100.0}, {"VL_ANOANTERIOR_13", 7.0}});
    item(fonteRepetida(1, "0001234-55.2015", QString()), "5928", "1", "121212121", "IGOR NUNES",
         {{"VL_RENDIME_NOV", 1000.0}});
    doUltimo("JUDICIAIS", {{"VL_RENDIME_NOV", 200.0}, {"VL_RETIDO_NOV", 20.0}});
    item(fonteRepetida(1, "0001234-55.2015", QString()), "3426", "1", "131313131", "JULIA ALVES",
         {{"VL_RENDIME_OUT", 600.0}});
    rra("1", "222333444", "BRUNO LIMA", {{"VL_RENDIME_JAN", 800.0}});
    rra("2", "161616161", "MARIA ROCHA", {{"VL_RENDIME_MAI", 600.0}});
    const int acme = remessa("2", "ACME CORP");
    valorRemessa(acme, "0473", QDate(2015, 7, 15), 1000.0, 150.0);
    valorRemessa(acme, "0473", QDate(2015, 8, 15), 10.0, 1.0);
    executa(QStringLiteral("INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
                           "TVRE_CD_TIPO_RENDIMENTO, TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, "
                           "TVRE_VL_IRRF) VALUES (0, ?, NULL, NULL, 100, 10, 5, 1)"),
            {acme});
    EXPECT_EQ(LinhasDosDados(), LinhasEsperadas(QStringLiteral("mensal_linhas_mistas.txt")));
}

TEST_F(MensalTest, LinhasDosDadosComoAntesComItensForaDeOrdem)
{
    // Fifty funds and processes, numbered against their keys' order, and
    // items laid down hopping from source to source and code to code.
    cria(cnpj());
    executa(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE K INTEGER = 0; DECLARE N INTEGER = 0; DECLARE F INTEGER; "
        "DECLARE T INTEGER; DECLARE NI VARCHAR(12); BEGIN "
        "WHILE (K < 50) DO BEGIN "
        "INSERT INTO FONTES (FONTE_DK, IN_TIPO, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES (0, MOD(:K, 2), '2', "
        "LPAD(MOD(:K * 37, 50), 14, '7'), 'FONTE ' || MOD(:K * 37, 50)); K = K + 1; END "
        "WHILE (N < 300) DO BEGIN NI = CAST(200000000 + MOD(:N, 40) AS VARCHAR(12)); "
        "UPDATE OR INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', :NI, 'B') "
        "MATCHING (IN_PF_PJ, NR_PF_PJ); "
        "SELECT FONTE_DK, IN_TIPO FROM FONTES WHERE FONTE_DK > 1 ORDER BY FONTE_DK "
        "ROWS (MOD(:N * 13, 50) + 1) TO (MOD(:N * 13, 50) + 1) INTO :F, :T; "
        "INSERT INTO ZELM_ITENS (ZELM_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
        "VL_RENDIME_JAN, VL_RENDIME_MAR, VL_RETIDO_MAR, VL_DEDUCAO_PO_13, VL_MOLESTIA_DEZ) VALUES (0, :F, "
        "CASE WHEN :T = 0 THEN CASE MOD(:N, 3) WHEN 0 THEN '3426' WHEN 1 THEN '5557' ELSE '8468' END "
        "ELSE CASE MOD(:N, 3) WHEN 0 THEN '5928' WHEN 1 THEN '1895' ELSE '0561' END END, '1', :NI, "
        ":N * 1.01, 0.07, MOD(:N, 9), 0.3, 1); "
        "IF (MOD(:N, 7) = 0) THEN INSERT INTO JUDICIAIS (E_ZELM_ITEM_DK, VL_RENDIME_JAN, VL_ANOATUAL_13) "
        "VALUES ((SELECT MAX(ZELM_ITEM_DK) FROM ZELM_ITENS), 0.1 * :N, 2); "
        "N = N + 1; END END"));
    EXPECT_EQ(LinhasDosDados(), LinhasEsperadas(QStringLiteral("mensal_linhas_desordem.txt")));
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
