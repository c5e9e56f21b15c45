/*
 * Runs the report wizard through ExecutaAssistenteRelatorios and checks its answer code, the
 * declaration or file list it hands back and the choices it leaves in an ini file. The kind of
 * report is passed by the static TMenusPrincipal::TipoImpressao, so it must be set before a run.
 * When a window is expected, a test first registers a script with TRoteiroJanela; the script then
 * clicks and types in the wizard while the run is in progress, and the test checks the results
 * once the run returns. The later tests measure the window and its list on the test screens.
 */
#include "reports/AssistRelatorios.h"

#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/PastaPrograma.h"
#include "editing/gravadas/FrPesquisaDeclaracoes.h"
#include "editing/gravadas/ModeloGravadas.h"
#include "shell/CatalogoTeste.h"
#include "shell/JanelaLegivel.h"
#include "shell/dialogos/ListaDeclaracoes.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "shell/principal/MenusPrincipal.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Gives the tests a catalogue of three declarations and the out-parameters of a run. The script
// queue and the report kind are static and outlive a fixture, so the destructor resets both, even
// after an ASSERT has ended a test early.
class AssistRelatoriosTest : public TesteCatalogo
{
protected:
    AssistRelatoriosTest()
    {
        InstalaColecoesZelm();
        // The numbers are stored as bases without check digits, nine for the person and twelve for
        // the companies; tests put the digits back with comDigitos. The list tests count on these
        // rows: one name has an apostrophe, and no year is 1999.
        insere({{"1", "123456789", "JOSE DA SILVA", "2015"},
                {"2", "112223330001", "EMPRESA D'AGUA LTDA", "2015"},
                {"2", "998887770001", "OUTRA EMPRESA SA", "2014"}});
    }
    ~AssistRelatoriosTest() override
    {
        TRoteiroJanela<TFoAssistRelatorios>::Limpa();
        TMenusPrincipal::TipoImpressao = 0;
    }

    // Runs the wizard without a parent window and returns its code, 0 when cancelled. Both
    // out-parameters are emptied first, so what they hold afterwards comes from this run. A script
    // for the window has to be registered before the call.
    uint8_t executa(int32_t tipo, TZelm &declaracao)
    {
        TMenusPrincipal::TipoImpressao = tipo;
        m_arquivos.clear();
        m_ni.clear();
        return ExecutaAssistenteRelatorios(nullptr, m_arquivos, declaracao, catalogo(),
                                           QStringLiteral("Teste"), m_ni);
    }

    // Builds a new object on each call, over the same path that tests remove to start with no
    // stored choice.
    static TArquivoIni escolhas() { return TArquivoIni(PastaPrograma::arquivoEscolhasRelatorio()); }

    // Finds the button by object name at any depth in the window. It returns void because
    // ASSERT_NE needs that; a failed assertion leaves only this function, and the calling script
    // goes on.
    static void clica(TFoAssistRelatorios &janela, const char *botao)
    {
        QWidget *alvo = janela.findChild<QWidget *>(QLatin1String(botao));
        ASSERT_NE(alvo, nullptr);
        QTest::mouseClick(alvo, Qt::LeftButton);
    }

    QStringList m_arquivos;
    QString m_ni;
};

// With a declaration open every kind but the receipt and the one statement
// answers at once from the restored output choice, without a window.
TEST_F(AssistRelatoriosTest, DeclaracaoAbertaRespondeSemJanela)
{
    // What makes a declaration count as open here is its taxpayer number: the tests that pass a
    // plain TZelm get the window.
    TZelm aberta;
    aberta.GetContribuinte().SetNi(comDigitos(QStringLiteral("112223330001")));
    // Each row holds the kind, the code for a preview and the code for printing. Kind 6, for
    // example, must answer 3 with no stored choice and 4 once Imprimir is stored.
    const std::pair<int32_t, std::pair<int, int>> casos[] = {
        {1, {10, 11}}, {3, {14, 15}}, {5, {5, 6}}, {6, {3, 4}},
        {7, {1, 2}},   {8, {20, 21}}, {9, {7, 8}}, {10, {22, 23}},
    };
    for (const auto &[tipo, codigos] : casos) {
        // Without this, the first expectation would depend on what the previous kind left in the
        // file.
        QFile::remove(PastaPrograma::arquivoEscolhasRelatorio());
        EXPECT_EQ(executa(tipo, aberta), codigos.first) << tipo;
        // Written after the run above, because that run stores its own choices and would replace
        // an earlier value.
        escolhas().GravaString(QStringLiteral("Relatorio"), QStringLiteral("Impressao"),
                               QStringLiteral("Imprimir"));
        EXPECT_EQ(executa(tipo, aberta), codigos.second) << tipo;
        // Values are compared as written: another case is no choice.
        escolhas().GravaString(QStringLiteral("Relatorio"), QStringLiteral("Impressao"),
                               QStringLiteral("imprimir"));
        EXPECT_EQ(executa(tipo, aberta), codigos.first) << tipo;
    }
    EXPECT_FALSE(TRoteiroJanela<TFoAssistRelatorios>::Pendente());
}

// The choices are written at every run, the keys of the kind by the kind.
TEST_F(AssistRelatoriosTest, EscolhasGravadas)
{
    TZelm aberta;
    aberta.GetContribuinte().SetNi(comDigitos(QStringLiteral("112223330001")));
    // Stored before the runs and expected unchanged after them, so a run that put a default order
    // here would fail the last check.
    escolhas().GravaString(QStringLiteral("Beneficiarios"), QStringLiteral("Ordenacao"),
                           QStringLiteral("CPF"));
    // Three kinds run over one file, which is read only after the last, so a later run must leave
    // the keys checked below in place.
    executa(5, aberta);
    executa(7, aberta);
    executa(3, aberta);
    const TArquivoIni ini = escolhas();
    EXPECT_EQ(ini.LeString(QStringLiteral("Relatorio"), QStringLiteral("Tipo"), QString()),
              QStringLiteral("ListaBeneficiario"));
    EXPECT_EQ(ini.LeString(QStringLiteral("Relatorio"), QStringLiteral("Detalhamento"), QString()),
              QStringLiteral("Sintetico"));
    EXPECT_EQ(ini.LeString(QStringLiteral("Relatorio"), QStringLiteral("Impressao"), QString()),
              QStringLiteral("Visualizar"));
    EXPECT_EQ(ini.LeString(QStringLiteral("Comprovante"), QStringLiteral("Beneficiarios"), QString()),
              QStringLiteral("Todos"));
    EXPECT_EQ(ini.LeString(QStringLiteral("Beneficiarios"), QStringLiteral("Ordenacao"), QString()),
              QStringLiteral("CPF"));
}

// With none open the complete declaration asks which one; the row chosen is
// loaded and previewed. A cancelled run answers 0 and still saves.
TEST_F(AssistRelatoriosTest, EscolheDeclaracaoDaLista)
{
    TZelm declaracao;
    // Registered ahead of executa, which returns only when the script has closed the window.
    TRoteiroJanela<TFoAssistRelatorios>::DefineProximo([](TFoAssistRelatorios &janela) {
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Impressão - Teste"));
        EXPECT_EQ(janela.IndiceAtual(), TFoAssistRelatorios::EstadoDeclaracoes);
        QTableView *grade = janela.Lista->Grade();
        EXPECT_EQ(grade->model()->rowCount(), 3);
        // visualRect answers in viewport coordinates, so the click goes to the viewport and not to
        // the table itself. Row 1 is the second one, expected to be the company 112223330001.
        const QRect celula = grade->visualRect(grade->model()->index(1, 1));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
        clica(janela, "btnNext");
    });
    // The same code that kind 1 gives for a preview when a declaration is already open.
    EXPECT_EQ(executa(1, declaracao), 10);
    EXPECT_EQ(declaracao.GetContribuinte().GetNi(), comDigitos(QStringLiteral("112223330001")));
    EXPECT_EQ(escolhas().LeString(QStringLiteral("Relatorio"), QStringLiteral("Base"), QString()),
              QStringLiteral("Declaracao"));

    // Clears the choices of the first run, so that the Detalhamento read below can only come from
    // the cancelled one.
    QFile::remove(PastaPrograma::arquivoEscolhasRelatorio());
    TZelm outra;
    TRoteiroJanela<TFoAssistRelatorios>::DefineProximo(
        [](TFoAssistRelatorios &janela) { clica(janela, "btnCancel"); });
    EXPECT_EQ(executa(6, outra), 0);
    EXPECT_TRUE(outra.GetContribuinte().GetNi().isEmpty());
    EXPECT_EQ(escolhas().LeString(QStringLiteral("Relatorio"), QStringLiteral("Detalhamento"), QString()),
              QStringLiteral("Analitico"));
}

// Filters go as parameters: a quote finds its row; a base typed with its
// check digits keeps the list filtered by the base; a filter that matches
// nothing keeps the list and warns.
TEST_F(AssistRelatoriosTest, FiltrosDaLista)
{
    TZelm declaracao;
    // A row count is never -1, so a script that did not run cannot pass for an empty list.
    int linhasAspas = -1, linhasDigitos = -1, linhasNada = -1;
    TRoteiroJanela<TFoAssistRelatorios>::DefineProximo([&](TFoAssistRelatorios &janela) {
        QTableView *grade = janela.Lista->Grade();
        QTest::keyClicks(janela.Lista->EdtNome(), QStringLiteral("EMPRESA D'"));
        linhasAspas = grade->model()->rowCount();
        // Each filter is cleared before the next is typed, so that each count shows the effect of
        // one filter alone.
        janela.Lista->EdtNome()->clear();
        janela.Lista->EdtCPFCNPJ()->setFocus();
        // The stored number has only nine digits; comparing it with the whole typed text would
        // leave no row instead of one.
        QTest::keyClicks(janela.Lista->EdtCPFCNPJ(), comDigitos(QStringLiteral("123456789")));
        linhasDigitos = grade->model()->rowCount();
        janela.Lista->EdtCPFCNPJ()->clear();
        QTest::keyClicks(janela.Lista->EdtAnoCalendario(), QStringLiteral("1999"));
        // The previous filter had left one row, so a count of 3 shows that the full list came
        // back.
        linhasNada = grade->model()->rowCount();
        clica(janela, "btnCancel");
    });
    EXPECT_EQ(executa(1, declaracao), 0);
    EXPECT_EQ(linhasAspas, 1);
    EXPECT_EQ(linhasDigitos, 1);
    EXPECT_EQ(linhasNada, 3);
    EXPECT_FALSE(mensagens().isEmpty());
}

// The receipts start on the folder page; an empty folder asks for the
// default one, and a cancelled run leaves the caller's list empty.
TEST_F(AssistRelatoriosTest, RecibosCancelados)
{
    TZelm declaracao;
    int estado = 0;
    TRoteiroJanela<TFoAssistRelatorios>::DefineProximo([&](TFoAssistRelatorios &janela) {
        estado = janela.IndiceAtual();
        janela.EdArquivo->setText(QStringLiteral("/nao/existe/pasta"));
        clica(janela, "btnNext");
        // Next must refuse a folder that does not exist and stay on the same page.
        EXPECT_EQ(janela.IndiceAtual(), TFoAssistRelatorios::EstadoPastaRecibos);
        clica(janela, "btnCancel");
    });
    EXPECT_EQ(executa(2, declaracao), 0);
    EXPECT_EQ(estado, TFoAssistRelatorios::EstadoPastaRecibos);
    EXPECT_TRUE(m_arquivos.isEmpty());
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Local inválido ou inexistente")));
}
// Two delivered files with their receipts: the page of files shows their
// names without scrolling, and the wizard hands over the full paths in
// the order the rows were picked with the mouse.
TEST_F(AssistRelatoriosTest, RecibosEscolhidosEmOrdem)
{
    QTemporaryDir pasta;
    // The QFile closes when the lambda returns, so the bytes are on disk before the wizard looks
    // at the folder.
    const auto grava = [&](const QString &nome, const QByteArray &bytes) {
        QFile arquivo(QDir(pasta.path()).filePath(nome));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(bytes);
    };
    // Names and contents agree: the header's fourth field is N in the file named ORIGI and S in
    // the one named RETIF.
    const QString empresa = QStringLiteral("11222333000181-ZELM-2016-2015-ORIGI-NORMAL");
    const QString pessoa = QStringLiteral("12345678909-ZELM-2016-2015-RETIF-NORMAL");
    grava(empresa + QStringLiteral(".DEC"),
          "ZELM|2016|2015|N||L35QJS2|\r\nRESPO|12345678909|JOSE DA SILVA|61|33334444|||\r\n"
          "DECPJ|11222333000181|EMPRESA TESTE LTDA|0|98765432100|N|N|N|N|N|N|N|N||\r\nFIMZelm|4|\r\n"
          "<controle_qvt valor=\"1234567890\"/>\r\n");
    // A receipt shares its declaration's name apart from the extension. Its content is a mere
    // word, and the row is still expected in the list.
    grava(empresa + QStringLiteral(".REC"), "recibo");
    grava(pessoa + QStringLiteral(".DEC"),
          "ZELM|2016|2015|S||L35QJS2|\r\nRESPO|12345678909|JOSE DA SILVA|61|33334444|||\r\n"
          "DECPF|12345678909|JOSE DA SILVA|N|N|N|N||\r\nFIMZelm|4|\r\n"
          "<controle_qvt valor=\"9876543210\"/>\r\n");
    grava(pessoa + QStringLiteral(".REC"), "recibo");

    TZelm declaracao;
    TRoteiroJanela<TFoAssistRelatorios>::DefineProximo([&](TFoAssistRelatorios &janela) {
        janela.EdArquivo->setText(pasta.path());
        clica(janela, "btnNext");
        ASSERT_EQ(janela.IndiceAtual(), TFoAssistRelatorios::EstadoRecibos);
        QTableView *grade = janela.FrPesquisaDeclaracoes->Grade();
        ASSERT_EQ(grade->model()->rowCount(), 2);
        constexpr int arquivo = TModeloGravadas::ColunaArquivo;
        EXPECT_EQ(grade->horizontalScrollBar()->value(), 0);
        // The column's left edge in the viewport plus its width gives its right edge: a column at
        // 200 that is 300 wide needs a viewport of at least 500.
        EXPECT_LE(grade->columnViewportPosition(arquivo) + grade->columnWidth(arquivo),
                  grade->viewport()->width());
        const auto clicaArquivo = [grade](int linha, Qt::KeyboardModifiers teclas) {
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, teclas,
                              grade->visualRect(grade->model()->index(linha, arquivo)).center());
        };
        // The plain click selects row 1 alone and the Ctrl click adds row 0. Picking from the
        // bottom up makes the pick order differ from the row order, so a list returned in row
        // order would fail.
        clicaArquivo(1, {});
        clicaArquivo(0, Qt::ControlModifier);
        clica(janela, "btnNext");
    });
    EXPECT_NE(executa(2, declaracao), 0);
    EXPECT_EQ(m_arquivos, (QStringList{QDir(pasta.path()).filePath(empresa + QStringLiteral(".DEC")),
                                       QDir(pasta.path()).filePath(pessoa + QStringLiteral(".DEC"))}));
}

// A delivered file of a 100-character name with its receipt, in a deep
// folder, of a declarant with a long name: on a 1366x768 and a 1024x768
// screen the receipt wizard, left at 365 pixels from the screen's left
// edge, shows the list within the screen, its buttons on it; no sideways
// scroll, every title whole, the file name, the folder and the name
// shortened in their middle, each whole in its tip.
TEST_F(AssistRelatoriosTest, RecibosDeNomesLongosDentroDaTela)
{
    QTemporaryDir raiz;
    // Each repetition ends in a slash, which makes four nested folders and not one long name.
    const QString pasta =
        QDir(raiz.path()).filePath(QStringLiteral("uma pasta de nome bem comprido/").repeated(4));
    ASSERT_TRUE(QDir().mkpath(pasta));
    // The prefix has 43 characters and the repeated part 64; the 107 are cut to 96, and the
    // extension brings them to 100.
    const QString nome = (QStringLiteral("11222333000181-ZELM-2016-2015-ORIGI-NORMAL-") +
                          QStringLiteral("COPIA-DA-FILIAL-").repeated(4))
                             .left(96);
    ASSERT_EQ(nome.size() + 4, 100);
    QFile arquivo(QDir(pasta).filePath(nome + QStringLiteral(".DEC")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("ZELM|2016|2015|N||L35QJS2|\r\nRESPO|12345678909|JOSE DA SILVA|61|33334444|||\r\n"
                  "DECPJ|11222333000181|EMPRESA DE NOME EMPRESARIAL BEM LONGO COMERCIO E SERVICOS DE "
                  "CONTABILIDADE LTDA|0|98765432100|N|N|N|N|N|N|N|N||\r\nFIMZelm|4|\r\n"
                  "<controle_qvt valor=\"1234567890\"/>\r\n");
    // Closed by hand because the object lives until the test ends, and buffered bytes might
    // otherwise not be on disk when the wizard reads the file.
    arquivo.close();
    QFile recibo(QDir(pasta).filePath(nome + QStringLiteral(".REC")));
    ASSERT_TRUE(recibo.open(QIODevice::WriteOnly));
    recibo.write("recibo");
    recibo.close();

    for (const QSize tamanho : {QSize(1366, 768), QSize(1024, 768)}) {
        QScreen *tela = JanelaLegivel::tela(tamanho.width(), tamanho.height());
        ASSERT_NE(tela, nullptr);
        SCOPED_TRACE(tela->name().toStdString());
        // Set only once the list has its row; a script that never ran would otherwise leave the
        // test passing with nothing measured.
        bool vista = false;
        TZelm declaracao;
        TRoteiroJanela<TFoAssistRelatorios>::DefineProximo([&](TFoAssistRelatorios &janela) {
            // The offset starts from the screen's own corner, since a screen need not begin at
            // 0,0. On the 1024-pixel screen at most 659 pixels remain to the right of the window's
            // left edge.
            janela.move(tela->availableGeometry().topLeft() + QPoint(365, 100));
            janela.EdArquivo->setText(pasta);
            clica(janela, "btnNext");
            ASSERT_EQ(janela.IndiceAtual(), TFoAssistRelatorios::EstadoRecibos);
            // Lets pending move, resize and layout events take effect before anything is measured.
            QApplication::processEvents();
            QTableView *grade = janela.FrPesquisaDeclaracoes->Grade();
            ASSERT_EQ(grade->model()->rowCount(), 1);
            vista = true;
            EXPECT_EQ(janela.screen(), tela);
            JanelaLegivel::esperaCabeNaTela(janela);
            for (const char *botao : {"btnCancel", "btnPrior", "btnNext", "btnFinish"})
                JanelaLegivel::esperaNaTela(*janela.findChild<QWidget *>(QString::fromLatin1(botao)));
            // A maximum of 0 means there is nothing to scroll to, which is stricter than a bar
            // that merely rests at 0.
            EXPECT_EQ(grade->horizontalScrollBar()->maximum(), 0);
            // These columns hold the long file name, the nested folder and the long company name
            // made above.
            JanelaLegivel::esperaColunasInteiras(
                *grade,
                {TModeloGravadas::ColunaArquivo, TModeloGravadas::ColunaPasta, TModeloGravadas::ColunaNome});
            clica(janela, "btnCancel");
        });
        executa(2, declaracao);
        EXPECT_TRUE(vista);
    }
}
// The wizard opens centred over the maximised main window, within its
// screen, on each test screen: asking for the declaration to print and for
// the delivered files' folder.
TEST_F(AssistRelatoriosTest, AbreCentradoSobreAPrincipal)
{
    for (QScreen *tela : QGuiApplication::screens()) {
        QMainWindow principal;
        // Placed inside the target screen first, so that maximising fills that one; the assertion
        // on screen() below confirms it.
        principal.setGeometry(tela->availableGeometry().adjusted(50, 50, -50, -50));
        principal.showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
        ASSERT_EQ(principal.screen(), tela);
        for (const int32_t tipo : {TMenusPrincipal::DeclaracaoCompleta, TMenusPrincipal::ReciboEntrega}) {
            SCOPED_TRACE(tela->name().toStdString() + ", tipo " + std::to_string(tipo));
            // Stays null unless the script runs, which the assertion after the run checks before
            // the position is judged.
            QRect moldura;
            TRoteiroJanela<TFoAssistRelatorios>::DefineProximo([&](TFoAssistRelatorios &janela) {
                QApplication::processEvents();
                // Includes the title bar and borders, so these must fit on the screen too. It is
                // read inside the script, while the window is open.
                moldura = janela.frameGeometry();
                clica(janela, "btnCancel");
            });
            // Set directly because executa passes no parent, and here the wizard needs the main
            // window to centre on.
            TMenusPrincipal::TipoImpressao = tipo;
            TZelm declaracao;
            ExecutaAssistenteRelatorios(&principal, m_arquivos, declaracao, catalogo(),
                                        QStringLiteral("Teste"), m_ni);
            ASSERT_FALSE(moldura.isNull());
            EXPECT_TRUE(tela->availableGeometry().contains(moldura))
                << moldura.x() << "," << moldura.y() << " " << moldura.width() << "x" << moldura.height();
            // The horizontal and vertical distances between the centres are added: 15 and 20 make
            // 35 and pass, 30 and 20 make 50 and fail.
            EXPECT_LE((moldura.center() - principal.frameGeometry().center()).manhattanLength(), 40)
                << moldura.x() << "," << moldura.y() << " " << moldura.width() << "x" << moldura.height();
        }
    }
}
} // namespace
