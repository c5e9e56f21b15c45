/*
 * These tests drive the main window TZelm2016 from start-up through its opening dialog, window
 * title and hints to the confirmed exit. Start-up questions take their answers from
 * m_mensagens.respostas, and the texts shown gather in m_mensagens.textos; the exit question has a
 * separate queue in TFormMessageZelm. Files, versions, settings and start-up answers must be in
 * place before the first principal() call, since the checks that follow it look at what start-up
 * did with them. EstadoProcesso and the TFormMessageZelm queue are reached through their classes,
 * not through the fixture, so a test that changes them by hand must put them back.
 */
#include "shell/PrincipalTeste.h"

#include "domain/ambiente/Configuracao.h"
#include "domain/ambiente/EstadoProcesso.h"
#include "domain/valores/Ni.h"
#include "shell/controles/Hint.h"
#include "shell/controles/NewHint.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "store/ColecaoZelm.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>

namespace {
// Twelve base digits plus the check digits computed by TNi. The title test shows the whole number
// as 11.222.333/0001-81, so the computed part here is 81.
const QString Cnpj = QStringLiteral("112223330001") + TNi::CalculaDigitosCnpj(QStringLiteral("112223330001"));
const QString OfertaUm = QStringLiteral(
    "Existe 1 arquivo de banco de dados de declaração no diretório de trabalho. Deseja que essa "
    "declaração fique disponível para trabalho?");
// The plural differs from the singular in several words, not just in the number, so each form is
// compared as a whole text.
const QString OfertaDois = QStringLiteral(
    "Existem 2 arquivos de banco de dados de declaração no diretório de trabalho. Deseja que essas "
    "declarações fiquem disponíveis para trabalho?");
const QString PerguntaIncompativeis =
    QStringLiteral("Deseja que os arquivos com versão do banco de dados incompatível com esta versão do "
                   "programa sejam excluídos?");
const QString UmIncompativel = QStringLiteral("Um arquivo não foi incorporado, pois a versão do banco de "
                                              "dados é incompatível com esta versão do programa.");
// Plain int copies, so that the same values serve as queued answers and as the int parameter of
// the tests below.
constexpr int Sim = RespostaMensagem::Sim;
constexpr int Nao = RespostaMensagem::Nao;

// Gives the whole file in the local 8-bit encoding, or a null string when it cannot be opened, so
// a missing file fails the comparison in the test instead of stopping it. The file is not opened
// in text mode, so line ends arrive exactly as stored.
QString lido(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(arquivo.readAll()) : QString();
}
} // namespace

// Adds nothing to the fixture; it gives the plain tests their own suite name, while the
// parameterised suites below derive from the same base.
class FoPrincipalTest : public TesteFoPrincipal
{
};

TEST_F(FoPrincipalTest, PrimeiraPartidaComCatalogoVazioNadaPerguntaEAbreAJanelaInicial)
{
    // A configuration left by another installation, with a foreign root and an additional setting.
    // It is closed before the window is created so that its content is on disk by then.
    QFile antigo(QDir(m_programa.caminho()).filePath(QStringLiteral("Firebird.conf")));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("RootDirectory = C:\\outro\nDefaultDbCachePages = 2048\n");
    antigo.close();

    TZelm2016 &janela = principal();
    EXPECT_TRUE(m_mensagens.textos.isEmpty());
    EXPECT_FALSE(EstadoProcesso::BancoIndisponivel);
    EXPECT_FALSE(EstadoProcesso::ErroFormatoRegional);
    // Creating the window neither shows nor enables it.
    EXPECT_FALSE(janela.isVisible());
    EXPECT_FALSE(janela.isEnabled());
    // The exact comparison proves that the file is rewritten, not amended: the root now points to
    // the program folder and the DefaultDbCachePages line is gone.
    EXPECT_EQ(QStringLiteral("RootDirectory = ") + QDir::toNativeSeparators(m_programa.caminho()) +
                  QStringLiteral("\n\n"),
              lido(antigo.fileName()));
    EXPECT_EQ(QStringLiteral("Zelm 2016 - Versão 1.0"), janela.windowTitle());
    EXPECT_TRUE(janela.ColecaoCatalogo().Vazia());

    // The news and the initial dialog each come up once. As no declaration gets opened, the window
    // stays without one, and the command flag must be released again.
    janela.AbrirDialogoInicial();
    EXPECT_EQ(1, m_novidades);
    EXPECT_EQ(1, m_iniciais);
    EXPECT_FALSE(janela.DeclaracaoAberta());
    EXPECT_FALSE(EstadoProcesso::ComandoEmAndamento);
    EXPECT_TRUE(m_mensagens.textos.isEmpty());
}

TEST_F(FoPrincipalTest, NovidadesDesligadasNaConfiguracaoNaoAparecem)
{
    // Stored before the opening step runs. With the flag true the news count stays 0, while the
    // initial dialog still appears once.
    TConfiguracao().GravaJahMostrou(true);
    principal().AbrirDialogoInicial();
    EXPECT_EQ(0, m_novidades);
    EXPECT_EQ(1, m_iniciais);
}

TEST_F(FoPrincipalTest, FormatoDeDataCurtaComparadoSemDistinguirCaixa)
{
    // Only letter case is forgiven: dd/mm/yyyy passes like dd/MM/yyyy, but dd/MM/yy fails for its
    // two-digit year.
    EXPECT_TRUE(TZelm2016::FormatoDataValido(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(TZelm2016::FormatoDataValido(QStringLiteral("dd/mm/yyyy")));
    EXPECT_FALSE(TZelm2016::FormatoDataValido(QStringLiteral("M/d/yy")));
    EXPECT_FALSE(TZelm2016::FormatoDataValido(QStringLiteral("dd/MM/yy")));
}

// The parameter is the number of files to create. It also indexes the lists of numbers and names
// in the test, which hold two entries, so it must not exceed 2.
class OfertaDeArquivosTest : public TesteFoPrincipal, public ::testing::WithParamInterface<int>
{
};

TEST_P(OfertaDeArquivosTest, ArquivosForaDoCatalogoSaoRegistradosComTextoSingularOuPlural)
{
    const QStringList nis{Cnpj, cpfValido(QStringLiteral("123456789"))};
    const QStringList nomes{QStringLiteral("DECLARANTE UM"), QStringLiteral("DECLARANTE DOIS")};
    QStringList arquivos;
    for (int i = 0; i < GetParam(); ++i)
        arquivos << criaArquivoSemCatalogo(nis[i], nomes[i]);
    // One answer is enough for one or two files, because the offer is a single question about all
    // of them.
    m_mensagens.respostas = {Sim};

    TZelm2016 &janela = principal();
    ASSERT_EQ(QStringList{GetParam() == 1 ? OfertaUm : OfertaDois}, m_mensagens.textos);
    janela.ColecaoCatalogo().RecalculaQuantidade();
    EXPECT_EQ(GetParam(), janela.ColecaoCatalogo().Quantidade());
    for (const QString &arquivo : arquivos) {
        EXPECT_TRUE(QFile::exists(dados(arquivo)));
        // Only the taxpayer number and the year are filled in, as the search key. The file name
        // and the taxpayer's name checked below can therefore only come from the catalogue.
        TZelm lida;
        lida.GetContribuinte().SetNi(nis[arquivos.indexOf(arquivo)]);
        lida.SetAnoCalendario(QStringLiteral("2015"));
        ASSERT_TRUE(janela.ColecaoCatalogo().LocalizaDeclaracao(lida));
        ASSERT_TRUE(janela.ColecaoCatalogo().AbreDeclaracao(lida));
        EXPECT_EQ(arquivo, lida.GetArquivo());
        EXPECT_EQ(nomes[arquivos.indexOf(arquivo)], lida.GetContribuinte().Nome().GetTexto());
    }
}

INSTANTIATE_TEST_SUITE_P(UmOuVarios, OfertaDeArquivosTest, ::testing::Values(1, 2));

TEST_F(FoPrincipalTest, OfertaRecusadaDeUmArquivoPerguntaSeOExcluiEOGuarda)
{
    const QString arquivo = criaArquivoSemCatalogo(Cnpj, QStringLiteral("DECLARANTE"));
    // Refusing the offer leads to a second question, about deletion. The second Nao leaves the
    // file on disk and outside the catalogue.
    m_mensagens.respostas = {Nao, Nao};
    TZelm2016 &janela = principal();
    EXPECT_EQ((QStringList{OfertaUm, QStringLiteral("Deseja que este arquivo seja excluído?")}),
              m_mensagens.textos);
    EXPECT_TRUE(janela.ColecaoCatalogo().Vazia());
    EXPECT_TRUE(QFile::exists(dados(arquivo)));
}

TEST_F(FoPrincipalTest, OfertaRecusadaDeVariosArquivosPerguntaSeOsExcluiEExclui)
{
    const QStringList arquivos{
        criaArquivoSemCatalogo(Cnpj, QStringLiteral("EMPRESA")),
        criaArquivoSemCatalogo(cpfValido(QStringLiteral("123456789")), QStringLiteral("PESSOA"))};
    // Here the second answer is Sim, and that one answer deletes both files.
    m_mensagens.respostas = {Nao, Sim};
    TZelm2016 &janela = principal();
    EXPECT_EQ((QStringList{OfertaDois, QStringLiteral("Deseja que estes arquivos sejam excluídos?")}),
              m_mensagens.textos);
    EXPECT_TRUE(janela.ColecaoCatalogo().Vazia());
    for (const QString &arquivo : arquivos)
        EXPECT_FALSE(QFile::exists(dados(arquivo)));
}

// The parameter is the user's answer to the deletion question, Sim or Nao; the files are the same
// in both runs.
class ExclusaoDeIncompativeisTest : public TesteFoPrincipal, public ::testing::WithParamInterface<int>
{
};

TEST_P(ExclusaoDeIncompativeisTest, ArquivoDeOutraVersaoSoEExcluidoQuandoOUsuarioPede)
{
    const int exclui = GetParam();
    const QString compativel = criaArquivoSemCatalogo(Cnpj, QStringLiteral("EMPRESA"));
    const QString antigo =
        criaArquivoSemCatalogo(cpfValido(QStringLiteral("123456789")), QStringLiteral("PESSOA"));
    // Changes the version only in the second file. The offer still counts two files, so the
    // incompatibility shows up only after the offer has been accepted.
    mudaVersao(antigo, 99);
    m_mensagens.respostas = {Sim, exclui};

    TZelm2016 &janela = principal();
    // The order matters: offer, deletion question, then the report. The report comes whichever
    // answer was given, and the compatible file is registered in both runs.
    EXPECT_EQ((QStringList{OfertaDois, PerguntaIncompativeis, UmIncompativel}), m_mensagens.textos);
    janela.ColecaoCatalogo().RecalculaQuantidade();
    EXPECT_EQ(1, janela.ColecaoCatalogo().Quantidade());
    EXPECT_TRUE(QFile::exists(dados(compativel)));
    // The old file survives exactly when the answer was Nao.
    EXPECT_EQ(exclui == Nao, QFile::exists(dados(antigo)));
}

INSTANTIATE_TEST_SUITE_P(SimOuNao, ExclusaoDeIncompativeisTest, ::testing::Values(Nao, Sim));

TEST_F(FoPrincipalTest, ArquivoIlegivelEApenasRelatadoENuncaExcluido)
{
    // The name looks like that of a declaration database but the content is not one. The offer
    // counts it all the same, hence the plural text expected below.
    const QString ilegivel = QStringLiteral("ZELM2016") + Cnpj + QStringLiteral("2014.FDB");
    QFile lixo(dados(ilegivel));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write(QByteArray(4096, 'x'));
    lixo.close();
    const QString antigo =
        criaArquivoSemCatalogo(cpfValido(QStringLiteral("123456789")), QStringLiteral("PESSOA"));
    mudaVersao(antigo, 99);
    m_mensagens.respostas = {Sim, Sim};

    TZelm2016 &janela = principal();
    // The unreadable file gets its own message, with its name, after those about the incompatible
    // one. The second Sim covers the incompatible file only, so the unreadable one must still
    // exist afterwards.
    EXPECT_EQ((QStringList{OfertaDois, PerguntaIncompativeis, UmIncompativel,
                           TErro::FormataMensagem(95, ilegivel)}),
              m_mensagens.textos);
    EXPECT_TRUE(janela.ColecaoCatalogo().Vazia());
    EXPECT_TRUE(QFile::exists(dados(ilegivel)));
    EXPECT_FALSE(QFile::exists(dados(antigo)));
}

TEST_F(FoPrincipalTest, CatalogoDeOutraVersaoMostraAMensagemEEncerraSemMostrarAJanela)
{
    // This time the catalogue itself has the wrong version, not a declaration file. Start-up then
    // gives a single message, with no offer, and marks the database as unavailable.
    mudaVersao(QStringLiteral("ZELM.FDB"), 99);
    TZelm2016 &janela = principal();
    EXPECT_TRUE(EstadoProcesso::BancoIndisponivel);
    EXPECT_EQ(
        QStringList{QStringLiteral("A versão do banco de dados é incompatível com esta versão do programa.")},
        m_mensagens.textos);
    EXPECT_FALSE(janela.isVisible());
}

TEST_F(FoPrincipalTest, TituloELegendaDoAnoSeguemADeclaracaoAberta)
{
    abreDeclaracao(Cnpj, QStringLiteral("EMPRESA TESTE"));
    TZelm2016 &janela = principal();
    ASSERT_TRUE(janela.DeclaracaoAberta());
    EXPECT_EQ(QStringLiteral("Zelm 2016 - 11.222.333/0001-81 - EMPRESA TESTE - Versão 1.0"),
              janela.windowTitle());
    // The label is looked up once and read again after the close, so closing a declaration must
    // empty the label rather than destroy it.
    const auto *ano = janela.findChild<QLabel *>(QStringLiteral("LbAnoRet"));
    ASSERT_NE(nullptr, ano);
    EXPECT_EQ(QStringLiteral("Ano-calendário: 2015"), ano->text());
    // isHidden() looks at the frame's own state. isVisible() would be false here in any case,
    // because the window itself has not been shown.
    EXPECT_FALSE(quadro().isHidden());
    EXPECT_TRUE(quadro().chamadas.contains(QStringLiteral("Inicia")));

    EXPECT_TRUE(janela.FecharDeclaracao());
    EXPECT_FALSE(janela.DeclaracaoAberta());
    EXPECT_EQ(QStringLiteral("Zelm 2016 - Versão 1.0"), janela.windowTitle());
    EXPECT_TRUE(ano->text().isEmpty());
    EXPECT_TRUE(quadro().isHidden());
    EXPECT_TRUE(quadro().chamadas.contains(QStringLiteral("Encerra")));
    // A fresh, empty declaration stands after every close.
    EXPECT_TRUE(janela.DeclaracaoAtual().GetContribuinte().GetNi().isEmpty());
}

TEST_F(FoPrincipalTest, DicasDaJanelaSaoBaloesComOsAjustesDela)
{
    TZelm2016 &janela = principal();
    auto *dica = janela.findChild<TTorvinHint *>(QStringLiteral("ZelmHint"));
    ASSERT_NE(dica, nullptr);
    EXPECT_TRUE(dica->HintActive());
    EXPECT_EQ(dica->HintRadius(), 14);
    EXPECT_EQ(dica->HintWidth(), 200);
    EXPECT_EQ(dica->HintPauseTime(), 1500);
    EXPECT_EQ(dica->HintShadowColor(), QColor(Qt::black));
    EXPECT_EQ(dica->HintFont().pixelSize(), 11);
    EXPECT_FALSE(dica->HintFont().italic());

    // A control's hint comes up as a balloon after the window's pause.
    auto *ano = janela.findChild<QLabel *>(QStringLiteral("LbAnoRet"));
    ASSERT_NE(ano, nullptr);
    ano->setToolTip(QStringLiteral("Ano da declaração"));
    // The help event is sent straight to the label, so the test does not depend on the mouse
    // position or on Qt's own delay.
    QHelpEvent pedido(QEvent::ToolTip, QPoint(2, 2), ano->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(ano, &pedido);
    // Nothing may appear yet, as the pause is 1500 ms. The wait below allows 3000 ms, twice the
    // pause.
    EXPECT_FALSE(dica->Balao().isVisible());
    EXPECT_TRUE(QTest::qWaitFor([dica] { return dica->Balao().isVisible(); }, 3000));
    EXPECT_EQ(dica->Balao().Texto(), QStringLiteral("Ano da declaração"));
    // The balloon replaces Qt's tooltip, so the two must not show together.
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(FoPrincipalTest, SairPerguntaEFechaADeclaracaoSoComSim)
{
    abreDeclaracao(Cnpj, QStringLiteral("EMPRESA TESTE"));
    TZelm2016 &janela = principal();
    janela.show();

    // Refusing makes close() return false and leaves the declaration open, the command flag
    // released and no copy made.
    TFormMessageZelm::RespondeProximas({Nao});
    EXPECT_FALSE(janela.close());
    // An ASSERT, because first() below needs an entry in the list.
    ASSERT_EQ(1, TFormMessageZelm::MensagensRespondidas().size());
    const auto &pergunta = TFormMessageZelm::MensagensRespondidas().first();
    EXPECT_EQ(QStringLiteral("Confirma sair do programa?"), pergunta.texto);
    EXPECT_EQ(QStringLiteral("Sair do programa"), pergunta.titulo);
    EXPECT_EQ(36, pergunta.estilo);
    EXPECT_TRUE(janela.DeclaracaoAberta());
    EXPECT_FALSE(EstadoProcesso::ComandoEmAndamento);
    EXPECT_EQ(0, m_copias);

    TFormMessageZelm::RespondeProximas({Sim});
    EXPECT_TRUE(janela.close());
    EXPECT_FALSE(janela.DeclaracaoAberta());
    EXPECT_FALSE(EstadoProcesso::ComandoEmAndamento);
    EXPECT_EQ(1, m_copias);
}

TEST_F(FoPrincipalTest, SairEnquantoUmComandoCorreNadaFaz)
{
    TZelm2016 &janela = principal();
    janela.show();
    // Simulates a running command. The close is refused without a question, which the still
    // pending answer proves: the count stays at 1.
    EstadoProcesso::ComandoEmAndamento = true;
    TFormMessageZelm::RespondeProximas({Sim});
    EXPECT_FALSE(janela.close());
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(1, TFormMessageZelm::RespostasPendentes());
    // Both the flag and the queue outlive this test and would disturb later ones. The checks above
    // are EXPECTs, so this point is reached even when one of them fails.
    EstadoProcesso::ComandoEmAndamento = false;
    TFormMessageZelm::LimpaRespostas();
}

TEST_F(FoPrincipalTest, CopiaAutomaticaSoComCatalogoPreenchidoEOpcaoMarcada)
{
    struct Caso
    {
        bool declaracao;
        bool automatica;
        int copias;
    };
    // The case with an empty catalogue has to come first, because nothing removes the declaration
    // that the second case adds.
    for (const Caso caso : {Caso{false, true, 0}, Caso{true, false, 0}, Caso{true, true, 1}}) {
        SCOPED_TRACE(testing::Message() << caso.declaracao << caso.automatica);
        // The counter belongs to the fixture and would otherwise add up over the rounds.
        m_copias = 0;
        // Each round closes its window, so it builds its own instead of using principal().
        TZelm2016 janela;
        if (caso.declaracao && janela.ColecaoCatalogo().Vazia()) {
            TZelm declaracao;
            preencheDeclaracao(declaracao, Cnpj, QStringLiteral("EMPRESA"));
            janela.ColecaoCatalogo().IncluiDeclaracao(declaracao);
            janela.ColecaoCatalogo().RecalculaQuantidade();
        }
        janela.findChild<QAction *>(QStringLiteral("MiCopiaAuto"))->setChecked(caso.automatica);
        janela.show();
        TFormMessageZelm::RespondeProximas({Sim});
        EXPECT_TRUE(janela.close());
        EXPECT_EQ(caso.copias, m_copias);
    }
}
