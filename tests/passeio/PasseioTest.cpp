#include "passeio/Passeio.h"
#include "delivery/GravacaoAnexosTeste.h"
#include "passeio/AberturasExternas.h"
#include "passeio/ExecucaoFilho.h"
#include "passeio/Isolamento.h"

#include "annexes/InstalaAnexos.h"
#include "domain/ambiente/EstadoProcesso.h"
#include "domain/ambiente/PastaPrograma.h"
#include "editing/InstalaEdicao.h"
#include "import_wizards/InstalaImportacao.h"
#include "reports/InstalaRelatorios.h"
#include "shell/mensagens/ExibidorMensagensJanela.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/principal/FoPrincipal.h"
#include "shell/principal/FoPrincipalServicos.h"
#include "store/Colecao.h"
#include "transmission/InstalaTransmissao.h"

#include "domain/mensagens/Erro.h"

#include <QMap>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <QThread>

#include <atomic>
#include <cstdio>

// The random walk of the program's windows. Each walk runs in a child
// process of this program (PasseioFilho.Caminha), so that a crash ends only
// the child and the seed is named; a fault found is cut down to the fewest
// actions that still show it, ready to become an ordinary test.
//
// CI walks the seeds of Passeio.Semente. Longer walks: scripts/passeio, or
// ZELM_PASSEIO_SEMENTES=1-200 ZELM_PASSEIO_ACOES=1000 test_passeio
// --gtest_filter=Passeio.Sementes (ZELM_PASSEIO_PARALELO children at once).

namespace {
int inteiroDoAmbiente(const char *nome, int padrao)
{
    bool ok = false;
    const int valor = qEnvironmentVariableIntValue(nome, &ok);
    return ok ? valor : padrao;
}

// Actions of each CI seed, and the seconds a fault may spend being reduced.
constexpr int AcoesCi = 1500;
constexpr int ReducaoCi = 150;

QString relato(quint32 semente, const TResultadoFilho &resultado, const QStringList &reduzida)
{
    QString texto;
    QTextStream saida(&texto);
    saida << "semente " << semente << ": " << resultado.tipo << ": " << resultado.descricao << "\n"
          << "ações reduzidas (" << reduzida.size() << " de " << resultado.acoes.size() << "):\n";
    for (const QString &acao : reduzida)
        saida << "    " << acao << "\n";
    return texto;
}

void imprime(const QString &texto)
{
    std::fputs(texto.toUtf8().constData(), stdout);
    std::fflush(stdout);
}
} // namespace

// The child: a company declaration with every group and record (the
// delivery tests' full declaration), the whole program installed as it
// starts, and the walk over it; then every declaration of the catalogue
// must open.
class PasseioFilho : public TesteGravacaoAnexos
{
protected:
    void instalaPrograma()
    {
        // A fatal end of the program during the walk is a fault too.
        EstadoProcesso::DefineEncerramento([](int codigo) {
            EscrevePilha();
            TPasseio::Falha(
                QStringLiteral("encerramento"),
                QStringLiteral("o programa encerrou-se como em falha fatal (código %1)").arg(codigo));
        });
        InstalaColecoesZelm();
        TFormMessageZelm::LimpaRespostas();
        RestauraServicosPrincipal();
        InstalaEdicao();
        InstalaAnexos();
        InstalaTransmissao();
        InstalaRelatorios();
        InstalaImportacao();
        TExibidorMensagensJanela::Instala();
        TServicosPrincipal &servicos = ServicosPrincipal();
        servicos.MostraAjuda = [](int32_t) {};
        servicos.AbreArquivo = [](const QString &) { return true; };
        servicos.AbrePagina = [](const QUrl &) { return true; };
        // The first start opens the full declaration, as the start dialog
        // leaves it; every later one shows the real start dialog.
        servicos.ExecutaInicial =
            [real = servicos.ExecutaInicial, primeira = true, chave = m_declaracao.GetChave(),
             ni = m_declaracao.GetContribuinte().GetNi()](TZelm &declaracao, TColecaoZelm &catalogo) mutable {
                if (!std::exchange(primeira, false))
                    return real(declaracao, catalogo);
                declaracao.SetChave(chave);
                declaracao.GetContribuinte().SetNi(ni);
                declaracao.SetAnoCalendario(QStringLiteral("2015"));
                declaracao.SetCodigoNaturezaTolerante(0);
                return catalogo.AbreDeclaracao(declaracao);
            };
    }

    // Every declaration of the catalogue opens; messages are only written
    // down now that nobody answers them.
    void confereDeclaracoes()
    {
        TColecao::LiberaConexoes();
        RegistroMensagens registro;
        const QList<QVariantList> linhas =
            LinhasArquivo(PastaPrograma::catalogo(), QStringLiteral("SELECT ZELM_DK FROM ZELMS"));
        for (const QVariantList &linha : linhas) {
            const QString chave = linha.first().toString();
            QString falha;
            try {
                TColecaoZelm catalogo;
                TZelm declaracao;
                declaracao.SetChave(chave);
                if (!catalogo.AbreDeclaracao(declaracao))
                    falha = QStringLiteral("não abriu");
                declaracao.LiberaColecoes();
            } catch (const TErro &erro) {
                falha = erro.GetMensagem();
            } catch (const std::exception &erro) {
                falha = QString::fromUtf8(erro.what());
            }
            if (falha.isEmpty() && !registro.textos().isEmpty())
                falha = registro.textos().join(QStringLiteral(" | "));
            if (!falha.isEmpty())
                TPasseio::Falha(
                    QStringLiteral("declaracao-nao-abre"),
                    QStringLiteral("a declaração %1 não abre depois do passeio: %2").arg(chave, falha));
            TColecao::LiberaConexoes();
        }
    }
};

TEST_F(PasseioFilho, Caminha)
{
    if (qEnvironmentVariableIsEmpty(AmbientePasseio::Filho))
        GTEST_SKIP() << "only in the child process a Passeio test starts";
    if (const QByteArray pasta = qgetenv(AmbientePasseio::Pasta); !pasta.isEmpty())
        IsolaNaPasta(pasta);
    InstalaRelatoDeQueda();
    // Random keys and clicks often go where nothing takes them.
    static const QtMessageHandler anterior =
        qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto) {
            if (!texto.contains(QLatin1String("not accepted by receiving widget")) &&
                !texto.startsWith(QLatin1String("This plugin does not support")))
                anterior(tipo, contexto, texto);
        });
    ASSERT_NO_FATAL_FAILURE(declaracaoCompleta());
    m_declaracao.LiberaColecoes();
    TColecao::LiberaConexoes();
    instalaPrograma();
    const TAberturasExternas aberturas;

    TConfiguracaoPasseio configuracao;
    configuracao.semente = quint32(inteiroDoAmbiente(AmbientePasseio::Semente, 1));
    configuracao.acoes = inteiroDoAmbiente(AmbientePasseio::Acoes, 100);
    configuracao.espera = inteiroDoAmbiente(AmbientePasseio::Espera, 30);
    configuracao.registro = qEnvironmentVariable(AmbientePasseio::Registro);
    if (const QString roteiro = qEnvironmentVariable(AmbientePasseio::Roteiro); !roteiro.isEmpty()) {
        QFile arquivo(roteiro);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly | QIODevice::Text));
        QList<TAcaoPasseio> acoes;
        for (const QString &linha : QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n')))
            if (const auto acao = TAcaoPasseio::Le(linha))
                acoes << *acao;
        configuracao.roteiro = acoes;
    }

    std::unique_ptr<TZelm2016> principal;
    TProgramaPasseio programa;
    programa.principal = [&principal]() -> QWidget * { return principal.get(); };
    programa.inicia = [&principal] {
        principal = std::make_unique<TZelm2016>();
        principal->show();
        principal->setEnabled(true);
        principal->activateWindow();
        principal->AbrirDialogoInicial();
    };
    programa.encerra = [&principal] { principal.reset(); };
    {
        TPasseio passeio(configuracao, programa);
        passeio.Executa();
    }
    InstalaExibidorMensagens(nullptr);
    RestauraServicosPrincipal();
    confereDeclaracoes();
    // The parent takes a child that ends without this line for a fault.
    std::fprintf(stderr, "%s\n", MarcaFimPasseio);
}

// A seed's walk in a child; a fault is reduced and reported.
void caminhaSemente(quint32 semente, int acoes, int reducao)
{
    TPedidoFilho pedido;
    pedido.semente = semente;
    pedido.acoes = acoes;
    pedido.limite = 120 + acoes / 10;
    const TResultadoFilho resultado = ExecutaFilho(pedido);
    // To look at a walk: the child's output and its actions.
    if (qEnvironmentVariableIsSet("ZELM_PASSEIO_MOSTRA"))
        imprime(resultado.saida + QStringLiteral("\n") + resultado.acoes.join(QLatin1Char('\n')) +
                QStringLiteral("\n"));
    if (resultado.semIsolamento)
        GTEST_SKIP() << "no mount namespace to keep the walk in its folder: "
                     << resultado.saida.toStdString();
    if (resultado.tipo.isEmpty())
        return;
    imprime(QStringLiteral("semente %1: %2; reduzindo %3 ações...\n")
                .arg(semente)
                .arg(resultado.tipo)
                .arg(resultado.acoes.size()));
    const QStringList reduzida = ReduzAcoes(resultado.acoes, resultado.tipo, reducao,
                                            [](const QString &linha) { imprime(linha + "\n"); });
    ADD_FAILURE() << relato(semente, resultado, reduzida).toStdString() << "saída do filho:\n"
                  << resultado.saida.right(12000).toStdString();
}

class Passeio : public ::testing::TestWithParam<quint32>
{
};

TEST_P(Passeio, Semente)
{
    caminhaSemente(GetParam(), inteiroDoAmbiente(AmbientePasseio::Acoes, AcoesCi),
                   inteiroDoAmbiente("ZELM_PASSEIO_REDUCAO", ReducaoCi));
}

INSTANTIATE_TEST_SUITE_P(Ci, Passeio, ::testing::Values(1u, 2u, 3u, 12u, 13u, 14u));

// Many seeds, several children at once: ZELM_PASSEIO_SEMENTES "a-b" or
// "a,b,c". Each distinct fault is reduced once.
TEST(PasseioLongo, Sementes)
{
    const QString lista = qEnvironmentVariable("ZELM_PASSEIO_SEMENTES");
    if (lista.isEmpty())
        GTEST_SKIP() << "ZELM_PASSEIO_SEMENTES not set";
    QList<quint32> sementes;
    for (const QString &parte : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList faixa = parte.split(QLatin1Char('-'));
        for (quint32 semente = faixa.first().toUInt(); semente <= faixa.last().toUInt(); ++semente)
            sementes << semente;
    }
    const int acoes = inteiroDoAmbiente(AmbientePasseio::Acoes, 1000);
    const int paralelo = std::max(1, inteiroDoAmbiente("ZELM_PASSEIO_PARALELO", 4));
    const int reducao = inteiroDoAmbiente("ZELM_PASSEIO_REDUCAO", 600);

    std::atomic<qsizetype> proxima{0};
    QMutex trava;
    QMap<quint32, TResultadoFilho> falhas;
    qint64 feitas = 0;
    // Qt threads: each child's process object needs an event dispatcher.
    std::vector<std::unique_ptr<QThread>> trabalhos;
    for (int i = 0; i < paralelo; ++i)
        trabalhos.emplace_back(QThread::create([&] {
            for (qsizetype indice = proxima++; indice < sementes.size(); indice = proxima++) {
                TPedidoFilho pedido;
                pedido.semente = sementes[indice];
                pedido.acoes = acoes;
                pedido.limite = 120 + acoes / 10;
                TResultadoFilho resultado = ExecutaFilho(pedido);
                if (resultado.semIsolamento) {
                    resultado.tipo = QStringLiteral("sem-isolamento");
                    resultado.descricao = resultado.saida.trimmed();
                }
                const QMutexLocker travado(&trava);
                feitas += resultado.acoes.size();
                imprime(QStringLiteral("semente %1: %2 ações, %3\n")
                            .arg(pedido.semente)
                            .arg(resultado.acoes.size())
                            .arg(resultado.tipo.isEmpty() ? QStringLiteral("ok")
                                                          : resultado.tipo + ": " + resultado.descricao));
                if (!resultado.tipo.isEmpty())
                    falhas.insert(pedido.semente, std::move(resultado));
            }
        }));
    for (const auto &trabalho : trabalhos)
        trabalho->start();
    for (const auto &trabalho : trabalhos)
        trabalho->wait();
    imprime(QStringLiteral("%1 ações em %2 sementes; %3 com falha\n")
                .arg(feitas)
                .arg(sementes.size())
                .arg(falhas.size()));

    // One reduction for each fault (its kind and text, numbers aside).
    static const QRegularExpression numeros(QStringLiteral("\\d+"));
    QSet<QString> reduzidas;
    for (auto falha = falhas.cbegin(); falha != falhas.cend(); ++falha) {
        const QString assinatura =
            falha->tipo + QLatin1Char(':') + QString(falha->descricao).replace(numeros, QStringLiteral("N"));
        if (reduzidas.contains(assinatura)) {
            ADD_FAILURE() << "semente " << falha.key() << ": " << falha->tipo.toStdString() << ": "
                          << falha->descricao.toStdString() << " (a mesma falha de outra semente)";
            continue;
        }
        reduzidas.insert(assinatura);
        const QStringList reduzida = ReduzAcoes(falha->acoes, falha->tipo, reducao,
                                                [](const QString &linha) { imprime(linha + "\n"); });
        const QString texto = relato(falha.key(), *falha, reduzida);
        imprime(texto);
        ADD_FAILURE() << texto.toStdString() << "saída do filho:\n"
                      << falha->saida.right(12000).toStdString();
    }
}

// One list of actions replayed in an isolated child, its output shown:
// ZELM_PASSEIO_REPETE names the file, one action a line.
TEST(PasseioLongo, Repete)
{
    const QString arquivo = qEnvironmentVariable("ZELM_PASSEIO_REPETE");
    if (arquivo.isEmpty())
        GTEST_SKIP() << "ZELM_PASSEIO_REPETE not set";
    QFile lista(arquivo);
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly | QIODevice::Text));
    TPedidoFilho pedido;
    pedido.roteiro = QString::fromUtf8(lista.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const TResultadoFilho resultado = ExecutaFilho(pedido);
    imprime(resultado.saida);
    EXPECT_TRUE(resultado.tipo.isEmpty())
        << resultado.tipo.toStdString() << ": " << resultado.descricao.toStdString();
}

// A reduced list is replayed from its text: every kind of action reads back
// as it was written, and a line of no action is left out.
TEST(AcaoPasseio, LinhaLidaDescreveAMesmaAcao)
{
    for (const char *linha :
         {"tecla Zelm2016 Ctrl+N", "tecla FormMessageZelm#1 ,", "tecla FoPreview Shift+Backtab",
          "tecla QMenu Alt+Down", "tecla Zelm2016 /", "clique Zelm2016 QWidget/QScrollArea#10/DeNome 12,5",
          "duplo FormMessageZelm Panel1/Panel6/SpeedButton3 4,21", "clique QMenu . 188,214",
          "fecha FoPendencias"}) {
        const auto acao = TAcaoPasseio::Le(QString::fromLatin1(linha));
        ASSERT_TRUE(acao.has_value()) << linha;
        EXPECT_EQ(acao->Descreve().toStdString(), linha);
    }
    for (const char *linha : {"# o programa começa", "clique Zelm2016 QWidget", "tecla", "pula Zelm2016"})
        EXPECT_FALSE(TAcaoPasseio::Le(QString::fromUtf8(linha)).has_value()) << linha;
}

namespace {
// Faults the walk found, replayed as it found them from the start up to the
// statement page of the first beneficiary: the walk ends with no fault.
void RepeteDaPaginaDoComprovante(const QStringList &acoes)
{
    TPedidoFilho pedido;
    pedido.roteiro =
        QStringList{
            QStringLiteral("tecla Zelm2016 A"),
            QStringLiteral("tecla FoNovidade Tab"),
            QStringLiteral("clique Zelm2016 "
                           "QWidget/QStackedWidget/splDivisor/tkrotrArvore/tArvore/"
                           "qt_scrollarea_viewport 104,407"),
        } +
        acoes;
    const TResultadoFilho resultado = ExecutaFilho(pedido);
    EXPECT_TRUE(resultado.tipo.isEmpty())
        << resultado.tipo.toStdString() << ": " << resultado.descricao.toStdString() << "\n"
        << resultado.saida.right(4000).toStdString();
}

const QString PaginaPessoaFisica = QStringLiteral(
    "QWidget/QStackedWidget/splDivisor/FrDeclaracao/PgDeclaracao/QScrollArea#10/qt_scrollarea_viewport/"
    "TsComprovante/FrComprovante/PgComprovante/RendTributaveis/sbPessoaFisica/qt_scrollarea_viewport/"
    "QWidget/");
} // namespace

// The search closed while the focus, coming back to the main window, runs a
// field's leave check and its message: the search was deleted inside that
// message's loop, under the focus change that was still setting the focus on
// one of its fields.
TEST(AchadosPasseio, PesquisaFechadaDuranteAMensagemDoCampoDeixado)
{
    RepeteDaPaginaDoComprovante({
        QStringLiteral("tecla Zelm2016 Ctrl+S"),
        QStringLiteral("clique Zelm2016 ") + PaginaPessoaFisica + QStringLiteral("FrameRRA0/ZelmEdit06 43,1"),
        QStringLiteral("fecha FoPesquisar"),
        QStringLiteral("tecla FormMessageZelm Esc"),
    });
}

// The person's statement memo holds more than its 500 characters, as
// stored: closing the main window from a field of the statement refuses it
// with one message and stays, instead of asking to leave and then warning
// at each sheet the closing hid.
TEST(AchadosPasseio, MemoAlemDoLimiteRecusadoUmaVezAoFechar)
{
    const QString enter = QStringLiteral("tecla FormMessageZelm Return");
    RepeteDaPaginaDoComprovante({
        QStringLiteral("clique Zelm2016 ") + PaginaPessoaFisica +
            QStringLiteral("QGroupBox#1/edtIsentoOutros 18,9"),
        QStringLiteral("fecha Zelm2016"),
        enter,
        enter,
        enter,
        enter,
        enter,
    });
}
