/*
 * Checks the import report by printing it to PDF, or laying it out in memory, and searching the
 * text of its pages. A test writes a log of findings, fills a TResumoImportacao with counters and
 * passes both on with a reason number; the report joins log lines, counters, reasons and the
 * declarant's footer. The fixture fixes the clock, points the PDF folder of the configuration to a
 * temporary one and queues the answers to message windows, so these three must be in place before
 * anything is printed.
 */
#include "import_wizards/RelatorioImportacao.h"

#include "domain/mensagens/ExibidorMensagens.h"
#include "layouts/AnaliseTeste.h"

#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/ambiente/Relogio.h"
#include "shell/impressao/FoPreview.h"
#include "shell/impressao/Impressora.h"
#include "shell/impressao/LeituraPdf.h"
#include "shell/impressao/RelatorioTeste.h"
#include "shell/impressao/SobreposicaoTeste.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "support/PastaPrograma.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
const QString Nome = QStringLiteral("EMPRESA LTDA");

class RelatorioImportacao : public TesteComPasta
{
protected:
    void SetUp() override
    {
        // The tests find the report as a PDF in m_pdfs, which a real default printer would not
        // leave there. Skipping here keeps the test body from running, but TearDown still runs, so
        // it must cope with a clock that was never fixed.
        if (ImpressoraPadrao() != NomeImpressoraPdf)
            GTEST_SKIP() << "this system has a printer";
        // The footer carries the current date; with the clock fixed it can be compared with
        // 01/03/2016.
        Relogio::fixa(QDateTime(QDate(2016, 3, 1), QTime(14, 5, 9)));
        TArquivoIni(PastaPrograma::arquivoConfiguracao())
            .GravaString(QStringLiteral("Impressao"), QStringLiteral("PastaPdf"), m_pdfs.path());
        m_log = QDir(m_programa.caminho()).filePath(QStringLiteral("dec.log"));
    }
    void TearDown() override
    {
        // The clock and the queued answers belong to the process, not to the fixture. A null
        // QDateTime replaces the fixed instant so that later tests do not inherit it.
        Relogio::fixa(QDateTime());
        TFormMessageZelm::LimpaRespostas();
    }

    // Writes the log in Latin-1 with CRLF line ends and replaces any earlier content. The ASSERT
    // leaves only this helper, so after a failed open the calling test goes on with no new log.
    void escreveLog(const QStringList &linhas) const
    {
        QFile arquivo(m_log);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        for (const QString &linha : linhas)
            arquivo.write(linha.toLatin1() + "\r\n");
    }
    // Prints straight to a PDF and answers its pages' text; none when
    // nothing was printed.
    QStringList imprime(const QString &ni, TMotivoInterrupcao motivo, const TResumoImportacao &resumo,
                        bool rra = false)
    {
        // The answer must be queued before printing, because the message window comes up inside
        // the call below and would otherwise wait for a user.
        TFormMessageZelm::RespondeProximas({RespostaMensagem::Nao});
        ImprimeRelatorioImportacao(false, m_log, ni, rra, motivo, resumo, Nome);
        const QStringList pdfs = QDir(m_pdfs.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        if (pdfs.isEmpty())
            return {};
        const QString arquivo = QDir(m_pdfs.path()).filePath(pdfs.first());
        QStringList paginas = PaginasPdf(arquivo);
        // The file is removed once read, so a second call in the same test starts from an empty
        // folder and cannot take an old report for its own.
        QFile::remove(arquivo);
        return paginas;
    }

    QTemporaryDir m_pdfs;
    QString m_log;
};

// Collapses the runs of blanks pdftotext lays out.
QString Simples(const QString &texto)
{
    return texto.simplified();
}
} // namespace

TEST_F(RelatorioImportacao, ResumoLinhasDoLogERodapeDaEmpresa)
{
    // Three kinds of line: a header finding with XXXXX as field and value, a record finding whose
    // message has a colon of its own, and a line without the shape of a finding, which must not
    // reach the page.
    escreveLog(
        {QStringLiteral("Linha: 01  Registro: ZELM    Campo: XXXXX Valor: XXXXX      Aviso: Cabeçalho "
                        "de outro ano."),
         QStringLiteral("Linha: 12  Registro: BPFDEC  Campo: 3  Valor: 123      Erro: Mensagem: com dois "
                        "pontos."),
         QStringLiteral("linha que não é um achado")});
    // Reason 0 gives no reason to print, so it is these counters that bring the report out.
    TResumoImportacao resumo;
    resumo.Avisos = 1;
    resumo.Erros = 1;
    resumo.RegistrosRejeitados = 3;
    resumo.BeneficiariosAdicionados = 7;
    resumo.Operadoras = 4;
    const QStringList paginas = imprime(QStringLiteral("11222333000181"), 0, resumo);
    ASSERT_EQ(paginas.size(), 1);
    const QString texto = Simples(paginas[0]);
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de importação"))) << texto;
    EXPECT_TRUE(texto.contains(QStringLiteral("Arquivo: ") + m_log)) << texto;
    EXPECT_TRUE(texto.contains(QStringLiteral("Quantidade de erro(s): 1"))) << texto;
    EXPECT_TRUE(texto.contains(QStringLiteral("Registro(s) rejeitado(s) : 3"))) << texto;
    EXPECT_TRUE(texto.contains(QStringLiteral("Beneficiário(s) adicionado(s): 7"))) << texto;
    EXPECT_TRUE(texto.contains(QStringLiteral("Operadoras de plano de saúde empresarial: 4"))) << texto;
    EXPECT_TRUE(texto.contains(QStringLiteral("Linha Registro Ordem Conteúdo Tipo Mensagem"))) << texto;
    // The header record reads "Zelm"; a message keeps its own colons.
    EXPECT_TRUE(texto.contains(QStringLiteral("1 Zelm Aviso Cabeçalho de outro ano."))) << texto;
    EXPECT_TRUE(texto.contains(QStringLiteral("12 BPFDEC 3 123 Erro Mensagem: com dois pontos."))) << texto;
    EXPECT_FALSE(texto.contains(QStringLiteral("não é um achado"))) << texto;
    // The length of the number chooses the footer: these 14 digits give CNPJ and "Nome
    // empresarial", while the 11 digits used in the next test give CPF and "Nome".
    EXPECT_TRUE(texto.contains(QStringLiteral("CNPJ: 11.222.333/0001-81 Nome empresarial:EMPRESA LTDA")))
        << texto;
    EXPECT_TRUE(texto.contains(QStringLiteral("Versão 1.0"))) << texto;
    EXPECT_TRUE(texto.contains(QStringLiteral("01/03/2016"))) << texto;
}

TEST_F(RelatorioImportacao, MotivosENotaDoRra)
{
    // The clause starts in lower case because it is joined to another sentence, as in reasons 4
    // and 5. The search minds case, so the sentence of reason 3, which opens with a capital
    // "Para", is expected not to match.
    const QString planoSaude =
        QStringLiteral("para esse declarante já consta na base informações de pagamentos "
                       "à plano de saúde.");
    const QString rra =
        QStringLiteral("Os registros de Rendimentos Recibos Acumuladamente - RRA, já existente na "
                       "base foram duplicados. Verifique seus dados.");
    // Reasons 4 and 5 are reasons 1 and 2 with the health-plan clause added. The RRA note is asked
    // for in every row but is dropped for 1 and 4, the two where the user cancelled. Reason 0 has
    // no opening text to compare, hence the null pointer.
    const struct
    {
        TMotivoInterrupcao motivo;
        const char *inicio;
        bool plano;
        bool notaRra;
    } casos[] = {{0, nullptr, false, true},
                 {1, "A importação foi cancelada pelo usuário.", false, false},
                 {2, "A importação foi interrompida, pois atingiu 5.000 erros.", false, true},
                 {3, "Para esse declarante já consta na base informações", false, true},
                 {4, "A importação foi cancelada pelo usuário e ", true, false},
                 {5, "A importação foi interrompida pois atingiu 5.000 erros e ", true, true}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(int(caso.motivo));
        const QString motivos = TFoRelatoErrosImp2010::Motivos(caso.motivo, true).join(QLatin1Char(' '));
        if (caso.inicio != nullptr) {
            EXPECT_TRUE(motivos.startsWith(QString::fromUtf8(caso.inicio))) << motivos.toStdString();
        }
        EXPECT_EQ(motivos.contains(planoSaude), caso.plano) << motivos.toStdString();
        EXPECT_EQ(motivos.contains(rra), caso.notaRra) << motivos.toStdString();
    }
    // On the page, with a person's footer.
    escreveLog(
        {QStringLiteral("Linha: 05  Registro: RESPO   Campo: 1 Valor:  Linha 2      Erro: Este registro "
                        "deve ser único.")});
    // The summary is empty here, which shows that a reason alone is enough for the report to
    // print.
    const QString texto =
        Simples(imprime(QStringLiteral("22233344405"), 2, TResumoImportacao{}, true).join(QLatin1Char(' ')));
    EXPECT_TRUE(texto.contains(QStringLiteral("A importação foi interrompida, pois atingiu 5.000 erros.")))
        << texto;
    EXPECT_TRUE(texto.contains(QStringLiteral("Os registros de Rendimentos Recibos Acumuladamente")))
        << texto;
    EXPECT_TRUE(texto.contains(QStringLiteral("CPF: 222.333.444-05 Nome:EMPRESA LTDA"))) << texto;
}

TEST_F(RelatorioImportacao, NadaImpressoSemMotivoNemContador)
{
    escreveLog(
        {QStringLiteral("Linha: 05  Registro: RTRT    Campo: 9 Valor: 77     Aviso: Não é permitido.")});
    // These four counters are not zero, and the log has a finding, yet with reason 0 they do not
    // bring out a report.
    TResumoImportacao soExterior;
    soExterior.Remessas = 3;
    soExterior.RraDeclarante = 1;
    soExterior.ProcessosFederal = 2;
    soExterior.Operadoras = 1;
    EXPECT_TRUE(imprime(QStringLiteral("11222333000181"), 0, soExterior).isEmpty());
    // A missing log prints nothing either.
    QFile::remove(m_log);
    // Both the reason and the error counter would call for a report here, so the missing log is
    // what stops it.
    TResumoImportacao comErros;
    comErros.Erros = 2;
    EXPECT_TRUE(imprime(QStringLiteral("11222333000181"), 2, comErros).isEmpty());
}

// A long log previews 500 pages at a time, the next set going on with the
// log's lines and the page numbers.
TEST_F(RelatorioImportacao, LogLongoEmLotesComNumeracaoContinua)
{
    QStringList linhas;
    for (int i = 1; i <= 30000; ++i)
        linhas << QStringLiteral("Linha: %1  Registro: RTRT    Campo: 2 Valor: %1     Erro: Valor inválido.")
                      .arg(i);
    escreveLog(linhas);
    TResumoImportacao resumo;
    resumo.Erros = 30000;
    QStringList segundoLote;
    QStringList status;
    // The script runs while the preview is open, inside ImprimeRelatorioImportacao. An ASSERT that
    // fails in it leaves only the lambda, so the texts are gathered in status and segundoLote and
    // checked again after the call.
    TRoteiroJanela<TFoPreview>::DefineProximo([&](TFoPreview &janela) {
        const auto botao = [&janela](const char *nome) {
            return janela.findChild<QToolButton *>(QString::fromLatin1(nome));
        };
        // Pages are made in the background of the window's loop; the print button becoming enabled
        // is taken as the sign that the set is ready.
        const auto pronta = [&] { return botao("Print")->isEnabled(); };
        ASSERT_TRUE(EsperaAte(pronta));
        status << janela.findChild<QLabel *>(QStringLiteral("PainelPagina"))->text();
        ASSERT_TRUE(botao("ProximasPaginas")->isEnabled());
        QTest::mouseClick(botao("ProximasPaginas"), Qt::LeftButton);
        ASSERT_TRUE(EsperaAte(pronta));
        status << janela.findChild<QLabel *>(QStringLiteral("PainelPagina"))->text();
        // No third set follows, so the button for more pages must now be off.
        EXPECT_FALSE(botao("ProximasPaginas")->isEnabled());
        const QString arquivo = m_pdfs.filePath(QStringLiteral("lote2.pdf"));
        // Stands in for the print dialog and sends the set on show to a PDF of a known name. The
        // path is captured by value, so the reply keeps its own copy; returning true accepts the
        // dialog.
        TFoPreview::RespondeDialogoImpressao([=](QPrinter &impressora) {
            impressora.setOutputFormat(QPrinter::PdfFormat);
            impressora.setOutputFileName(arquivo);
            impressora.setPrintRange(QPrinter::AllPages);
            return true;
        });
        TFormMessageZelm::RespondeProximas({RespostaMensagem::Nao});
        QTest::mouseClick(botao("Print"), Qt::LeftButton);
        segundoLote = PaginasPdf(arquivo);
        QTest::mouseClick(botao("ToolButton2"), Qt::LeftButton);
    });
    ImprimeRelatorioImportacao(true, m_log, QStringLiteral("11222333000181"), false, 0, resumo, Nome);
    // Both are cleared before the assertions below, since a failed ASSERT returns from the test
    // and would leave the reply and the script to the next one.
    TFoPreview::RespondeDialogoImpressao(nullptr);
    TRoteiroJanela<TFoPreview>::Limpa();
    ASSERT_EQ(status.size(), 2);
    EXPECT_EQ(status[0], QStringLiteral("Página 1/500"));
    ASSERT_FALSE(segundoLote.isEmpty());
    // The look-ahead refuses a further digit, so that a page such as 5010 is not taken for page
    // 501.
    EXPECT_TRUE(segundoLote.first().contains(QRegularExpression(QStringLiteral("Página 501(?!\\d)"))));
    EXPECT_TRUE(segundoLote.last().contains(QStringLiteral("30000")));
    // No line twice, none missing: the first of the second set follows the
    // last of the first.
    const QRegularExpression linha(QStringLiteral("^\\s*(\\d+)\\s+RTRT"),
                                   QRegularExpression::MultilineOption);
    const auto primeira = linha.match(segundoLote.first());
    ASSERT_TRUE(primeira.hasMatch());
    EXPECT_GT(primeira.captured(1).toInt(), 500 * 30);
}

// A log line with a name as long as its field and the longest message, the
// largest counters, every reason and a long declarant name: each text stays
// in its column, apart from its neighbours and inside the page.
TEST_F(RelatorioImportacao, TextosLongosSemTextoSobreOutro)
{
    const QString nome = TextoDePalavras(QStringLiteral("MARIA"), 150, QStringLiteral("PALAVRA"));
    const QString mensagem = QStringLiteral(
        "Esse tipo de rendimento só pode ser utilizado com os seguintes códigos: 0473 - Rendas e Proventos "
        "de Qualquer Natureza ou 9412 - Fretes Internacionais ou 0610 - Transporte Rodoviário Internacional "
        "de Carga.");
    escreveLog({QStringLiteral("Linha: 9999999  Registro: BPFDEC  Campo: 3 Valor: ") + nome +
                QStringLiteral("      Erro: ") + mensagem});
    TResumoImportacao resumo;
    // The pointers let one loop set all seventeen counters to the same seven-digit number, wide
    // enough to run into a neighbour if a column were too narrow. A counter added to the summary
    // has to be listed here to be covered.
    for (uint32_t *contador :
         {&resumo.Avisos, &resumo.Erros, &resumo.RegistrosRejeitados, &resumo.BeneficiariosRejeitados,
          &resumo.BeneficiariosConsolidados, &resumo.BeneficiariosSubstituidos,
          &resumo.BeneficiariosAdicionados, &resumo.Remessas, &resumo.RraProcesso, &resumo.RraDeclarante,
          &resumo.ProcessosEstadual, &resumo.ProcessosFederal, &resumo.ProcessosTrabalho, &resumo.Fundos,
          &resumo.TitularesRejeitados, &resumo.TitularesAdicionados, &resumo.Operadoras})
        *contador = 9999999;
    // Reason 5 with the RRA flag set gives the interruption, the health-plan clause and the note
    // together. The form is laid out into armazem, with no printer or PDF between.
    TFoRelatoErrosImp2010 form(m_log, QStringLiteral("11222333000181"), true, 5, resumo, nome);
    TArmazemPaginas armazem;
    const QStringList problemas = ProblemasDasPaginas(form, armazem);
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(u'\n').toStdString();
    // The pieces are joined with single blanks, so a text broken over several lines is still found
    // whole, provided that it was broken at its blanks and nothing was cut.
    const QString corrido = TextosDasPaginas(armazem).join(u' ');
    for (const QString &texto : {nome, mensagem, QStringLiteral("9999999")})
        EXPECT_TRUE(corrido.contains(texto)) << texto.toStdString() << "\n" << corrido.toStdString();
}
