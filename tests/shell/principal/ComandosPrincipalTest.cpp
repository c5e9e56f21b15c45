/*
 * Triggers the main window's commands by action or by key and checks what they do and which of
 * them are enabled. The services behind them are replaced by functions that record the call and
 * give a chosen answer, while dialogs and messages are answered by handlers and replies queued
 * before the trigger. Whether a command may run depends on the catalogue, on the open declaration
 * and on the process-wide flags of EstadoProcesso, which some tests set by hand; after a change to
 * those flags the menus have to be refreshed.
 */
#include "shell/PrincipalTeste.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/valores/Ni.h"
#include "shell/dialogos/FoAbreDeclaracao.h"
#include "shell/impressao/DespachoImpressao.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "shell/principal/MenusPrincipal.h"
#include "store/ColecaoZelm.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {
// Twelve digits completed by their two check digits, which come to 81, for a valid CNPJ of 14.
const QString Cnpj = QStringLiteral("112223330001") + TNi::CalculaDigitosCnpj(QStringLiteral("112223330001"));

// The report wizard answers a fixed code; the report routines write down
// what they were asked.
class RelatoriosGravados : public IRelatoriosImpressao
{
public:
    // The wizard's entry is written before the report's, so a list holding it alone means that the
    // command stopped after the wizard.
    uint8_t ExecutaAssistenteRelatorios(QStringList &, TZelm &, const QString &titulo, QString &) override
    {
        chamadas << QStringLiteral("Assistente ") + titulo;
        return codigo;
    }
    // There is always something to print, so an empty declaration is never the reason a report is
    // missing from the list.
    bool SemDados(TZelm &) override { return false; }
    void ImprimeTotaisPorCodigo(TZelm &, bool visualizar, bool sintetico) override
    {
        anota(sintetico ? "TotaisSintetico" : "TotaisAnalitico", visualizar);
    }
    void ImprimeListaBeneficiarios(TZelm &, bool visualizar) override { anota("Lista", visualizar); }
    void ImprimeRelatorioGerencial(bool visualizar) override { anota("Gerencial", visualizar); }
    void ImprimeDeclaracaoCompleta(TZelm &, bool visualizar) override { anota("Completa", visualizar); }
    void ImprimeRecibos(const QStringList &arquivos, bool unico, const QString &texto) override
    {
        chamadas << QStringLiteral("Recibos %1 %2 %3").arg(arquivos.size()).arg(unico).arg(texto);
    }
    void ImprimeComprovantes(TZelm &, const QString &, bool visualizar) override
    {
        anota("Comprovantes", visualizar);
    }
    void ImprimePendencias(bool visualizar) override { anota("Pendencias", visualizar); }
    void ImprimeTotalMensalPorCodigo(TZelm &, bool visualizar) override { anota("Mensal", visualizar); }
    void ImprimeResumoDeclaracao(TZelm &, bool visualizar) override { anota("Resumo", visualizar); }

    // Read each time the wizard is called, so a test can change it between two triggers.
    uint8_t codigo = 0;
    QStringList chamadas;

private:
    // Adds the destination to the report's name: "Lista" with visualizar false becomes "Lista
    // papel", with true "Lista tela".
    void anota(const char *relatorio, bool visualizar)
    {
        chamadas << QString::fromLatin1(relatorio) +
                        (visualizar ? QStringLiteral(" tela") : QStringLiteral(" papel"));
    }
};

class ComandosPrincipalTest : public TesteFoPrincipal
{
protected:
    ComandosPrincipalTest()
    {
        // The service hands out this fixture's own recorder, so what a command asks for can be
        // read in m_relatorios. The function holds this and is good only while the fixture lives.
        ServicosPrincipal().Relatorios = [this]() -> IRelatoriosImpressao & { return m_relatorios; };
    }
    // Drops a handler that a test registered but never reached, which would otherwise answer the
    // dialog of a later test.
    ~ComandosPrincipalTest() override { TRoteiroJanela<TFoAbreDeclaracao>::Limpa(); }

    QAction *acao(const char *nome) { return principal().Menus().Acao(QString::fromLatin1(nome)); }

    // Keeps the order of the names given. A result equal to the list passed in therefore means
    // that all of them are enabled, and an empty one that none is.
    QStringList habilitadas(const QStringList &nomes)
    {
        QStringList ligadas;
        for (const QString &nome : nomes) {
            if (principal().Menus().Acao(nome)->isEnabled())
                ligadas << nome;
        }
        return ligadas;
    }

    // The window shown and active, with a line edit in the declaration
    // frame holding the focus.
    QLineEdit &campoComFoco()
    {
        // The frame is the parent and deletes the field, so the reference returned is good while
        // the frame lives.
        auto *campo = new QLineEdit(QStringLiteral("texto"), &quadro());
        campo->setObjectName(QStringLiteral("DeNome"));
        principal().show();
        principal().setEnabled(true);
        // A widget gets the keyboard focus only in an active window, so activation has to come
        // before setFocus.
        principal().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&principal()));
        // A child created after its parent was shown stays hidden until it is shown itself, and a
        // hidden field cannot hold the focus.
        campo->show();
        campo->setFocus();
        EXPECT_TRUE(campo->hasFocus());
        return *campo;
    }

    RelatoriosGravados m_relatorios;
};

TEST_F(ComandosPrincipalTest, HabilitacaoSegueOCatalogoEADeclaracaoAberta)
{
    const QStringList catalogo{"MiAbrir",    "MiExcluir",     "MiGravarQvh",
                               "MiImprimir", "MiGravarCopia", "MiReparaBancodeDados"};
    const QStringList declaracao{"MiFecharDeclaracao", "MiVerificarPendencias", "MiPesquisar", "MiResumo"};

    // With an empty catalogue and nothing open, only commands that need neither are on, such as a
    // new declaration or restoring a copy.
    EXPECT_EQ(principal().menuBar(), principal().findChild<QMenuBar *>(QStringLiteral("ActionMainMenuBar1")));
    EXPECT_TRUE(habilitadas(catalogo).isEmpty());
    EXPECT_TRUE(habilitadas(declaracao).isEmpty());
    EXPECT_TRUE(acao("MiNova")->isEnabled());
    EXPECT_TRUE(acao("MiRestaurarCopia")->isEnabled());

    abreDeclaracao(Cnpj, QStringLiteral("EMPRESA TESTE"));
    ASSERT_TRUE(principal().DeclaracaoAberta());
    EXPECT_EQ(habilitadas(catalogo), catalogo);
    EXPECT_EQ(habilitadas(declaracao), declaracao);
    EXPECT_TRUE(acao("ActAltera")->isVisible());

    // Closing leaves the declaration in the catalogue, so the catalogue's commands stay enabled
    // and just those of the open declaration go off.
    acao("MiFecharDeclaracao")->trigger();
    EXPECT_FALSE(principal().DeclaracaoAberta());
    EXPECT_EQ(habilitadas(catalogo), catalogo);
    EXPECT_TRUE(habilitadas(declaracao).isEmpty());
}

TEST_F(ComandosPrincipalTest, EntradasDeImpressaoLevamOCodigoDoAssistenteAoRelatorio)
{
    abreDeclaracao(Cnpj, QStringLiteral("EMPRESA TESTE"));
    struct Caso
    {
        const char *entrada;
        uint8_t codigo;
        const char *esperado;
    };
    // The wizard's code decides what follows: 6 sends the list to paper, 5 shows it on the screen,
    // 1 shows the totals on the screen, and 0 prints nothing, which leaves the wizard's entry
    // alone.
    const Caso casos[] = {
        {"actImpListaBenef", 6, "Assistente Lista de beneficiários;Lista papel"},
        {"actImpListaBenef", 5, "Assistente Lista de beneficiários;Lista tela"},
        {"actImpTotCodSintetico", 1, "Assistente Totais por código - Sintético;TotaisSintetico tela"},
        {"actImpDecComp", 0, "Assistente Declaração completa"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.entrada);
        m_relatorios.codigo = caso.codigo;
        // The recorder only appends, so without this the entries of the case before would be
        // compared too.
        m_relatorios.chamadas.clear();
        acao(caso.entrada)->trigger();
        EXPECT_EQ(m_relatorios.chamadas.join(u';'), QString::fromUtf8(caso.esperado));
        // A flag left set would make the next command do nothing, as ComandoDuranteOutroNadaFaz
        // shows.
        EXPECT_FALSE(EstadoProcesso::ComandoEmAndamento);
    }
}

TEST_F(ComandosPrincipalTest, FalhaNaFichaDoDeclaranteAnulaSoAProximaImpressao)
{
    abreDeclaracao(Cnpj, QStringLiteral("EMPRESA TESTE"));
    // Printing has to get past the frame's confirmation first. With confirma false the command
    // ends before the wizard is even called, which is why the list stays empty.
    quadro().pagina = TPaginaDeclaracao::TsBeneficiariosZelm;
    quadro().confirma = false;
    m_relatorios.codigo = 6;
    acao("actImpListaBenef")->trigger();
    EXPECT_TRUE(m_relatorios.chamadas.isEmpty());

    quadro().confirma = true;
    acao("actImpListaBenef")->trigger();
    // The wizard and then the list: the refusal before has left nothing behind that stops this
    // print.
    EXPECT_EQ(m_relatorios.chamadas.size(), 2);
}

TEST_F(ComandosPrincipalTest, ManualAusenteOuSemLeitorDizOQueFalta)
{
    const QString manual = QDir(m_programa.caminho()).filePath(QStringLiteral("Zelm2016.pdf"));
    QStringList abertos;
    bool leitor = false;
    // Notes the path and answers whether a reader took the file. Both variables are captured by
    // reference, so the loop below can change the answer for each case.
    ServicosPrincipal().AbreArquivo = [&abertos, &leitor](const QString &caminho) {
        abertos << caminho;
        return leitor;
    };
    struct Caso
    {
        bool existe;
        bool leitor;
        const char *mensagem;
    };
    // The order matters: the case without the manual comes first, because the file created for the
    // second stays in the folder for the third.
    const Caso casos[] = {
        {false, true, "Não foi encontrado o arquivo Zelm2016.pdf"},
        {true, false, "Não foi encontrado nenhum leitor de PDF instalado"},
        {true, true, ""},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        if (caso.existe) {
            QFile arquivo(manual);
            ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        }
        leitor = caso.leitor;
        abertos.clear();
        TFormMessageZelm::LimpaRespostas();
        // The reply answers the message without a window, so the trigger returns at once instead
        // of waiting for a click.
        TFormMessageZelm::RespondeProximas({RespostaMensagem::Ok});
        acao("MiConteudo")->trigger();
        // With the manual absent the opener is not called at all; otherwise it gets the full path
        // once.
        EXPECT_EQ(abertos, caso.existe ? QStringList{manual} : QStringList{});
        const auto &mostradas = TFormMessageZelm::MensagensRespondidas();
        if (*caso.mensagem == '\0') {
            EXPECT_TRUE(mostradas.isEmpty());
            continue;
        }
        ASSERT_EQ(mostradas.size(), 1);
        EXPECT_EQ(mostradas.first().texto, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(mostradas.first().titulo, QStringLiteral("Ajuda"));
        // Style 16 is the error icon with a single OK button.
        EXPECT_EQ(mostradas.first().estilo, 16);
    }
}

// Without a browser the user learns it, and the address to type.
TEST_F(ComandosPrincipalTest, PaginaSemNavegadorDizOEndereco)
{
    bool navegador = false;
    QList<QUrl> abertas;
    ServicosPrincipal().AbrePagina = [&abertas, &navegador](const QUrl &endereco) {
        abertas << endereco;
        return navegador;
    };
    for (const char *nome : {"ActExtrato", "LeiautedoArquivo1", "ActSuporte"}) {
        SCOPED_TRACE(nome);
        // Each command runs first without a browser and then with one. The page is tried once in
        // both passes, and only the failure brings up a message.
        for (const bool abre : {false, true}) {
            navegador = abre;
            abertas.clear();
            TFormMessageZelm::LimpaRespostas();
            TFormMessageZelm::RespondeProximas({RespostaMensagem::Ok});
            acao(nome)->trigger();
            ASSERT_EQ(abertas.size(), 1);
            const auto &mostradas = TFormMessageZelm::MensagensRespondidas();
            if (abre) {
                EXPECT_TRUE(mostradas.isEmpty());
                continue;
            }
            ASSERT_EQ(mostradas.size(), 1);
            EXPECT_TRUE(
                mostradas.first().texto.startsWith(QStringLiteral("Não foi possível abrir o navegador")));
            // Compared with the address the command really tried to open, so the test holds for
            // all three commands without naming any address.
            EXPECT_TRUE(mostradas.first().texto.contains(abertas.first().toString()));
        }
    }
    // The last pass shows no message, so its queued OK is still waiting and would answer the first
    // message of a later test.
    TFormMessageZelm::LimpaRespostas();
}

TEST_F(ComandosPrincipalTest, AtalhoVenceOCampoDeTextoComFoco)
{
    // Puts a declaration in the catalogue, without which "Abrir" is disabled and its shortcut
    // would not run.
    abreDeclaracao(Cnpj, QStringLiteral("EMPRESA TESTE"));
    QLineEdit &campo = campoComFoco();
    int abriu = 0;
    TRoteiroJanela<TFoAbreDeclaracao>::DefineProximo([&abriu](TFoAbreDeclaracao &) { ++abriu; });

    // Ctrl+A would select the field's text; the command "Abrir" runs instead.
    QTest::keyClick(&campo, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(abriu, 1);
    EXPECT_FALSE(campo.hasSelectedText());
    EXPECT_FALSE(EstadoProcesso::ComandoEmAndamento);
}

TEST_F(ComandosPrincipalTest, TeclasAltMudamDePaginaEAcionamOsBotoes)
{
    abreDeclaracao(Cnpj, QStringLiteral("EMPRESA TESTE"));
    auto *pagina = new QWidget(&quadro());
    // Nothing but these object names ties the page and its two buttons to the Alt keys, so they
    // have to match the ones the program looks for.
    pagina->setObjectName(QStringLiteral("TsBeneficiariosZelm"));
    auto *incluir = new QPushButton(pagina);
    incluir->setObjectName(QStringLiteral("BbAdd"));
    auto *excluir = new QPushButton(pagina);
    excluir->setObjectName(QStringLiteral("BbDelete"));
    // Disabled so that Alt+Delete can be seen to respect the button's state: exclusoes must still
    // be 0 at the end.
    excluir->setEnabled(false);
    int inclusoes = 0;
    int exclusoes = 0;
    QObject::connect(incluir, &QPushButton::clicked, [&inclusoes] { ++inclusoes; });
    QObject::connect(excluir, &QPushButton::clicked, [&exclusoes] { ++exclusoes; });
    QLineEdit &campo = campoComFoco();

    // The information page lets the key pass, but an Alt chord never types.
    QTest::keyClick(&campo, Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(quadro().pagina, TPaginaDeclaracao::TsInformacoes);
    EXPECT_EQ(campo.text(), QStringLiteral("texto"));

    // No funds page: Alt+U stays where it is.
    QTest::keyClick(&campo, Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(quadro().pagina, TPaginaDeclaracao::TsInformacoes);

    QTest::keyClick(&campo, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(quadro().pagina, TPaginaDeclaracao::TsBeneficiariosZelm);
    // Insert and the keypad's plus both press the add button, which makes the two inclusions.
    // Neither they nor Alt+Delete may reach the field, so its text is checked afterwards.
    QTest::keyClick(&campo, Qt::Key_Insert, Qt::AltModifier);
    QTest::keyClick(&campo, Qt::Key_Plus, Qt::AltModifier | Qt::KeypadModifier);
    QTest::keyClick(&campo, Qt::Key_Delete, Qt::AltModifier);
    EXPECT_EQ(inclusoes, 2);
    EXPECT_EQ(exclusoes, 0);
    EXPECT_EQ(campo.text(), QStringLiteral("texto"));

    // Without Alt the keys are the field's.
    campo.setCursorPosition(0);
    // From position 0, Delete takes the first letter, "texto" to "exto", and leaves the count of
    // inclusions at 2.
    QTest::keyClick(&campo, Qt::Key_Delete);
    EXPECT_EQ(campo.text(), QStringLiteral("exto"));
    EXPECT_EQ(inclusoes, 2);
}

TEST_F(ComandosPrincipalTest, ComandoDuranteOutroNadaFaz)
{
    abreDeclaracao(Cnpj, QStringLiteral("EMPRESA TESTE"));
    int resumos = 0;
    ServicosPrincipal().ExecutaCalculaResumo = [&resumos](TZelm &) {
        ++resumos;
        return 1;
    };
    // Set by hand to stand for a command still running. The flag belongs to the whole process, so
    // it is lowered again before the second trigger, which must then run.
    EstadoProcesso::ComandoEmAndamento = true;
    acao("MiResumo")->trigger();
    EXPECT_EQ(resumos, 0);
    EstadoProcesso::ComandoEmAndamento = false;

    acao("MiResumo")->trigger();
    EXPECT_EQ(resumos, 1);
    // The summary command also moves the frame to the summary page, besides calling the
    // calculation.
    EXPECT_EQ(quadro().pagina, TPaginaDeclaracao::TsResumo);
}

TEST_F(ComandosPrincipalTest, RestauracaoQueFalhaMostraOErroEMantemOsIndicadores)
{
    // The return type is written out because a body that only throws would be taken as returning
    // void, which does not fit a service that answers bool.
    ServicosPrincipal().ExecutaRestauracao = [](QWidget *) -> bool {
        throw TErro(0, QStringLiteral("A cópia não pôde ser restaurada."));
    };
    principal().ColecaoCatalogo();
    // As after a start-up failure of the catalogue.
    EstadoProcesso::BancoIndisponivel = true;
    EstadoProcesso::Abortado = true;
    // The menus do not follow the flags by themselves; this brings them into the state a failed
    // start-up leaves.
    principal().atualizaMenus();
    // Emptied so that the count of 1 below covers only what the restore itself shows.
    m_mensagens.textos.clear();

    acao("MiRestaurarCopia")->trigger();
    ASSERT_EQ(m_mensagens.textos.size(), 1);
    EXPECT_TRUE(m_mensagens.textos.first().contains(QStringLiteral("A cópia não pôde ser restaurada.")));
    // The error is caught and shown inside the command, and both flags stay up, so the catalogue's
    // commands remain disabled.
    EXPECT_TRUE(EstadoProcesso::Abortado);
    EXPECT_TRUE(EstadoProcesso::BancoIndisponivel);
    EXPECT_FALSE(acao("MiAbrir")->isEnabled());
}

TEST_F(ComandosPrincipalTest, RestauracaoQueReabreOCatalogoHabilitaOsComandos)
{
    TZelm declaracao;
    preencheDeclaracao(declaracao, Cnpj, QStringLiteral("EMPRESA TESTE"));
    // The catalogue is not empty, so what disables "Abrir" below is the flags and not a lack of
    // declarations.
    principal().ColecaoCatalogo().IncluiDeclaracao(declaracao);
    EstadoProcesso::BancoIndisponivel = true;
    EstadoProcesso::Abortado = true;
    principal().atualizaMenus();
    EXPECT_FALSE(acao("MiAbrir")->isEnabled());
    // The restore clears the flags itself once the catalogue attaches.
    ServicosPrincipal().ExecutaRestauracao = [](QWidget *) {
        EstadoProcesso::BancoIndisponivel = false;
        EstadoProcesso::Abortado = false;
        return true;
    };

    acao("MiRestaurarCopia")->trigger();
    EXPECT_FALSE(principal().ColecaoCatalogo().Vazia());
    // The test does not refresh the menus after the trigger: the command has to do it once the
    // restore answers true.
    EXPECT_TRUE(acao("MiAbrir")->isEnabled());
}

TEST_F(ComandosPrincipalTest, GravacaoSemDeclaracaoAbertaPedeADeclaracaoEApagaOsArquivosDeEntrega)
{
    TZelm declaracao;
    preencheDeclaracao(declaracao, Cnpj, QStringLiteral("EMPRESA TESTE"));
    principal().ColecaoCatalogo().IncluiDeclaracao(declaracao);
    principal().ColecaoCatalogo().Atualiza();
    principal().atualizaMenus();
    // Opening for writing is enough to create the two files, empty, as if left by an earlier
    // delivery.
    for (const QString &arquivo : {QStringLiteral("Recibo.ini"), QStringLiteral("Declar.txt")}) {
        QFile entrega(dados(arquivo));
        ASSERT_TRUE(entrega.open(QIODevice::WriteOnly));
    }
    QString titulo;
    // The handler just reads the title and chooses nothing, so no declaration is opened. The two
    // delivery files must be gone even so.
    TRoteiroJanela<TFoAbreDeclaracao>::DefineProximo(
        [&titulo](TFoAbreDeclaracao &dialogo) { titulo = dialogo.windowTitle(); });

    acao("MiGravarQvh")->trigger();
    EXPECT_EQ(titulo, QStringLiteral("Abrir declaração para gravação"));
    EXPECT_FALSE(principal().DeclaracaoAberta());
    EXPECT_FALSE(QFile::exists(dados(QStringLiteral("Recibo.ini"))));
    EXPECT_FALSE(QFile::exists(dados(QStringLiteral("Declar.txt"))));
}
} // namespace
