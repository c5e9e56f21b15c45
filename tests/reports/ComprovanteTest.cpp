#include "reports/comprovantes/ImprComprovante.h"
#include "reports/comprovantes/RelCompRendNaoImp.h"

#include "ComprovanteTeste.h"
#include "ParadaPreview.h"
#include "domain/ambiente/ArquivoTexto.h"
#include "shell/dialogos/Aguarde.h"
#include "shell/impressao/FoPreview.h"
#include "shell/impressao/Impressora.h"
#include "shell/mensagens/RoteiroJanela.h"

#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>

#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {
const QString Aviso =
    QStringLiteral("Não há emissão de comprovante para os rendimentos informados ou somente "
                   "existem rendimentos financeiros.");

class ComprovanteTest : public TesteImpressaoComprovantes
{
protected:
    ComprovanteTest() { TRoteiroJanela<TFoPreview>::Limpa(); }
    ~ComprovanteTest() override { TRoteiroJanela<TFoPreview>::Limpa(); }

    void SetUp() override
    {
        if (ImpressoraPadrao() != NomeImpressoraPdf)
            GTEST_SKIP() << "this system has a printer";
    }

    // Prints the run straight to PDF, declining to open each file.
    void imprime(const QString &ni = {}, int lote = TFoImprComprovante::PaginasPorLote)
    {
        TFormMessageZelm::RespondeProximas(
            {RespostaMensagem::Nao, RespostaMensagem::Nao, RespostaMensagem::Ok});
        ImprimeComprovantes(*m_declaracao, ni, false, lote);
    }

    // The pages of the one statements file.
    QStringList paginas()
    {
        const QStringList arquivos = pdfs(QStringLiteral("Comprovante de rendimentos"));
        EXPECT_EQ(arquivos.size(), 1);
        return arquivos.isEmpty() ? QStringList() : PaginasPdf(arquivos.first());
    }

    static QStringList linhasErros()
    {
        TArquivoTexto arquivo;
        QStringList linhas;
        if (!arquivo.AbreLeitura(ArquivoComprovantesNaoImpressos()))
            return linhas;
        QString linha;
        while (arquivo.LeLinha(linha))
            linhas << linha;
        return linhas;
    }

    // Five persons of one item each, and the declaration's count of items
    // that measures the walk of their statements.
    void cincoPessoas()
    {
        cria(cnpj());
        for (const char *base : {"111111111", "222222222", "333333333", "444444444", "555555555"})
            item("0561", "1", base, (QByteArray("PESSOA ") + base).constData(), {{"VL_RENDIME_MAI", 100.0}});
        m_declaracao->GetResumoTotal().QtdBeneficiarios.SetValor(Dinheiro::deInteiro(5));
    }

    static QString ni(const char *base) { return comDigitos(QString::fromLatin1(base)); }
    static QString niFormatado(const char *base) { return TNi::FormataNi(ni(base)); }
};

// A company's statements: a person's in the PF layout, a company with only
// contribution retentions in the IN4 layout, and a company with both kinds
// twice, PJ then IN4, each on pages of its own in number order.
TEST_F(ComprovanteTest, EmpresaDeclarantePessoaEmpresaEContribuicoes)
{
    cria(cnpj());
    m_declaracao->GetResponsavel().Nome().SetTexto(QStringLiteral("MARIA DA CONCEIÇÃO"));
    item("0561", "1", "111222333", "ANA SOUZA",
         {{"VL_RENDIME_JAN", 5000.0},
          {"VL_DEDUCAO_PO_JAN", 550.0},
          {"VL_RETIDO_JAN", 300.0},
          {"VL_RENDIME_13", 5000.0}});
    item("1708", "2", "998887770001", "PRESTADORA LTDA",
         {{"VL_RENDIME_MAR", 2000.0}, {"VL_RETIDO_MAR", 30.0}});
    item("5952", "2", "998887770001", "PRESTADORA LTDA",
         {{"VL_RENDIME_MAR", 2000.0}, {"VL_RETIDO_MAR", 93.0}});
    item("5952", "2", "776665550001", "SERVICOS SA", {{"VL_RENDIME_ABR", 1000.0}, {"VL_RETIDO_ABR", 46.5}});
    imprime();

    const QStringList texto = paginas();
    ASSERT_EQ(texto.size(), 4);
    const QStringList linhas = LinhasDasPaginas(texto);
    const QString falta = FaltaEmOrdem(linhas, LinhasEsperadas(QStringLiteral("comprovante_empresa.txt")));
    EXPECT_TRUE(falta.isEmpty()) << falta.toStdString() << "\n---\n" << linhas.join(u'\n').toStdString();
    // The contribution lines only in the IN4 layout, the income-tax lines
    // only in the PJ layout.
    EXPECT_FALSE(texto[2].contains(QStringLiteral("5952")));
    EXPECT_FALSE(texto[3].contains(QStringLiteral("1708")));
    for (const QString &pagina : texto)
        EXPECT_TRUE(pagina.contains(QStringLiteral("Pág. 1"))) << pagina.toStdString();
    EXPECT_TRUE(linhasErros().isEmpty());
    // The PDF's "open now?" question only: no list, no warning.
    EXPECT_EQ(TFormMessageZelm::MensagensRespondidas().size(), 1);
}

// Under a person declarant a company beneficiary gets no statement and is
// not listed; with no other beneficiary the run ends with the warning.
TEST_F(ComprovanteTest, PessoaDeclaranteNaoEmiteParaEmpresa)
{
    cria(cpf());
    item("1708", "2", "998887770001", "PRESTADORA LTDA", {{"VL_RENDIME_MAR", 2000.0}});
    ImprimeComprovantes(*m_declaracao, QString(), false);
    EXPECT_EQ(mensagens(), QStringList{Aviso});
    EXPECT_TRUE(TFormMessageZelm::MensagensRespondidas().isEmpty());
    EXPECT_TRUE(pdfs(QString()).isEmpty());
    EXPECT_TRUE(linhasErros().isEmpty());

    TFormMessageZelm::LimpaRespostas();
    item("3208", "1", "111222333", "ANA SOUZA", {{"VL_RENDIME_FEV", 1200.0}});
    imprime();
    const QStringList texto = paginas();
    ASSERT_EQ(texto.size(), 1);
    EXPECT_TRUE(texto[0].contains(QStringLiteral("1. Fonte Pagadora Pessoa Física")));
    EXPECT_TRUE(texto[0].contains(QStringLiteral("Nome completo")));
    EXPECT_FALSE(texto[0].contains(QStringLiteral("PRESTADORA")));
    EXPECT_TRUE(linhasErros().isEmpty());
}

// A person with only accumulated income gets a statement under that
// nature; one whose values are all zero is listed instead, and the list is
// printed after the statements.
TEST_F(ComprovanteTest, RraSomenteEPessoaSemValoresListada)
{
    cria(cnpj());
    rra("222333444", "BEATRIZ COSTA", "PROC-9",
        {{"VL_RENDIME_JAN", 800.0}, {"VL_RETIDO_JAN", 80.0}, {"QTDE_MESES_JAN", 2.5}});
    item("0561", "1", "333444555", "CARLOS ZERADO");
    imprime();

    const QStringList texto = paginas();
    ASSERT_EQ(texto.size(), 1);
    const QStringList linhas = LinhasDasPaginas(texto);
    const QString falta = FaltaEmOrdem(linhas, LinhasEsperadas(QStringLiteral("comprovante_rra.txt")));
    EXPECT_TRUE(falta.isEmpty()) << falta.toStdString() << "\n---\n" << linhas.join(u'\n').toStdString();
    EXPECT_FALSE(texto[0].contains(QStringLiteral("CARLOS")));

    EXPECT_EQ(linhasErros(), QStringList{niFormatado("333444555") + QStringLiteral(";CARLOS ZERADO")});
    const QStringList lista = pdfs(QStringLiteral("Comprovantes não emitidos"));
    ASSERT_EQ(lista.size(), 1);
    const QStringList linhasLista = LinhasDasPaginas(PaginasPdf(lista.first()));
    const QString faltaLista =
        FaltaEmOrdem(linhasLista, {QStringLiteral("Declarante: ") + TNi::FormataNi(cnpj()),
                                   QStringLiteral("Beneficiários sem valores para emissão de comprovante de "
                                                  "rendimentos"),
                                   QStringLiteral("CPF Nome"), niFormatado("333444555") + " CARLOS ZERADO",
                                   QStringLiteral("Data: 01/03/2016 Versão 1.0 Página 1")});
    EXPECT_TRUE(faltaLista.isEmpty()) << faltaLista.toStdString() << "\n---\n"
                                      << linhasLista.join(u'\n').toStdString();
}

// Printed straight in batches of two pages, the statements of five
// persons make one file, each beneficiary once and in order; one
// beneficiary printed alone makes a file of its own statement only.
TEST_F(ComprovanteTest, LotesNumSoTrabalhoEUmBeneficiario)
{
    cria(cnpj());
    const char *const bases[] = {"111111111", "222222222", "333333333", "444444444", "555555555"};
    for (const char *base : bases)
        item("0561", "1", base, (QByteArray("PESSOA ") + base).constData(), {{"VL_RENDIME_MAI", 100.0}});
    imprime(QString(), 2);
    QStringList texto = paginas();
    ASSERT_EQ(texto.size(), 5);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(texto[i].count(niFormatado(bases[j])), i == j ? 1 : 0) << i << ' ' << j;

    for (const QString &arquivo : pdfs(QString()))
        QFile::remove(arquivo);
    TFormMessageZelm::LimpaRespostas();
    imprime(niFormatado("333333333"));
    texto = paginas();
    ASSERT_EQ(texto.size(), 1);
    EXPECT_TRUE(texto[0].contains(QStringLiteral("PESSOA 333333333")));
}

// Previewed in batches of two pages, the next set goes on where the last
// one ended; each set printed from the preview holds its own statements.
TEST_F(ComprovanteTest, VisualizacaoEmLotes)
{
    cria(cnpj());
    const char *const bases[] = {"111111111", "222222222", "333333333", "444444444", "555555555"};
    for (const char *base : bases)
        item("0561", "1", base, (QByteArray("PESSOA ") + base).constData(), {{"VL_RENDIME_MAI", 100.0}});
    QList<int> paginasPorLote;
    TRoteiroJanela<TFoPreview>::DefineProximo([&](TFoPreview &janela) {
        auto *imprimir = janela.findChild<QToolButton *>(QStringLiteral("Print"));
        auto *proximas = janela.findChild<QToolButton *>(QStringLiteral("ProximasPaginas"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return imprimir->isEnabled(); }, 30000));
        for (int lote = 0; lote < 5; ++lote) {
            paginasPorLote << janela.PaginasDisponiveis();
            TFoPreview::RespondeDialogoImpressao([](QPrinter &) { return true; });
            TFormMessageZelm::RespondeProximas({RespostaMensagem::Nao});
            QTest::mouseClick(imprimir, Qt::LeftButton);
            if (!proximas->isEnabled())
                break;
            QTest::mouseClick(proximas, Qt::LeftButton);
        }
    });
    ImprimeComprovantes(*m_declaracao, QString(), true, 2);

    EXPECT_EQ(paginasPorLote, (QList<int>{2, 2, 1}));
    QString todas;
    for (const QString &arquivo : pdfs(QStringLiteral("Comprovante de rendimentos")))
        todas += PaginasPdf(arquivo).join(u'\n');
    for (const char *base : bases)
        EXPECT_EQ(todas.count(niFormatado(base)), 1) << base;
}

// While the statements are made the preview's status bar tells how far the
// walk is, and its stop button ends the walk there: fewer pages than five.
TEST_F(ComprovanteTest, VisualizacaoMostraProgressoEParaNoBotao)
{
    cincoPessoas();
    QString progresso;
    int paginas = 0;
    TRoteiroJanela<TFoPreview>::DefineProximo([&](TFoPreview &janela) {
        progresso = ParaNoPrimeiroProgresso(janela, 30000);
        paginas = janela.PaginasDisponiveis();
    });
    ImprimeComprovantes(*m_declaracao, QString(), true);

    EXPECT_TRUE(progresso.endsWith(u'%')) << progresso.toStdString();
    EXPECT_GT(progresso.chopped(1).toInt(), 0);
    EXPECT_LT(progresso.chopped(1).toInt(), 100);
    EXPECT_GE(paginas, 1);
    EXPECT_LT(paginas, 5);
}

// Printed straight away in batches of two pages, the please-wait window
// tells how far the whole run is, never back to less at a batch's end, and
// is gone when the file is written.
TEST_F(ComprovanteTest, ImpressaoDiretaMostraProgressoNaJanelaDeEspera)
{
    cincoPessoas();
    static const QRegularExpression padrao(QStringLiteral("^Aguarde, imprimindo o relatório \\((\\d+)%\\)$"));
    QList<int> vistos;
    QTimer vigia;
    vigia.setInterval(0);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        for (QWidget *janela : QApplication::topLevelWidgets()) {
            if (janela->objectName() != u"frmAguarde" || !janela->isVisible())
                continue;
            const QRegularExpressionMatch achado =
                padrao.match(janela->findChild<QLabel *>(QStringLiteral("lbl1"))->text());
            if (achado.hasMatch() && (vistos.isEmpty() || vistos.last() != achado.captured(1).toInt()))
                vistos << achado.captured(1).toInt();
        }
    });
    vigia.start();
    imprime(QString(), 2);
    vigia.stop();

    EXPECT_FALSE(AguardeVisivel());
    EXPECT_EQ(paginas().size(), 5);
    ASSERT_GE(vistos.size(), 2);
    EXPECT_TRUE(std::is_sorted(vistos.begin(), vistos.end()))
        << testing::PrintToString(std::vector<int>(vistos.begin(), vistos.end()));
    EXPECT_GT(vistos.first(), 0);
    EXPECT_LT(vistos.first(), 100);
}
} // namespace
