/*
 * Prints the list of pending issues to PDF, or shows it in the preview, and checks the text and
 * the number of its pages. The fixture fixes the clock, sends the PDFs to a temporary folder and
 * fills a verification frame whose list feeds the report. Since printing and preview open windows,
 * answers and window scripts are queued before the call that needs them. The tests cover a full
 * list, an empty one, a list replaced while its report is open and texts too long for one line.
 */
#include "editing/RelPendencias.h"

#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/ambiente/Relogio.h"
#include "domain/mensagens/Erros.h"
#include "editing/FrZelmVerifica.h"
#include "shell/impressao/FoPreview.h"
#include "shell/impressao/Impressora.h"
#include "shell/impressao/LeituraPdf.h"
#include "shell/impressao/SobreposicaoTeste.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "support/PastaPrograma.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {
const QString NiFormatado = QStringLiteral("11.222.333/0001-81");
const QString TextoErro = QStringLiteral("Nome não informado.");
const QString TextoAviso =
    QStringLiteral("Divergência da natureza do declarante entre estabelecimentos da mesma "
                   "empresa.");

class RelPendenciasTest : public TesteComPasta
{
protected:
    RelPendenciasTest() : m_quadro(nullptr)
    {
        // The fixed time makes the output predictable: it appears as 01/03/2016 in the page header
        // and as "2016-03-01 14-05-09" at the end of the file name.
        Relogio::fixa(QDateTime(QDate(2016, 3, 1), QTime(14, 5, 9)));
        // The printing code reads its PDF folder from the configuration, so the temporary folder
        // is written there. m_pdfs is a member and so already exists when this body runs.
        TArquivoIni(PastaPrograma::arquivoConfiguracao())
            .GravaString(QStringLiteral("Impressao"), QStringLiteral("PastaPdf"), m_pdfs.path());
    }
    // The clock, the queued answers and the window script live outside the fixture, so they are
    // reset here; an answer not used would otherwise reach a window of the next test.
    ~RelPendenciasTest() override
    {
        Relogio::fixa(QDateTime());
        TFormMessageZelm::LimpaRespostas();
        TRoteiroJanela<TFoPreview>::Limpa();
    }

    // Two pages: 45 section rows before the first declaration heading, then
    // a row of every kind, the closing blank row and one more section.
    void preenche()
    {
        // The leading two digits of a row tell its kind and are not printed. The 45 rows fill the
        // first page, so that the first declaration heading falls on the second.
        for (int i = 1; i <= 45; ++i)
            m_quadro.AdicionaLinha(QStringLiteral("20Seção sem pendências %1").arg(i));
        m_quadro.AdicionaTituloDeclaracao(NiFormatado, QStringLiteral("EMPRESA TESTE LTDA"),
                                          QStringLiteral("2015"));
        m_quadro.AdicionaTituloFundo(QStringLiteral("99.887.766/0001-00"), QStringLiteral("FUNDO TESTE"));
        m_quadro.AdicionaLinha(QStringLiteral("10Beneficiários"));
        TErros lista;
        lista.Adiciona(new TErro(TErro::CreateOrigem(194, QString(), TErro::Erro, TErro::BotoesOk, 0,
                                                     QStringLiteral("1"), QStringLiteral("2"), 22)));
        lista.Adiciona(new TErro(TErro::CreateOrigem(94, QString(), TErro::Aviso, TErro::BotoesOk, 0,
                                                     QStringLiteral("1"), QStringLiteral("2"), 11)));
        // Neither total counts this entry: with one error, one warning and one information in the
        // list, the report must show 0001 errors and 0001 warnings.
        lista.Adiciona(new TErro(TErro::CreateOrigem(94, QString(), TErro::Informacao, TErro::BotoesOk, 0,
                                                     QString(), QString(), 11)));
        m_quadro.TransfereErros(lista);
        m_quadro.AdicionaSubtituloRra(QStringLiteral("123.456.789-09 - ANA SOUZA"));
        m_quadro.AdicionaLinha(QString(18, QLatin1Char(' ')));
        m_quadro.AdicionaLinha(QStringLiteral("20Última seção"));
    }

    // Gives the path when the folder holds exactly one file, and an empty string for none or
    // several, so a second PDF printed by mistake makes the caller fail too.
    QString pdfImpresso() const
    {
        const QStringList arquivos = QDir(m_pdfs.path()).entryList(QDir::Files);
        return arquivos.size() == 1 ? QDir(m_pdfs.path()).filePath(arquivos[0]) : QString();
    }

    QTemporaryDir m_pdfs;
    TFrZelmVerifica m_quadro;
};
} // namespace

// Each row kind in its layout without its code, "ERRO : " and "AVISO: ",
// the footer's declarant before and after the first heading, the totals.
TEST_F(RelPendenciasTest, ListaImpressaEmPdf)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    preenche();
    // Queued first, because the call below does not return until the print is over and its message
    // has been answered.
    TFormMessageZelm::RespondeProximas({1});
    ExecutaFormRelPendencias(false, m_quadro.Lista(), m_quadro);

    const QString arquivo = pdfImpresso();
    ASSERT_FALSE(arquivo.isEmpty());
    // Named after the list and its declarant, not after the window.
    EXPECT_EQ(QFileInfo(arquivo).fileName(),
              QStringLiteral("Verificação de pendências - EMPRESA TESTE LTDA 2016-03-01 14-05-09.pdf"));
    ASSERT_EQ(ContaPaginasPdf(arquivo), 2);
    const QStringList paginas = PaginasPdf(arquivo);
    for (const QString &pagina : paginas) {
        EXPECT_TRUE(pagina.contains(QStringLiteral("Verificação de pendências")));
        EXPECT_TRUE(pagina.contains(QStringLiteral("Versão 1.0")));
        EXPECT_TRUE(pagina.contains(QStringLiteral("Data: 01/03/2016")));
    }
    // The line break after the 1 matters: without it, "Seção sem pendências 10" to "19" would
    // match as well.
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Seção sem pendências 1\n")));
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("20Seção")));
    // The first page comes before the first declaration heading, so its footer has the label
    // alone, without the colon and number that the second page shows.
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Declarante ")));
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("Declarante:")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Página 1")));

    const QString &segunda = paginas[1];
    EXPECT_TRUE(segunda.contains(QStringLiteral("Declarante: ") + NiFormatado));
    // The number is escaped because its dots would match any character in a pattern. " +" accepts
    // whatever run of blanks the extraction leaves between two columns.
    EXPECT_TRUE(
        segunda.contains(QRegularExpression(QRegularExpression::escape(NiFormatado) +
                                            QStringLiteral(" +EMPRESA TESTE LTDA +Ano-calendário: 2015"))));
    EXPECT_TRUE(segunda.contains(QRegularExpression(
        QStringLiteral("99\\.887\\.766/0001-00 +FUNDO TESTE +Fundos ou clubes de investimentos"))));
    EXPECT_TRUE(segunda.contains(QStringLiteral("ERRO : ") + TextoErro));
    // The first 40 characters are enough to know the warning, and they stay clear of the place
    // where a longer text may wrap.
    EXPECT_TRUE(segunda.contains(QStringLiteral("AVISO: ") + TextoAviso.left(40)));
    EXPECT_TRUE(segunda.contains(QStringLiteral("123.456.789-09 - ANA SOUZA")));
    EXPECT_TRUE(segunda.contains(QStringLiteral("Última seção")));
    EXPECT_TRUE(segunda.contains(QStringLiteral("Total de erros: 0001")));
    EXPECT_TRUE(segunda.contains(QStringLiteral("Total de avisos: 0001")));
    EXPECT_TRUE(segunda.contains(QStringLiteral("Página 2")));
    // The closing blank row prints nothing: the row after it follows the
    // RRA sub-heading with one empty line between them.
    const QStringList linhas = segunda.split(QLatin1Char('\n'));
    // The explicit qsizetype on -1 gives both returns the same type, which a lambda without a
    // declared return type requires.
    const auto posicao = [&linhas](const QString &texto) {
        for (qsizetype i = 0; i < linhas.size(); ++i)
            if (linhas[i].contains(texto))
                return i;
        return qsizetype{-1};
    };
    const qsizetype subtitulo = posicao(QStringLiteral("ANA SOUZA"));
    const qsizetype ultima = posicao(QStringLiteral("Última seção"));
    ASSERT_GT(ultima, subtitulo);
    for (qsizetype i = subtitulo + 1; i < ultima; ++i)
        EXPECT_TRUE(linhas[i].trimmed().isEmpty()) << linhas[i].toStdString();
}

// An empty list still prints: its one page with totals of zero. The preview
// shows as many pages as the dry run counts.
TEST_F(RelPendenciasTest, ListaVaziaEVisualizacao)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    TFormMessageZelm::RespondeProximas({1});
    ExecutaFormRelPendencias(false, m_quadro.Lista(), m_quadro);
    const QString vazio = pdfImpresso();
    ASSERT_EQ(ContaPaginasPdf(vazio), 1);
    EXPECT_TRUE(PaginasPdf(vazio).value(0).contains(QStringLiteral("Total de erros: 0000")));
    QFile::remove(vazio);

    preenche();
    TFoRelPendencias form(m_quadro.Lista(), m_quadro);
    const int contadas = form.Relatorio().ContaPaginas();
    EXPECT_EQ(contadas, 2);
    // Starts at a value no page count can have, so the comparison below fails if the preview never
    // opened and the script never ran.
    int mostradas = -1;
    QString status;
    // The script is set before the call that opens the preview and runs inside it. The locals it
    // captures by reference are still alive then, and they carry the results out.
    TRoteiroJanela<TFoPreview>::DefineProximo([&](TFoPreview &janela) {
        auto *imprimir = janela.findChild<QToolButton *>(QStringLiteral("Print"));
        // The enabled print button is taken as the sign that the pages are ready; reading the
        // count sooner could give a partial number. The wait gives up after 30 seconds.
        EXPECT_TRUE(QTest::qWaitFor([imprimir] { return imprimir->isEnabled(); }, 30000));
        mostradas = janela.PaginasDisponiveis();
        status = janela.findChild<QLabel *>(QStringLiteral("PainelPagina"))->text();
    });
    ExecutaFormRelPendencias(true, m_quadro.Lista(), m_quadro);
    EXPECT_EQ(mostradas, contadas);
    EXPECT_EQ(status, QStringLiteral("Página 1/2"));
}

// The window's list filled again by a new verification while the print or
// its preview is open: the pages stay those of the list printed.
TEST_F(RelPendenciasTest, ListaRefeitaDepoisDeImpressaNaoMudaAsPaginas)
{
    preenche();
    TabelaMemoria lista = m_quadro.Lista();
    TFoRelPendencias form(lista, m_quadro);
    const int paginas = form.Relatorio().ContaPaginas();
    // The same variable that was handed to the form is overwritten with an empty table of equal
    // columns. A form still reading it would now count one page, as an empty list does, instead of
    // the two counted before.
    lista = TabelaMemoria(lista.colunas());
    EXPECT_EQ(form.Relatorio().ContaPaginas(), paginas);
}

// Names as long as their fields and the longest verification message: each
// stays in its column, apart from its neighbours and inside the page. A row
// prints only its first 120 characters (an error's, 193), as the list's
// layout has it.
TEST_F(RelPendenciasTest, TextosLongosSemTextoSobreOutro)
{
    const QString empresa = TextoDePalavras(QStringLiteral("EMPRESA"), 150);
    const QString fundo = TextoDePalavras(QStringLiteral("FUNDO"), 150);
    const QString beneficiaria =
        QStringLiteral("123.456.789-09 - ") + TextoDePalavras(QStringLiteral("ANA"), 150);
    m_quadro.AdicionaTituloDeclaracao(NiFormatado, empresa, QStringLiteral("2015"));
    m_quadro.AdicionaTituloFundo(QStringLiteral("99.887.766/0001-00"), fundo);
    m_quadro.AdicionaLinha(QStringLiteral("10Beneficiários"));
    TErros lista;
    // The same long message goes in as an error and, below, as a warning, because the two kinds
    // are cut at different lengths.
    lista.Adiciona(new TErro(TErro::CreateOrigem(178, QString(), TErro::Erro, TErro::BotoesOk, 0,
                                                 QStringLiteral("1"), QStringLiteral("2"), 22)));
    lista.Adiciona(new TErro(TErro::CreateOrigem(178, QString(), TErro::Aviso, TErro::BotoesOk, 0,
                                                 QStringLiteral("1"), QStringLiteral("2"), 11)));
    m_quadro.TransfereErros(lista);
    m_quadro.AdicionaSubtituloRra(beneficiaria);

    TFoRelPendencias form(m_quadro.Lista(), m_quadro);
    TArmazemPaginas armazem;
    // The check also fills armazem with the pages, so it has to run before their text is read
    // further down.
    const QStringList problemas = ProblemasDasPaginas(form, armazem);
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(u'\n').toStdString();
    // A wrapped text's lines, joined again at the blanks they broke at.
    const QString corrido = TextosDasPaginas(armazem).join(u' ');
    // Comparing 90 characters stays below the 120 that a row prints, so the cut of the row cannot
    // make a complete name look lost.
    for (const QString &texto : {empresa, fundo, beneficiaria})
        EXPECT_TRUE(corrido.contains(texto.left(90))) << texto.toStdString() << "\n" << corrido.toStdString();
    // The expected piece stops in the middle of a word, because the row is cut at its length limit
    // and not at a blank.
    EXPECT_TRUE(corrido.contains(QStringLiteral("a título de dependentes. Confir"))) << corrido.toStdString();
}
