/*
 * Drives the two import wizards and the report previews through their own controls and saves a PNG
 * of the window at chosen moments. The fixture reads the target folder and sets the clock, the
 * tests build input files with the text helpers, and captura writes each picture. Moments that
 * pass while the program is busy are caught through hooks: a wizard callback, a progress bar
 * signal, or a routine waiting for the next preview window. A hook has to be in place before the
 * call that triggers it. Beyond input and control flow, the checks cover little more than that a
 * picture was saved and that its window fits the screen size.
 */
#include "import_wizards/ImportacaoTeste.h"

#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/Relogio.h"
#include "import/LogErros.h"
#include "import_wizards/RelatorioImportacao.h"
#include "import_wizards/anteriores/AssistImportacao.h"
#include "import_wizards/anteriores/ZelmGridImpDecl.h"
#include "import_wizards/extratos/FErrosImportCompr.h"
#include "shell/impressao/FoPreview.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "store/arquivo/ArquivoCompactadoZip.h"
#include "support/PastaPrograma.h"

#include <QComboBox>
#include <QFile>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

// Every page of both import wizards with data, the decision panel and the
// two reports' first pages, for a look by eye: only when ZELM_CAPTURAS names
// the folder to write them to (scripts/capturas-importacao runs this under
// a virtual display).
using namespace LinhasTeste;

namespace {
// Takes the nine leading digits and appends the calculated check digits, so the made-up people
// have numbers that agree with themselves.
QString Cpf(const char *base)
{
    return QString::fromLatin1(base) + TNi::CalculaDigitosCpf(QString::fromLatin1(base));
}

// A fixed-width line with each text at its 1-based position.
QString Posicoes(std::initializer_list<std::pair<int, QString>> campos)
{
    // Fields may leave gaps, which stay blank. With eight characters in place, a one-character
    // text at position 9 first pads the line to 9 and then overwrites index 8. Since each text
    // replaces just as many characters as it has, columns already written further right don't
    // shift. Positions start at 1.
    QString linha;
    for (const auto &[posicao, texto] : campos) {
        if (linha.size() < posicao - 1 + texto.size())
            linha = linha.leftJustified(posicao - 1 + texto.size(), QLatin1Char(' '));
        linha.replace(posicao - 1, texto.size(), texto);
    }
    return linha;
}

// Builds 25 lines: one header and 24 details, with the line number in the first eight columns and
// the same 14-digit number at position 10 throughout.
QStringList ArquivoAntigo()
{
    QStringList linhas{Posicoes({{1, QStringLiteral("00000001")},
                                 {9, QStringLiteral("1")},
                                 {10, QStringLiteral("11222333000181")},
                                 {24, QStringLiteral("ZELM")},
                                 {28, QStringLiteral("2008")},
                                 {33, QStringLiteral("1")},
                                 {34, QStringLiteral("2")},
                                 {35, QStringLiteral("0")},
                                 {37, QStringLiteral("2008")},
                                 {43, QStringLiteral("EMPRESA ANTIGA COMERCIO E SERVICOS LTDA")}})};
    const QString nomes[] = {QStringLiteral("MARIA DA SILVA"), QStringLiteral("JOAO PEREIRA DOS SANTOS"),
                             QStringLiteral("ANA CAROLINA DE SOUZA")};
    for (int i = 2; i <= 25; ++i)
        linhas << Posicoes({{1, QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'))},
                            {9, QStringLiteral("2")},
                            {10, QStringLiteral("11222333000181")},
                            {24, QStringLiteral("0561")},
                            {28, QStringLiteral("1")},
                            {32, Cpf("222333444")},
                            {43, nomes[i % 3]},
                            {103, QStringLiteral("%1").arg(i * 123456, 15, 10, QLatin1Char('0'))},
                            {118, QStringLiteral("%1").arg(i * 2345, 15, 10, QLatin1Char('0'))}});
    return linhas;
}

class CapturasImportacao : public TesteAssistImportacao
{
protected:
    void SetUp() override
    {
        m_pasta = qEnvironmentVariable("ZELM_CAPTURAS");
        // The skip returns from SetUp at once, so neither the copies nor the clock setting happen
        // and the test body doesn't run. TearDown still does.
        if (m_pasta.isEmpty())
            GTEST_SKIP() << "ZELM_CAPTURAS not set";
        // The pictures the build put beside the program.
        const QDir programaDoBuild(pastaDadosDoBuild() + QStringLiteral("/.."));
        // QFile::copy doesn't overwrite, so a picture already in the program folder stays and the
        // copy just returns false.
        for (const QString &figura :
             {NomesArquivos::FiguraCorrida, NomesArquivos::FiguraDisquete, NomesArquivos::FiguraImportacao})
            QFile::copy(programaDoBuild.filePath(figura), QDir(PastaPrograma::programa()).filePath(figura));
        // A set time keeps dates drawn from this clock from differing between one run's pictures
        // and the next.
        Relogio::fixa(QDateTime(QDate(2016, 3, 1), QTime(14, 5, 9)));
    }
    void TearDown() override
    {
        Relogio::fixa(QDateTime());
        // Drops a preview routine that no window used, so it can't act on a later test's preview.
        TRoteiroJanela<TFoPreview>::Limpa();
    }

    void captura(QWidget &janela, const QString &nome)
    {
        // Lets the event loop run so that pending layout and painting finish before the grab.
        // Events are handled here, so a hook that calls this can be entered again.
        QTest::qWait(50);
        // A failed assertion leaves only this method: the size checks are skipped, but the calling
        // test carries on. The same name twice overwrites the earlier picture.
        ASSERT_TRUE(janela.grab().save(QDir(m_pasta).filePath(nome + QStringLiteral(".png"))));
        EXPECT_LE(janela.frameGeometry().width(), 1366);
        EXPECT_LE(janela.frameGeometry().height(), 768);
    }
    // The preview of the next report, captured once its pages are ready.
    void capturaPreview(const QString &nome)
    {
        // The routine runs after this method has returned, hence nome is captured by value. Call
        // this before the report is printed.
        TRoteiroJanela<TFoPreview>::DefineProximo([this, nome](TFoPreview &janela) {
            auto *imprimir = janela.findChild<QToolButton *>(QStringLiteral("Print"));
            // The Print button becoming enabled is the sign that the pages are ready, with up to
            // 30 seconds allowed.
            EXPECT_TRUE(QTest::qWaitFor([imprimir] { return imprimir->isEnabled(); }, 30000));
            captura(janela, nome);
            // Closes the preview so that the report call which opened it can return.
            janela.reject();
        });
    }

    QString m_pasta;
};
} // namespace

TEST_F(CapturasImportacao, AssistenteDeArquivosDaDeclaracao)
{
    const QString maria = Cpf("222333444");
    const QString joao = Cpf("333444555");
    abre();
    // A text file holding nothing but a DIRF header line, for the first page's notice.
    digita(arquivo({QStringLiteral("DIRF|2016|")}, QStringLiteral("outro.txt")));
    captura(assistente(), QStringLiteral("importacao-1-aviso"));
    digita(QDir::tempPath());
    captura(assistente(), QStringLiteral("importacao-1-pasta"));
    const QStringList primeira =
        Declaracao({Beneficiario(maria, QStringLiteral("MARIA DA SILVA"), QStringLiteral("100000")),
                    Beneficiario(joao, QStringLiteral("JOAO PEREIRA"), QStringLiteral("500"))});
    digita(arquivo(primeira));
    captura(assistente(), QStringLiteral("importacao-1-arquivo"));
    clica("btnNext");
    captura(assistente(), QStringLiteral("importacao-4-empresa"));
    // Set before the capture, because captura handles events and more lines could arrive
    // meanwhile. It stays true afterwards, so the second import can't replace this picture.
    bool passagem = false;
    assistente().LinhaLida = [&](TFoAssistImportacao2010::Fase fase, uint32_t linha) {
        if (!passagem && fase == TFoAssistImportacao2010::FaseImportacao && linha > 4) {
            passagem = true;
            captura(assistente(), QStringLiteral("importacao-6-passagens"));
        }
    };
    importa();
    clica("btnFinish");

    // The same people again: the decision panel, then a line in error for
    // the summary's notice.
    TArquivoDados::LiberaArquivoDados();
    // Maria returns with 25000 in place of 100000, which gives the decision panel two differing
    // records to show.
    QStringList segunda =
        Declaracao({Beneficiario(maria, QStringLiteral("MARIA DA SILVA"), QStringLiteral("25000"))});
    // Inserted before the last line, so the declaration's closing line stays last. The CPF is
    // wrong because 123456789 calls for the check digits 09, not 00.
    segunda.insert(segunda.size() - 1, QStringLiteral("BPFDEC|12345678900|NOME COM CPF ERRADO||"));
    ateADeclarante(segunda);
    captura(assistente(), QStringLiteral("importacao-4-existente"));
    assistente().DecisaoMostrada = [this] {
        // The zero timer puts the clicks off until the callback has returned and the event loop
        // runs again. With the wizard as context, the timer is dropped if the wizard is destroyed
        // first.
        QTimer::singleShot(0, &assistente(), [this] {
            captura(assistente(), QStringLiteral("importacao-6-decisao"));
            // The tabs of the most columns, chosen with the mouse.
            QTabBar *abas = assistente().PageControl1->tabBar();
            QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(2).center());
            captura(assistente(), QStringLiteral("importacao-6-decisao-suspensa"));
            QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(3).center());
            captura(assistente(), QStringLiteral("importacao-6-decisao-isentos"));
            // A radio button reacts only over its indicator and label, so the click goes near the
            // left edge; the centre of a wide button could miss.
            QTest::mouseClick(assistente().RBSubstitui, Qt::LeftButton, {},
                              QPoint(6, assistente().RBSubstitui->height() / 2));
            // Answers the panel, letting the import go on to the summary captured below.
            clica("btnNext");
        });
    };
    importa();
    captura(assistente(), QStringLiteral("importacao-7-resumo"));

    TArquivoDados &e = TArquivoDados::ObtemInstancia();
    capturaPreview(QStringLiteral("importacao-relatorio"));
    ImprimeRelatorioImportacao(true, e.CaminhoLog(), e.NiDeclarante, false, e.GetMotivoInterrupcao(),
                               TResumoImportacao::De(e), e.NomeDeclarante);
    clica("btnFinish");
}

TEST_F(CapturasImportacao, AssistenteDeAnosAnteriores)
{
    TFoAssistImportacao anterior(nullptr, catalogo(), QString());
    anterior.show();
    const auto clicaEm = [&anterior](const char *nome) {
        QTest::mouseClick(anterior.findChild<QAbstractButton *>(QString::fromLatin1(nome)), Qt::LeftButton);
    };
    captura(anterior, QStringLiteral("anteriores-1-abertura"));
    clicaEm("btnNext");
    QStringList linhas = ArquivoAntigo();
    for (int i = 26; i < 3000; ++i)
        linhas << linhas[1];
    TArquivoCompactadoZip zip;
    ASSERT_TRUE(zip.AdicionaArquivo(arquivo(linhas, QStringLiteral("antiga.txt"))));
    const QString compactado = QDir(PastaPrograma::programa()).filePath(QStringLiteral("antiga.DEC"));
    ASSERT_EQ(zip.Comprimir(compactado, {}), ResultadoCompressao::Sucesso);
    QTest::keyClicks(anterior.EdArquivo, QDir::tempPath());
    captura(anterior, QStringLiteral("anteriores-2-pasta"));
    // Selects the folder path typed before, so the next keys replace it instead of adding to it.
    QTest::keyClick(anterior.EdArquivo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(anterior.EdArquivo, compactado);
    captura(anterior, QStringLiteral("anteriores-2-arquivo"));
    // Catches the first progress value above zero. The flag is raised before the capture because
    // more values may arrive while captura handles events.
    bool descompactando = false;
    QObject::connect(anterior.Gauge3, &QProgressBar::valueChanged, &anterior, [&](int valor) {
        if (!descompactando && valor > 0) {
            descompactando = true;
            captura(anterior, QStringLiteral("anteriores-3-descompactando"));
        }
    });
    clicaEm("btnNext");
    // Later steps use controls of this page, so the test stops here if it wasn't reached and
    // prints the wizard's error text.
    ASSERT_EQ(anterior.PaginaAtual(), TFoAssistImportacao::PaginaDeclarante) << anterior.LErro->text();
    captura(anterior, QStringLiteral("anteriores-4-declarante"));
    anterior.CbAnoRet->setFocus();
    QTest::keyClick(anterior.CbAnoRet, Qt::Key_Down);
    QTest::keyClick(anterior.CbAnoRet, Qt::Key_Down);
    captura(anterior, QStringLiteral("anteriores-4-ano"));
    clicaEm("btnNext");
    captura(anterior, QStringLiteral("anteriores-5-amostra"));
    anterior.grdImpDecl->SelecionaCelula(7, 2);
    captura(anterior, QStringLiteral("anteriores-5-amostra-valores"));
    clicaEm("btnNext");
    captura(anterior, QStringLiteral("anteriores-7-resumo"));

    // The same lines as before, now under two names, so what differs from the accepted archive is
    // that it holds more than one text file. A second wizard starts afresh to show the error.
    QFile::remove(compactado);
    ASSERT_TRUE(zip.AdicionaArquivo(arquivo(linhas, QStringLiteral("a.txt"))));
    ASSERT_TRUE(zip.AdicionaArquivo(arquivo(linhas, QStringLiteral("b.txt"))));
    ASSERT_EQ(zip.Comprimir(compactado, {}), ResultadoCompressao::Sucesso);
    TFoAssistImportacao falha(nullptr, catalogo(), QString());
    falha.show();
    QTest::mouseClick(falha.findChild<QAbstractButton *>(QStringLiteral("btnNext")), Qt::LeftButton);
    QTest::keyClicks(falha.EdArquivo, compactado);
    QTest::mouseClick(falha.findChild<QAbstractButton *>(QStringLiteral("btnNext")), Qt::LeftButton);
    captura(falha, QStringLiteral("anteriores-12-erro"));
}

TEST_F(CapturasImportacao, RelatorioDeErrosDosComprovantes)
{
    TLogErros log;
    ASSERT_TRUE(log.Inicia(QStringLiteral("11222333")));
    // Builds one fixed-width record: 11 digits of CPF, nine 15-digit amounts from 000000000002000
    // to 000000000010000, a 60-column description, then one more amount and free text. The
    // description therefore starts at column 147.
    QString linha = Cpf("222333444");
    for (int campo = 2; campo <= 10; ++campo)
        linha += QString::number(campo * 1000).rightJustified(15, QLatin1Char('0'));
    linha += QStringLiteral("OUTROS RENDIMENTOS ISENTOS").leftJustified(60, QLatin1Char(' '));
    linha += QStringLiteral("000000000000007INFORMACOES COMPLEMENTARES DO BENEFICIARIO");
    log.Registra(1, QStringLiteral("CPF inválido."), linha);
    log.Registra(2, QStringLiteral("Beneficiário não consta na declaração."), linha);
    // The log is finished before the report is asked for, under the same number that Inicia
    // received.
    ASSERT_TRUE(log.Finaliza());
    capturaPreview(QStringLiteral("comprovantes-relatorio-erros"));
    ImprimeErrosImportacaoComprovante(QStringLiteral("11222333"), 2);
}
