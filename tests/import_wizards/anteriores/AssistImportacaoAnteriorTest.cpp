/*
 * Drives the import wizard for older fixed-width files through its pages with mouse and keyboard,
 * then checks the page reached, the fields, the messages and what is left on disk. Linha builds
 * the records, texto and compactado write them as a plain or packed file, and aoArquivo opens a
 * new wizard and leaves the file page with it. The tests assert the page again after aoArquivo,
 * because a fatal failure in a helper ends only the helper. Message answers and the flag for an
 * unavailable catalogue are shared by the process and must be put back.
 */
#include "domain/ambiente/EstadoProcesso.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erro.h"
#include "import_wizards/AberturaArquivo.h"
#include "import_wizards/AssistImportacao2010.h"
#include "import_wizards/InstalaImportacao.h"
#include "import_wizards/ZelmGridAmostraImp.h"
#include "import_wizards/anteriores/AssistImportacao.h"
#include "import_wizards/anteriores/ZelmGridImpDecl.h"
#include "layouts/AnaliseTeste.h"
#include "layouts/ArquivoDeclaracao.h"
#include "shell/CatalogoTeste.h"
#include "shell/controles/ZelmButton.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/principal/FoPrincipalServicos.h"
#include "store/ColecoesZelm.h"
#include "store/arquivo/ArquivoCompactadoZip.h"
#include "support/ConteudoBanco.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include <sys/stat.h>

namespace {
// A fixed-width line with each text at its 1-based position, blanks between.
QString Linha(std::initializer_list<std::pair<int, QString>> campos)
{
    QString linha;
    for (const auto &[posicao, texto] : campos) {
        // The line grows only when a field passes its end, so fields may come in any order and a
        // later one overwrites an earlier one it overlaps. For position 9 and a text of one
        // character, a line of 8 is padded to 9 and the character at index 8 is replaced.
        if (linha.size() < posicao - 1 + texto.size())
            linha = linha.leftJustified(posicao - 1 + texto.size(), QLatin1Char(' '));
        linha.replace(posicao - 1, texto.size(), texto);
    }
    return linha;
}

const QString Cnpj = QStringLiteral("11222333000181");

// Position 9 tells the header, 1, from a record, 2. A situacao of "1" at position 33 is read as an
// ordinary declaration and "2" as a special situation. Positions not given, such as 36, 41 and 42,
// stay blank.
QString Cabecalho(const QString &situacao = QStringLiteral("1"))
{
    return Linha({{1, QStringLiteral("00000001")},
                  {9, QStringLiteral("1")},
                  {10, Cnpj},
                  {24, QStringLiteral("ZELM")},
                  {28, QStringLiteral("2008")},
                  {33, situacao},
                  {34, QStringLiteral("2")},
                  {35, QStringLiteral("0")},
                  {37, QStringLiteral("2008")},
                  {43, QStringLiteral("EMPRESA ANTIGA LTDA")}});
}

// The amount takes the 15 positions from 103 to 117 and its last two digits are cents:
// 000000000012345 is shown in the sample as 123,45.
QString Registro(int sequencia)
{
    return Linha({{1, QStringLiteral("%1").arg(sequencia, 8, 10, QLatin1Char('0'))},
                  {9, QStringLiteral("2")},
                  {10, Cnpj},
                  {24, QStringLiteral("0561")},
                  {28, QStringLiteral("1")},
                  {32, QStringLiteral("22233344405")},
                  {43, QStringLiteral("MARIA")},
                  {103, QStringLiteral("000000000012345")}});
}

// The header and thirty records.
QStringList ArquivoAntigo(const QString &situacao = QStringLiteral("1"))
{
    QStringList linhas{Cabecalho(situacao)};
    // Numbering starts at 2 because the header is record 00000001. The 31 lines are more than the
    // sample shows, so its limit can be tested.
    for (int i = 2; i <= 31; ++i)
        linhas << Registro(i);
    return linhas;
}

class AssistImportacaoAnterior : public TesteAnaliseEm<TesteCatalogo>
{
protected:
    // The store's collections have to be installed before a wizard is built over the catalogue.
    AssistImportacaoAnterior() { InstalaColecoesZelm(); }
    ~AssistImportacaoAnterior() override
    {
        // The wizard holds the catalogue of the base fixture, so it is destroyed while that still
        // exists. Answers nobody used are dropped so that they do not reply to another test's
        // message.
        m_assistente.reset();
        TFormMessageZelm::LimpaRespostas();
    }

    // The wizard is shown without a modal loop, so the test keeps control between clicks. Calling
    // this again destroys the previous wizard, and references taken from it are then no longer
    // valid. The texto given here names the error copy looked up for the summary page.
    TFoAssistImportacao &abre(const QString &texto = QString())
    {
        m_assistente = std::make_unique<TFoAssistImportacao>(nullptr, catalogo(), texto);
        m_assistente->show();
        return *m_assistente;
    }
    TFoAssistImportacao &assistente() { return *m_assistente; }
    // Latin-1 writes one byte for each character, which keeps the fixed positions right even in a
    // line with accents. Each line ends in CRLF, the last one too.
    QString texto(const QStringList &linhas, const QString &nome = QStringLiteral("antiga.txt"))
    {
        return escreveArquivo(nome,
                              (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
    // Packs the same lines membros times under different names. One member is what the wizard
    // accepts; two make an archive that it refuses. The ending of nome matters, as the wizard goes
    // by it. EXPECT is used because a failed ASSERT cannot return from a function that gives a
    // value.
    QString compactado(const QStringList &linhas, const QString &nome, int membros = 1)
    {
        TArquivoCompactadoZip zip;
        for (int i = 0; i < membros; ++i)
            EXPECT_TRUE(zip.AdicionaArquivo(texto(linhas, QStringLiteral("membro%1.txt").arg(i))));
        const QString caminho = QDir(m_programa.caminho()).filePath(nome);
        EXPECT_EQ(zip.Comprimir(caminho, {}), ResultadoCompressao::Sucesso);
        return caminho;
    }
    // The name must be that of a button in the wizard: for another one findChild gives null, and
    // the callers use the result without a test.
    QAbstractButton *botao(const char *nome) const
    {
        return m_assistente->findChild<QAbstractButton *>(QString::fromLatin1(nome));
    }
    void clica(const char *nome) { QTest::mouseClick(botao(nome), Qt::LeftButton); }
    TZelmButton *fechar() const { return qobject_cast<TZelmButton *>(botao("btnFinish")); }
    bool habilitado(const char *nome) const { return botao(nome)->isEnabled(); }
    // From page 1 through page 2 with the file.
    void aoArquivo(const QString &caminho)
    {
        abre();
        clica("btnNext");
        ASSERT_EQ(assistente().PaginaAtual(), TFoAssistImportacao::PaginaArquivo);
        QTest::keyClicks(assistente().EdArquivo, caminho);
        // The page reached by this click is not checked here, because it depends on the file: the
        // declarant page, the error page, or no move at all.
        clica("btnNext");
    }
    // The year chosen as a user does: the list's arrow keys.
    void escolheAno(const QString &ano)
    {
        QComboBox *anos = assistente().CbAnoRet;
        anos->setFocus();
        // The year has to be in the list. For one that is not, findText gives -1, which the arrow
        // keys can never reach, and the loop would not end. With 2011 at index 0 and 2010 at index
        // 1, going from the first to the second takes one Down.
        const int alvo = anos->findText(ano);
        while (anos->currentIndex() != alvo)
            QTest::keyClick(anos, anos->currentIndex() < alvo ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(anos->currentText(), ano);
    }
    // The column comes first, then the row. Row 0 holds the headings, so the file's data starts at
    // row 1.
    QString celula(int coluna, int linha) const
    {
        return m_assistente->grdImpDecl->ObtemTextoCelula(coluna, linha);
    }

private:
    std::unique_ptr<TFoAssistImportacao> m_assistente;
};
} // namespace

TEST_F(AssistImportacaoAnterior, ArquivoTextoAteOResumo)
{
    aoArquivo(texto(ArquivoAntigo()));
    ASSERT_EQ(assistente().PaginaAtual(), TFoAssistImportacao::PaginaDeclarante)
        << mensagensMostradas().join(u'\n');
    EXPECT_FALSE(assistente().Compactado());
    EXPECT_EQ(assistente().LAlteracaoDados->text(), TFoAssistImportacao::TextoNova);
    EXPECT_EQ(assistente().DENome->text(), QStringLiteral("EMPRESA ANTIGA LTDA"));
    EXPECT_EQ(assistente().CbAnoRet->count(), 2);
    EXPECT_EQ(assistente().CbAnoRet->itemText(0), QStringLiteral("2011"));
    EXPECT_EQ(assistente().Declaracao().GetAnoArquivoImportado(), QStringLiteral("2008"));
    EXPECT_EQ(assistente().Declaracao().GetAnoOrigem(), QStringLiteral("2008"));
    EXPECT_FALSE(assistente().Declaracao().GetSituacaoEspecial());
    // No year picked yet: message 45, and page 4 stays.
    clica("btnNext");
    EXPECT_EQ(mensagensMostradas().last(), TErro::TextoMensagem(45));
    EXPECT_EQ(assistente().PaginaAtual(), TFoAssistImportacao::PaginaDeclarante);

    escolheAno(QStringLiteral("2010"));
    EXPECT_EQ(assistente().Declaracao().GetAnoCalendario(), QStringLiteral("2010"));
    EXPECT_EQ(assistente().LAlteracaoDados->text(), TFoAssistImportacao::TextoNovaAno);
    EXPECT_GE(assistente().CbTipoDeclar->currentIndex(), 0);
    clica("btnNext");
    ASSERT_EQ(assistente().PaginaAtual(), TFoAssistImportacao::PaginaAmostra)
        << mensagensMostradas().join(u'\n');
    // The header and 18 records make the 19 lines sampled; the rows after
    // them are empty.
    EXPECT_EQ(celula(0, 1), QStringLiteral("00000002"));
    EXPECT_EQ(celula(5, 1), QStringLiteral("22233344405"));
    // Fifteen digits with two decimals implied: 12345 at the end of the field becomes 123,45.
    EXPECT_EQ(celula(7, 1), QStringLiteral("123,45"));
    // Row r shows record r + 1, since the header takes number 1 and is not itself a row.
    EXPECT_EQ(celula(0, 18), QStringLiteral("00000019"));
    EXPECT_TRUE(celula(0, 19).isEmpty());
    EXPECT_EQ(celula(7, 0), QStringLiteral("Pos. 103 a 117"));
    EXPECT_EQ(celula(8, 0), QStringLiteral("118 a 132"));
    // From column 7 on the amounts are 15 positions wide, so column 45 starts at 103 + 38 * 15 =
    // 673. Column 46 is left with position 688 alone, which puts column 47 at 689.
    EXPECT_EQ(celula(45, 0), QStringLiteral("673 a 687"));
    EXPECT_EQ(celula(47, 0), QStringLiteral("689"));

    // Avançar runs the import at once: this edition's importer counts nothing.
    clica("btnNext");
    ASSERT_EQ(assistente().PaginaAtual(), TFoAssistImportacao::PaginaResumo);
    EXPECT_EQ(assistente().LbTotBenefAdic->text(), QStringLiteral("0"));
    EXPECT_EQ(assistente().LbAvisos->text(), QStringLiteral("0"));
    // The option to show the report depends on an error copy, and this wizard was opened without
    // the name of one.
    EXPECT_FALSE(assistente().CheckMostrRel->isVisible());
    EXPECT_FALSE(habilitado("btnCancel"));
    EXPECT_FALSE(habilitado("btnNext"));
    // On the last page the button changes from "C&oncluir" to "&Fechar" and gains a picture; it is
    // the one way on, as Next and Cancel are off.
    EXPECT_EQ(botao("btnFinish")->text(), QStringLiteral("&Fechar"));
    EXPECT_FALSE(fechar()->Glyph().isNull());
    clica("btnFinish");
    EXPECT_EQ(assistente().result(), QDialog::Accepted);
    // Nothing reached the catalogue.
    catalogo().Atualiza();
    EXPECT_EQ(LinhasArquivo(PastaPrograma::catalogo(), QStringLiteral("SELECT COUNT(*) FROM ZELMS"))
                  .value(0)
                  .value(0)
                  .toInt(),
              0);
}

// Page 4 tells the name first, then the year, then the nature.
// A path that gives nothing to read says why under it, in the words of the
// declaration-file wizard; Avançar keeps its state and leads nowhere.
TEST_F(AssistImportacaoAnterior, CaminhoSemLeituraDizPorQueSobOCaminho)
{
    abre();
    clica("btnNext");
    const QString valido = texto(ArquivoAntigo());
    const QString vazio = escreveArquivo(QStringLiteral("vazio.txt"), {});
    const QString fila = QDir(QFileInfo(valido).absolutePath()).filePath(QStringLiteral("fila"));
    // Opening a FIFO for reading blocks until someone writes to it, and nobody does here. The
    // wizard has to tell from the file's type that it is no regular file, or the test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    // pergunta says whether btnNext brings up a message. Only the path that does not exist does
    // so; for the others the text under the path is all the user gets. /dev/zero would never come
    // to an end if it were read.
    const struct
    {
        QString caminho;
        QString motivo;
        bool pergunta;
    } casos[] = {
        {valido + QStringLiteral("x"), AberturaArquivo::TextoInexistente, true},
        {QDir::tempPath(), AberturaArquivo::TextoNaoEhArquivo, false},
        {QStringLiteral("/dev/zero"), AberturaArquivo::TextoNaoEhArquivo, false},
        {fila, AberturaArquivo::TextoNaoEhArquivo, false},
        {vazio, AberturaArquivo::TextoVazio, false},
    };
    QLineEdit *edicao = assistente().EdArquivo;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caminho.toStdString());
        // Select all makes the typing replace the old path. A valid path goes in first, so each
        // case starts with the reason hidden and cannot pass on the text left by the case before.
        QTest::keyClick(edicao, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edicao, valido);
        EXPECT_FALSE(assistente().lbMotivoArquivo->isVisible());
        QTest::keyClick(edicao, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edicao, caso.caminho);
        EXPECT_TRUE(assistente().lbMotivoArquivo->isVisible());
        EXPECT_EQ(assistente().lbMotivoArquivo->text(), caso.motivo);
        EXPECT_TRUE(habilitado("btnNext"));
        // The list of answered messages is emptied first, so that the size checked below counts
        // this click alone. The answer is queued even where no question is expected; the next
        // round or the end of the test clears it.
        TFormMessageZelm::LimpaRespostas();
        TFormMessageZelm::RespondeProximas({RespostaMensagem::Nao});
        clica("btnNext");
        EXPECT_EQ(assistente().PaginaAtual(), TFoAssistImportacao::PaginaArquivo);
        EXPECT_EQ(TFormMessageZelm::MensagensRespondidas().size(), caso.pergunta ? 1 : 0);
    }
    // A text the page refuses has no reason under it.
    QTest::keyClick(edicao, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edicao, Qt::Key_Delete);
    EXPECT_FALSE(assistente().lbMotivoArquivo->isVisible());
    TFormMessageZelm::LimpaRespostas();
}

// After browsing, Enter goes on: the file dialog is driven with the mouse.
TEST_F(AssistImportacaoAnterior, ProcurarDeixaOEnterParaAvancar)
{
    const QString caminho = texto(ArquivoAntigo());
    abre();
    clica("btnNext");
    // Clicking the browse button does not return while the file dialog is open. The timer must
    // therefore be set beforehand, and it fires inside the dialog's own loop, where
    // activeModalWidget finds it.
    QTimer::singleShot(0, [&caminho] {
        auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        QTest::keyClicks(dialogo->findChild<QLineEdit *>(QStringLiteral("Edit1")), caminho);
        QTest::mouseClick(dialogo->findChild<QAbstractButton *>(QStringLiteral("SpeedButton2")),
                          Qt::LeftButton);
    });
    clica("BitBtn1");
    ASSERT_EQ(assistente().EdArquivo->text(), caminho);
    // Were the browse button still in the focus, Enter would open the
    // dialog again: it is closed so the test ends either way.
    QTimer::singleShot(0, [] {
        if (auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialogo->reject();
    });
    // The key goes to whichever widget really has the focus after browsing. Sending it to a fixed
    // widget would pass even with the focus left on the browse button.
    QWidget *foco = assistente().focusWidget();
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, Qt::Key_Return);
    // When no dialog opened, the timer above is still pending; it is run here, while there is
    // nothing for it to close.
    QCoreApplication::processEvents();
    EXPECT_EQ(assistente().PaginaAtual(), TFoAssistImportacao::PaginaDeclarante)
        << mensagensMostradas().join(u'\n').toStdString();
}

TEST_F(AssistImportacaoAnterior, Pagina4VerificaNomeAnoENaturezaNessaOrdem)
{
    aoArquivo(texto(ArquivoAntigo()));
    ASSERT_EQ(assistente().PaginaAtual(), TFoAssistImportacao::PaginaDeclarante);
    // A file whose nature matches no item of the list leaves none selected.
    assistente().CbTipoDeclar->setCurrentIndex(-1);
    // At the click that follows, name, year and nature are all missing, yet only the name is told.
    // Each later step fills in one of them and so brings out the next message.
    QTest::mouseDClick(assistente().DENome, Qt::LeftButton);
    QTest::keyClick(assistente().DENome, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(assistente().DENome, Qt::Key_Delete);
    clica("btnNext");
    EXPECT_EQ(mensagensMostradas().last(), TErro::FormataMensagem(49, QString()));

    QTest::keyClicks(assistente().DENome, QStringLiteral("EMPRESA NOVA LTDA"));
    clica("btnNext");
    EXPECT_EQ(mensagensMostradas().last(), TErro::TextoMensagem(45));

    escolheAno(QStringLiteral("2010"));
    // The nature is emptied again after the year is chosen, so that it is the only thing missing
    // at the click.
    assistente().CbTipoDeclar->setCurrentIndex(-1);
    clica("btnNext");
    EXPECT_EQ(mensagensMostradas().last(), TErro::TextoMensagem(27));
    EXPECT_EQ(assistente().PaginaAtual(), TFoAssistImportacao::PaginaDeclarante);
}

TEST_F(AssistImportacaoAnterior, SituacaoEspecialECabecalhoNaSegundaLinha)
{
    // A first line of the older packed formats: the header is the next one,
    // and the sample's year comes from the first.
    QStringList linhas = ArquivoAntigo(QStringLiteral("2"));
    // Padding to 36 puts 2006 at positions 37 to 40, the same place where the real header has its
    // 2008.
    linhas.prepend(QStringLiteral("ZELM").leftJustified(36, QLatin1Char(' ')) + QStringLiteral("2006"));
    aoArquivo(texto(linhas));
    ASSERT_EQ(assistente().PaginaAtual(), TFoAssistImportacao::PaginaDeclarante)
        << mensagensMostradas().join(u'\n');
    EXPECT_TRUE(assistente().Declaracao().GetSituacaoEspecial());
    EXPECT_TRUE(assistente().Declaracao().GetSituacaoEspecialSalva());
    EXPECT_EQ(assistente().DENome->text(), QStringLiteral("EMPRESA ANTIGA LTDA"));
}

TEST_F(AssistImportacaoAnterior, CabecalhoForaDoLeiauteNaoSaiDaPagina4)
{
    QStringList linhas = ArquivoAntigo();
    // Index 23 is position 24, where the header has its ZELM mark. The length stays the same, so
    // every other field is still in its place and only the mark is wrong.
    linhas[0].replace(23, 4, QStringLiteral("XXXX"));
    aoArquivo(texto(linhas));
    ASSERT_EQ(assistente().PaginaAtual(), TFoAssistImportacao::PaginaDeclarante);
    EXPECT_EQ(mensagensMostradas().last(), TErro::TextoMensagem(298));
    // The declarant page is shown, but as a dead end: neither Next nor Finish can carry the unread
    // header into an import.
    EXPECT_FALSE(habilitado("btnNext"));
    EXPECT_FALSE(habilitado("btnFinish"));
    EXPECT_FALSE(assistente().RBNatSim->isEnabled());
    // Voltar leads back to the choice of file.
    clica("btnPrior");
    EXPECT_EQ(assistente().PaginaAtual(), TFoAssistImportacao::PaginaArquivo);
}

TEST_F(AssistImportacaoAnterior, DeclaracaoExistenteNoAnoEscolhido)
{
    // The catalogue holds the number without its two check digits: 112223330001 for the file's
    // 11222333000181. The wizard has to match the two, and only for the year 2010.
    insere({{"2", "112223330001", "EMPRESA GRAVADA SA", "2010"}});
    aoArquivo(texto(ArquivoAntigo()));
    ASSERT_EQ(assistente().PaginaAtual(), TFoAssistImportacao::PaginaDeclarante);
    escolheAno(QStringLiteral("2010"));
    EXPECT_EQ(assistente().LAlteracaoDados->text(), TFoAssistImportacao::TextoExisteAnoCabecalho);
    // The stored declaration wins over the file: its name replaces that of the header, and the
    // panels for name and nature are locked.
    EXPECT_EQ(assistente().DENome->text(), QStringLiteral("EMPRESA GRAVADA SA"));
    EXPECT_FALSE(assistente().PanelNome->isEnabled());
    EXPECT_FALSE(assistente().PanelNatureza->isEnabled());
    EXPECT_FALSE(assistente().RBAdSim->isEnabled());
    // The other year has none: the header's name again, editable.
    escolheAno(QStringLiteral("2011"));
    EXPECT_EQ(assistente().LAlteracaoDados->text(), TFoAssistImportacao::TextoNovaAno);
    EXPECT_EQ(assistente().DENome->text(), QStringLiteral("EMPRESA ANTIGA LTDA"));
    EXPECT_TRUE(assistente().PanelNome->isEnabled());
}

TEST_F(AssistImportacaoAnterior, ArquivosCompactados)
{
    const struct
    {
        const char *nome;
        // The origin the wizard derives from the file's ending, which is .rfo alone for 2.
        uint8_t origem;
    } casos[] = {{"antiga.DEC", 0}, {"antiga.rfo", 2}, {"antiga.D10", 0}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The unpacked text of the case before is removed, so the checks below cannot be met by an
        // old file.
        QFile::remove(QDir(PastaPrograma::dados()).filePath(QStringLiteral("Declar.txt")));
        aoArquivo(compactado(ArquivoAntigo(), QString::fromLatin1(caso.nome)));
        ASSERT_EQ(assistente().PaginaAtual(), TFoAssistImportacao::PaginaDeclarante)
            << mensagensMostradas().join(u'\n') << assistente().LErro->text();
        EXPECT_TRUE(assistente().Compactado());
        EXPECT_EQ(assistente().TipoOrigem(), caso.origem);
        EXPECT_EQ(assistente().Gauge3->value(), 100);
        // From here on the wizard reads the unpacked copy in the data folder; the path typed by
        // the user is only the archive.
        EXPECT_EQ(assistente().CaminhoArquivo(),
                  QDir(PastaPrograma::dados()).filePath(QStringLiteral("Declar.txt")));
        EXPECT_EQ(assistente().DENome->text(), QStringLiteral("EMPRESA ANTIGA LTDA"));
    }
}

TEST_F(AssistImportacaoAnterior, ArquivoCompactadoHostilVaiAPagina12)
{
    const QString declar = QDir(PastaPrograma::dados()).filePath(QStringLiteral("Declar.txt"));
    // Taken before the wizard touches anything. The same listing after each failure shows that no
    // partly unpacked or temporary file stays behind.
    const QStringList antes = QDir(PastaPrograma::dados()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Two members, then a file that is no archive at all.
    for (const QString &caminho : {compactado(ArquivoAntigo(), QStringLiteral("dois.DEC"), 2),
                                   texto(ArquivoAntigo(), QStringLiteral("falso.RFR"))}) {
        SCOPED_TRACE(caminho);
        aoArquivo(caminho);
        ASSERT_EQ(assistente().PaginaAtual(), TFoAssistImportacao::PaginaErro);
        EXPECT_EQ(assistente().LErro->text(), TFoAssistImportacao::TextoFalhaDescompactacao);
        EXPECT_FALSE(QFileInfo::exists(declar));
        EXPECT_EQ(QDir(PastaPrograma::dados()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antes);
        EXPECT_TRUE(habilitado("btnFinish"));
        EXPECT_TRUE(habilitado("btnCancel"));
        // There is no way back from the error page. Both Finish and Cancel leave it, and Finish
        // still ends the wizard as accepted although nothing was imported.
        EXPECT_FALSE(habilitado("btnPrior"));
        EXPECT_EQ(botao("btnFinish")->text(), QStringLiteral("&Fechar"));
        EXPECT_FALSE(fechar()->Glyph().isNull());
        clica("btnFinish");
        EXPECT_EQ(assistente().result(), QDialog::Accepted);
    }
}

TEST_F(AssistImportacaoAnterior, CancelarDuranteADescompactacao)
{
    QStringList grande = ArquivoAntigo();
    // Adds records 32 to 3999, so that unpacking reports progress before it is over and there is a
    // moment to cancel in.
    for (int i = 32; i < 4000; ++i)
        grande << Registro(i);
    const QString caminho = compactado(grande, QStringLiteral("grande.DEC"));
    abre();
    clica("btnNext");
    QTest::keyClicks(assistente().EdArquivo, caminho);
    // Cancelar clicked at the first step of the progress.
    QObject::connect(assistente().Gauge3, &QProgressBar::valueChanged, &assistente(), [this](int valor) {
        // A value of 0 is the gauge being reset, before any unpacking. The visibility test keeps
        // later progress signals from clicking again once the cancel has closed the wizard.
        if (valor > 0 && assistente().isVisible())
            clica("btnCancel");
    });
    clica("btnNext");
    EXPECT_EQ(assistente().result(), QDialog::Rejected);
    EXPECT_EQ(assistente().ResultadoDescompactacao(), TFoAssistImportacao::DescompactacaoCancelada);
    // Cancelling must also take away the part already unpacked.
    EXPECT_FALSE(QFileInfo::exists(QDir(PastaPrograma::dados()).filePath(QStringLiteral("Declar.txt"))));
}

TEST_F(AssistImportacaoAnterior, CopiaDeErrosDaPagina7)
{
    const QString pasta = QDir(PastaPrograma::dados()).filePath(QStringLiteral("ErroImp"));
    QDir().mkpath(pasta);
    EscreveArquivo(pasta, QStringLiteral("com.txt"), "Linha 3: erro\r\n");
    EscreveArquivo(pasta, QStringLiteral("vazia.txt"), QByteArray());
    // Only a copy that exists and has content turns the report on. An empty one counts as no
    // errors, like an absent one. "../com" must not reach the com.txt in ErroImp, nor is there one
    // in the folder above.
    const struct
    {
        const char *texto;
        bool aviso;
    } casos[] = {{"com", true}, {"vazia", false}, {"ausente", false}, {"../com", false}};
    const QString arquivo = texto(ArquivoAntigo());
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        abre(QString::fromLatin1(caso.texto));
        clica("btnNext");
        QTest::keyClicks(assistente().EdArquivo, arquivo);
        clica("btnNext");
        escolheAno(QStringLiteral("2011"));
        // Counted just before the import, since the earlier pages may have shown messages of their
        // own.
        const qsizetype mensagens = mensagensMostradas().size();
        // Concluir goes through the sample and the import to page 7.
        clica("btnFinish");
        ASSERT_EQ(assistente().PaginaAtual(), TFoAssistImportacao::PaginaResumo)
            << mensagensMostradas().join(u'\n');
        EXPECT_EQ(assistente().CheckMostrRel->isVisible(), caso.aviso);
        EXPECT_EQ(assistente().lblMnsErro->isVisible(), caso.aviso);
        EXPECT_EQ(assistente().MostrarRelatorio(), caso.aviso);
        // A missing copy means no errors: no retry question.
        EXPECT_EQ(mensagensMostradas().size(), mensagens);
    }
}

TEST_F(AssistImportacaoAnterior, ComandoAbreOAssistente)
{
    InstalaImportacao();
    bool visto = false;
    // The command runs the wizard in its own loop and returns only when it closes, so the timer
    // has to look for the window and cancel it from inside. If the wizard is not found, visto
    // stays false.
    QTimer::singleShot(0, [&visto] {
        for (QWidget *janela : QApplication::topLevelWidgets())
            if (auto *assistente = qobject_cast<TFoAssistImportacao *>(janela);
                assistente && assistente->isVisible()) {
                visto = assistente->objectName() == QStringLiteral("FoAssistImportacao") &&
                        assistente->windowTitle() ==
                            QStringLiteral("Assistente de análise/importação de arquivos");
                QTest::mouseClick(assistente->findChild<QAbstractButton *>(QStringLiteral("btnCancel")),
                                  Qt::LeftButton);
            }
    });
    ServicosPrincipal().ExecutaImportacaoAnterior(nullptr, catalogo());
    EXPECT_TRUE(visto);
}

// With the catalogue unavailable neither import wizard opens.
TEST_F(AssistImportacaoAnterior, SemCatalogoNenhumAssistenteAbre)
{
    using Executa = bool (*)(QString &, TColecaoZelm &, bool &, int &);
    // Both functions have the same signature, so one loop can hold the old wizard and the current
    // one to the same rule.
    const Executa assistentes[] = {ExecutaAssistenteImportacaoAnterior, ExecutaAssistenteImportacao};
    EstadoProcesso::BancoIndisponivel = true;
    for (const Executa executa : assistentes) {
        bool visto = false;
        // Should a wizard open against expectation, it is noted and closed, so the test fails
        // instead of waiting for a user.
        QTimer::singleShot(0, [&visto] {
            if (auto *janela = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                visto = true;
                janela->reject();
            }
        });
        QString texto;
        // Starts as true, so the false expected afterwards shows that the call itself has set it.
        bool mostrarRelatorio = true;
        int rejeitados = 0;
        EXPECT_FALSE(executa(texto, catalogo(), mostrarRelatorio, rejeitados));
        // The look for a window runs before `visto` goes out of scope.
        QCoreApplication::processEvents();
        EXPECT_FALSE(visto);
        EXPECT_FALSE(mostrarRelatorio);
    }
    // The flag is process-wide and would keep the wizards of later tests shut. The loop uses
    // EXPECT and not ASSERT, so this line is reached even after a failure.
    EstadoProcesso::BancoIndisponivel = false;
}

TEST_F(AssistImportacaoAnterior, AmostraDasPrimeirasLinhasDoArquivo)
{
    TZelmGridAmostraImp grade;
    // With a single column the grid shows whole lines under one title, 600 wide; the grid built
    // further down keeps its default columns, each with a numbered heading.
    grade.SetColCount(1);
    TArquivo arquivo(
        texto({QStringLiteral("primeira"), QStringLiteral("segunda"), QStringLiteral("terceira")}));
    arquivo.CarregaAmostra(grade);
    EXPECT_EQ(grade.ObtemTextoCelula(0, 0), QStringLiteral("Amostra das 20 primeiras linhas do arquivo"));
    EXPECT_EQ(grade.ObtemTextoCelula(0, 1), QStringLiteral("primeira"));
    EXPECT_EQ(grade.ObtemTextoCelula(0, 3), QStringLiteral("terceira"));
    // The file's three lines fill rows 1 to 3, and rows beyond its end stay empty.
    EXPECT_TRUE(grade.ObtemTextoCelula(0, 4).isEmpty());
    EXPECT_EQ(grade.columnWidth(0), 600);
    TZelmGridAmostraImp completa;
    // Headings count from 1 and columns from 0, hence "Campo 02" at column 1.
    EXPECT_EQ(completa.ObtemTextoCelula(1, 0), QStringLiteral("Campo 02"));
    EXPECT_EQ(completa.ObtemTextoCelula(14, 0), QStringLiteral("Campo 15"));
    EXPECT_EQ(completa.columnWidth(0), 150);
    EXPECT_EQ(completa.columnWidth(1), 80);
}

TEST_F(AssistImportacaoAnterior, FigurasAoLadoDoPrograma)
{
    // The flag in PNG under its .WMF name, the diskette a JPEG; the import
    // icon is missing.
    QImage bandeira(30, 60, QImage::Format_RGB32);
    bandeira.fill(Qt::darkBlue);
    // The content is PNG whatever the name says, so the picture loads only if its format is taken
    // from the data. The two images differ in size, which lets the checks below tell which file
    // each label shows.
    ASSERT_TRUE(bandeira.save(QDir(m_programa.caminho()).filePath(QStringLiteral("RACING.WMF")), "PNG"));
    QImage disquete(40, 40, QImage::Format_RGB32);
    disquete.fill(Qt::gray);
    ASSERT_TRUE(disquete.save(QDir(m_programa.caminho()).filePath(QStringLiteral("disquete.jpg")), "JPG"));
    // The pictures must be on disk by now, as the wizard is checked right after it is built.
    abre();
    EXPECT_EQ(assistente().Image1->pixmap().size(), QSize(30, 60));
    EXPECT_EQ(assistente().Image3->pixmap().size(), QSize(30, 60));
    EXPECT_EQ(assistente().Image2->pixmap().size(), QSize(40, 40));
    EXPECT_TRUE(assistente().Image4->pixmap().isNull());
    EXPECT_TRUE(assistente().Image1->isVisible());
    // The state before the last page, to compare with the "&Fechar" and its picture seen at the
    // end of an import.
    EXPECT_EQ(botao("btnFinish")->text(), QStringLiteral("C&oncluir"));
    EXPECT_TRUE(fechar()->Glyph().isNull());
    // The page without its picture works as the others: on to the import
    // and page 7, whose picture is the flag again.
    clica("btnNext");
    EXPECT_TRUE(assistente().Image2->isVisible());
    QTest::keyClicks(assistente().EdArquivo, texto(ArquivoAntigo()));
    clica("btnNext");
    escolheAno(QStringLiteral("2011"));
    clica("btnFinish");
    ASSERT_EQ(assistente().PaginaAtual(), TFoAssistImportacao::PaginaResumo)
        << mensagensMostradas().join(u'\n');
    EXPECT_TRUE(assistente().Image3->isVisible());
}
