#include "passeio/Passeio.h"
#include "delivery/GravacaoAnexosTeste.h"
#include "passeio/AberturasExternas.h"
#include "passeio/ExecucaoFilho.h"
#include "passeio/Isolamento.h"
#include "passeio/Plantadas.h"
#include "store/QuadroVerificaTeste.h"
#include "support/ExcecaoEmEvento.h"

#include "annexes/InstalaAnexos.h"
#include "app/Partida.h"
#include "app/SinaisEncerramento.h"
#include "domain/ambiente/EstadoProcesso.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/ambiente/SinaisProcesso.h"
#include "editing/InstalaEdicao.h"
#include "import_wizards/InstalaImportacao.h"
#include "reports/InstalaRelatorios.h"
#include "shell/mensagens/ExibidorMensagensJanela.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/principal/FoPrincipal.h"
#include "shell/principal/FoPrincipalServicos.h"
#include "store/Colecao.h"
#include "store/CopiaSeguranca.h"
#include "store/arquivo/ArquivoCompactadoZip.h"
#include "transmission/InstalaTransmissao.h"

#include "delivery/LeiauteTeste.h"
#include "domain/mensagens/Erro.h"
#include "store/VerificaAnexos.h"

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
          << "assinatura: " << resultado.assinatura << "\n"
          << "ações reduzidas (" << reduzida.size() << " de " << resultado.acoes.size() << "):\n";
    for (const QString &acao : reduzida)
        saida << "    " << acao << "\n";
    if (const QString pilha = resultado.Pilha(); !pilha.isEmpty())
        saida << "pilha:\n" << pilha << "\n";
    return texto;
}

void imprime(const QString &texto)
{
    std::fputs(texto.toUtf8().constData(), stdout);
    std::fflush(stdout);
}
} // namespace

namespace {
// The rows of each table of a database file.
QMap<QString, int> contagens(const QString &arquivo)
{
    QMap<QString, int> linhas;
    const ConteudoBanco conteudo = LeConteudoBanco(arquivo);
    for (auto tabela = conteudo.cbegin(); tabela != conteudo.cend(); ++tabela)
        linhas.insert(tabela.key(), int(tabela->size()));
    return linhas;
}

// Windows through which a user may take a declaration out of the catalogue
// on purpose: deleting it, restoring a backup over it, repairing it.
const QStringList JanelasQueRetiramDeclaracoes{QStringLiteral("FoExcluiDeclaracao"),
                                               QStringLiteral("FormAssistCopSeg"),
                                               QStringLiteral("FoRepararBanco")};

// Qt's warnings of a misuse of its widgets: each is a fault of the program,
// though Qt goes on.
bool avisoDeMauUso(QtMsgType tipo, const QString &texto)
{
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg)
        return true;
    static const QStringList sinais{
        QStringLiteral("Recursive repaint"),
        QStringLiteral("was deleted"),
        QStringLiteral("deleted while"),
        QStringLiteral("Cannot send events to objects owned by a different thread"),
        QStringLiteral("Timers cannot be"),
        QStringLiteral("QBasicTimer"),
        QStringLiteral("A paint device can only be painted by one painter"),
        QStringLiteral("Paint device returned engine == 0"),
        QStringLiteral("Attempting to add QLayout"),
        QStringLiteral("which already has a layout"),
        QStringLiteral("QObject::connect: No such"),
        QStringLiteral("QObject::connect: Cannot"),
        QStringLiteral("QMetaObject::invokeMethod: No such method"),
        QStringLiteral("ASSERT"),
    };
    for (const QString &sinal : sinais)
        if (texto.contains(sinal))
            return true;
    return false;
}
} // namespace

// The child: a company declaration with every group and record (the
// delivery tests' full declaration), the whole program installed as it
// starts, and the walk over it, ended through the program's own exit; then
// every declaration of the catalogue must open, pass its verification
// without an error of its own and give its delivery file.
class PasseioFilho : public TesteGravacaoAnexos
{
protected:
    void instalaPrograma()
    {
        // A fatal end of the program during the walk is a fault too; the
        // end a signal asked for ends the walk.
        EstadoProcesso::DefineEncerramento([this](int codigo) {
            if (m_fimPorSinal)
                m_fimPorSinal(codigo);
            EscrevePilha();
            TPasseio::Falha(
                QStringLiteral("encerramento"),
                QStringLiteral("o programa encerrou-se como em falha fatal (código %1)").arg(codigo));
        });
        // The program would show its text in a message; no handler took it.
        ExcecaoEmEvento::Define([](const std::exception &erro) {
            EscrevePilhaDoLancamento();
            const auto *propria = dynamic_cast<const TErro *>(&erro);
            const QString texto =
                propria != nullptr ? propria->GetMensagem() : QString::fromUtf8(erro.what());
            TPasseio::Falha(QStringLiteral("excecao"),
                            QStringLiteral("exceção lançada de um evento: %1").arg(texto),
                            QStringLiteral("exceção: %1").arg(TPasseio::SemNumeros(texto)));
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
        // leaves it (but for one seed in five, which starts from the real
        // dialog); every later one shows the real start dialog.
        servicos.ExecutaInicial =
            [real = servicos.ExecutaInicial, primeira = !m_comDialogoInicial, chave = m_declaracao.GetChave(),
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

    // Beside the full declaration, declarations a user makes: a person's
    // with the notary sheet, and a company's in a special situation, each
    // reached from the start dialog.
    void declaracoesAdicionais()
    {
        const auto inclui = [this](const QString &base, const QString &nome, const auto &completa) {
            TZelm declaracao;
            declaracao.GetContribuinte().SetNi(ni(base));
            declaracao.GetContribuinte().Nome().SetTexto(nome);
            declaracao.SetAnoCalendario(QStringLiteral("2015"));
            declaracao.SetCodigoNaturezaTolerante(base.size() == 9 ? 9 : 0);
            TResponsavel &responsavel = declaracao.GetResponsavel();
            responsavel.SetNi(ni(QStringLiteral("123456789")));
            responsavel.Nome().SetTexto(QStringLiteral("José da Silva"));
            responsavel.Fone().Ddd().SetTexto(QStringLiteral("61"));
            responsavel.Fone().Numero().SetTexto(QStringLiteral("33334444"));
            responsavel.Email().SetTexto(QStringLiteral("resp@exemplo.com.br"));
            if (base.size() != 9)
                declaracao.GetRespCnpj().SetNi(ni(QStringLiteral("987654321")));
            completa(declaracao);
            catalogo().IncluiDeclaracao(declaracao);
            declaracao.LiberaColecoes();
        };
        inclui(QStringLiteral("111222333"), QStringLiteral("Maria do Cartório"),
               [](TZelm &pessoa) { pessoa.SetServicoNotarial(true); });
        inclui(QStringLiteral("445566770001"), QStringLiteral("Comércio Encerrado Ltda"), [](TZelm &empresa) {
            empresa.SetSituacaoEspecial(true);
            empresa.SetDataEvento(QStringLiteral("30/06/2015"));
        });
    }

    // Files a user has at hand to import: a delivery file the program
    // wrote, and one cut short.
    void arquivosNaPastaDoUsuario()
    {
        const QDir casa(QDir::homePath());
        TfoGravacao gravacao(parametros(), sobrescreve());
        QString caminho = casa.filePath(QStringLiteral("ENTREGA.DEC"));
        ASSERT_EQ(gravacao.GravaDeclaracao(caminho), TfoGravacao::Gravado)
            << gravacao.MensagemErro().toStdString();
        const QByteArray bytes = conteudo(caminho);
        QFile danificado(casa.filePath(QStringLiteral("DANIFICADA.DEC")));
        ASSERT_TRUE(danificado.open(QIODevice::WriteOnly));
        danificado.write(bytes.left(bytes.size() / 2));
    }

    // A backup of the whole database and one of the full declaration,
    // written as the program writes them, for the restore to read; the
    // database must be closed.
    void copiasNaPastaDoUsuario()
    {
        const QDir casa(QDir::homePath());
        TArquivoCompactadoZip zip;
        const auto arquivos = ArquivosDoBanco(m_programa.dados(), credenciaisTeste());
        ASSERT_TRUE(arquivos.has_value());
        ASSERT_EQ(GravaCopia(zip, *arquivos, casa.filePath(QStringLiteral("COPIA.cmp")), {}),
                  ResultadoCompressao::Sucesso);
        ASSERT_EQ(GravaCopia(zip, {m_arquivo}, casa.filePath(QStringLiteral("DECLARACAO.dbk")), {}),
                  ResultadoCompressao::Sucesso);
    }

    // The catalogue's declarations: key and database file.
    QMap<QString, QString> declaracoesDoCatalogo() const
    {
        QMap<QString, QString> declaracoes;
        const QList<QVariantList> linhas =
            LinhasArquivo(PastaPrograma::catalogo(), QStringLiteral("SELECT ZELM_DK, ARQUIVO FROM ZELMS"));
        for (const QVariantList &linha : linhas)
            declaracoes.insert(linha[0].toString().trimmed(),
                               QDir(m_programa.dados()).filePath(linha[1].toString().trimmed()));
        return declaracoes;
    }

    // Before the program's exit: what each declaration holds.
    void retrataAntesDaSaida()
    {
        m_antesDaSaida.clear();
        for (const QString &arquivo : declaracoesDoCatalogo())
            if (QFileInfo::exists(arquivo))
                m_antesDaSaida.insert(arquivo, contagens(arquivo));
    }

    // After it: the program ended as it should, and took nothing stored
    // with it (the record in hand is stored or was refused, never lost).
    void confereSaida()
    {
        if (EstadoProcesso::Abortado)
            TPasseio::Falha(QStringLiteral("saida"), QStringLiteral("a saída do programa terminou abortada"));
        for (auto antes = m_antesDaSaida.cbegin(); antes != m_antesDaSaida.cend(); ++antes) {
            const QMap<QString, int> depois = contagens(antes.key());
            for (auto tabela = antes->cbegin(); tabela != antes->cend(); ++tabela)
                if (depois.value(tabela.key()) < tabela.value())
                    TPasseio::Falha(QStringLiteral("saida-perde-registro"),
                                    QStringLiteral("a saída do programa levou %1 de %2 linhas de %3 em %4")
                                        .arg(tabela.value() - depois.value(tabela.key()))
                                        .arg(tabela.value())
                                        .arg(tabela.key(), QFileInfo(antes.key()).fileName()),
                                    tabela.key());
        }
    }

    // Every declaration of the catalogue opens, passes its verification
    // and gives its delivery file; messages are only written down now that
    // nobody answers them. The declarations there before the walk are
    // still there, unless the user took one out on purpose.
    void confereDeclaracoes(const QStringList &antes, const QSet<QString> &janelasVistas)
    {
        TColecao::LiberaConexoes();
        RegistroMensagens registro;
        const QMap<QString, QString> declaracoes = declaracoesDoCatalogo();
        bool retirouDeProposito = false;
        for (const QString &janela : JanelasQueRetiramDeclaracoes)
            retirouDeProposito = retirouDeProposito || janelasVistas.contains(janela);
        for (const QString &chave : antes)
            if (!declaracoes.contains(chave) && !retirouDeProposito)
                TPasseio::Falha(
                    QStringLiteral("declaracao-sumiu"),
                    QStringLiteral("a declaração %1 saiu do catálogo sem que o usuário a excluísse")
                        .arg(chave));
        for (auto declaracao = declaracoes.cbegin(); declaracao != declaracoes.cend(); ++declaracao) {
            const QString falha = confereDeclaracao(declaracao.key(), declaracao.value());
            const QString mensagens = registro.textos().join(QStringLiteral(" | "));
            if (!falha.isEmpty() || !mensagens.isEmpty())
                TPasseio::Falha(QStringLiteral("declaracao-nao-abre"),
                                QStringLiteral("a declaração %1 depois do passeio: %2 %3")
                                    .arg(declaracao.key(), falha, mensagens),
                                falha.section(QLatin1Char(':'), 0, 0) + QLatin1Char(' ') + mensagens);
            TColecao::LiberaConexoes();
        }
    }

    // What went wrong with one declaration, or nothing.
    QString confereDeclaracao(const QString &chave, const QString &arquivo)
    {
        try {
            TColecaoZelm catalogo;
            TZelm declaracao;
            declaracao.SetChave(chave);
            if (!catalogo.AbreDeclaracao(declaracao))
                return QStringLiteral("não abriu");
            QuadroRegistro quadro;
            int32_t contador = 0;
            TErros lista(true);
            declaracao.SetErros(&lista);
            TVerificaAnexosZelm anexos(declaracao);
            declaracao.Verifica(lista, quadro, contador, anexos);
            declaracao.SetErros(nullptr);

            TParametrosGravacao parametros;
            parametros.arquivoBanco = arquivo;
            parametros.anoConsulta = declaracao.GetAnoCalendario();
            parametros.anoCalendario = declaracao.GetAnoCalendario();
            parametros.tipoDeclaracao = declaracao.GetTipoDeclaracao();
            parametros.numeroRecibo = declaracao.GetNrRecibo().GetTexto().left(10);
            parametros.uf = QStringLiteral("DF");
            declaracao.LiberaColecoes();
            TColecao::LiberaConexoes();
            TfoGravacao gravacao(parametros, sobrescreve());
            QString caminho = QDir(pastaSaida()).filePath(chave + QStringLiteral(".dec"));
            if (gravacao.GravaDeclaracao(caminho) != TfoGravacao::Gravado)
                return QStringLiteral("o arquivo de entrega não foi gravado: ") + gravacao.MensagemErro();
            // A declaration the verification passes is one the program
            // lets the user deliver: the layout must take its file.
            TVerificaLeiaute leiaute(parametros.anoCalendario);
            const QStringList recusas = TVerificaLeiaute::Recusas(leiaute.Verifica(corpo(caminho)));
            if (quadro.numErros == 0 && !recusas.isEmpty())
                return QStringLiteral("o leiaute recusa o arquivo de entrega: ") +
                       recusas.join(QStringLiteral(" | "));
        } catch (const TErro &erro) {
            return QStringLiteral("erro: ") + erro.GetMensagem();
        } catch (const std::exception &erro) {
            return QStringLiteral("erro: ") + QString::fromUtf8(erro.what());
        }
        return {};
    }

    QMap<QString, QMap<QString, int>> m_antesDaSaida;
    bool m_comDialogoInicial = false;
    // Where the program's end by a signal goes; never returns.
    std::function<void(int)> m_fimPorSinal;
};

TEST_F(PasseioFilho, Caminha)
{
    if (qEnvironmentVariableIsEmpty(AmbientePasseio::Filho))
        GTEST_SKIP() << "only in the child process a Passeio test starts";
    if (const QByteArray pasta = qgetenv(AmbientePasseio::Pasta); !pasta.isEmpty())
        IsolaNaPasta(pasta);
    InstalaRelatoDeQueda();
    static const QtMessageHandler anterior =
        qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto) {
            // Random keys and clicks often go where nothing takes them.
            if (texto.contains(QLatin1String("not accepted by receiving widget")) ||
                texto.startsWith(QLatin1String("This plugin does not support")))
                return;
            anterior(tipo, contexto, texto);
            if (avisoDeMauUso(tipo, texto)) {
                EscrevePilha();
                TPasseio::Falha(QStringLiteral("aviso-qt"), texto, TPasseio::SemNumeros(texto).left(100));
            }
        });
    ASSERT_NO_FATAL_FAILURE(declaracaoCompleta());
    declaracoesAdicionais();
    // Only in a child of its own: the home folder is the child's.
    ASSERT_NO_FATAL_FAILURE(arquivosNaPastaDoUsuario());
    m_declaracao.LiberaColecoes();
    TColecao::LiberaConexoes();
    ASSERT_NO_FATAL_FAILURE(copiasNaPastaDoUsuario());
    m_comDialogoInicial = inteiroDoAmbiente(AmbientePasseio::Semente, 1) % 5 == 4;
    instalaPrograma();
    const TAberturasExternas aberturas;
    const QStringList declaracoesAntes = declaracoesDoCatalogo().keys();
    const auto plantada = PlantaFalha(qEnvironmentVariable(AmbientePasseio::Plantada), m_arquivo);

    TConfiguracaoPasseio configuracao;
    configuracao.semente = quint32(inteiroDoAmbiente(AmbientePasseio::Semente, 1));
    configuracao.acoes = inteiroDoAmbiente(AmbientePasseio::Acoes, 100);
    configuracao.espera = inteiroDoAmbiente(AmbientePasseio::Espera, 30);
    configuracao.passoMaximo = inteiroDoAmbiente("ZELM_PASSEIO_PASSO_MAXIMO", configuracao.passoMaximo);
    configuracao.estrito = !qEnvironmentVariableIsEmpty(AmbientePasseio::Estrito);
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
    programa.antesDaSaida = [this] { retrataAntesDaSaida(); };
    programa.depoisDaSaida = [this] { confereSaida(); };
    QSet<QString> janelasVistas;
    {
        TPasseio passeio(configuracao, programa);
        // A signal ends the program as it starts it (no question, what can
        // be stored stored); here the process ends too, once the exit and
        // the catalogue are checked as after Sair.
        SinaisProcesso::BloqueiaEncerramento();
        const TSinaisEncerramento sinais([this, &principal] {
            retrataAntesDaSaida();
            EncerraPorSinal(principal.get());
        });
        m_fimPorSinal = [&, chamado = false](int codigo) mutable {
            // A fatal end while the catalogue is checked is that check's.
            if (std::exchange(chamado, true))
                return;
            if (codigo != EXIT_SUCCESS)
                TPasseio::Falha(QStringLiteral("sinal"),
                                QStringLiteral("o sinal de término encerrou o programa pelo caminho fatal "
                                               "(código %1)")
                                    .arg(codigo));
            confereSaida();
            InstalaExibidorMensagens(nullptr);
            confereDeclaracoes(declaracoesAntes, passeio.JanelasVistas());
            std::fprintf(stderr, "%s %d\n%s\n%s\n", MarcaExecutadas, passeio.Executadas(), MarcaPorSinal,
                         MarcaFimPasseio);
            std::fflush(stderr);
            _exit(EXIT_SUCCESS);
        };
        passeio.Executa();
        m_fimPorSinal = nullptr;
        janelasVistas = passeio.JanelasVistas();
        std::fprintf(stderr, "%s %d\n", MarcaExecutadas, passeio.Executadas());
    }
    InstalaExibidorMensagens(nullptr);
    RestauraServicosPrincipal();
    confereDeclaracoes(declaracoesAntes, janelasVistas);
    // The parent takes a child that ends without this line for a fault.
    std::fprintf(stderr, "%s\n", MarcaFimPasseio);
}

// Where ZELM_PASSEIO_ACHADOS names a file, each reduced fault is added to it
// as it is found.
void anotaAchado(const QString &texto)
{
    const QString arquivo = qEnvironmentVariable("ZELM_PASSEIO_ACHADOS");
    if (arquivo.isEmpty())
        return;
    QFile achados(arquivo);
    if (achados.open(QIODevice::Append | QIODevice::Text))
        achados.write(texto.toUtf8() + '\n');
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
    if (!resultado.isolado)
        imprime(QStringLiteral("semente %1: sem namespace de montagem, o passeio correu só com o ambiente "
                               "apontando para a sua pasta\n")
                    .arg(semente));
    // A walk that ran few of its actions walked nothing (an action chosen
    // is left out only when its window went in between).
    EXPECT_TRUE(!resultado.tipo.isEmpty() || resultado.porSinal || resultado.executadas * 10 >= acoes * 9)
        << "semente " << semente << ": " << resultado.executadas << " de " << acoes << " ações\n"
        << resultado.saida.right(4000).toStdString();
    if (resultado.tipo.isEmpty())
        return;
    imprime(QStringLiteral("semente %1: %2; reduzindo %3 ações...\n")
                .arg(semente)
                .arg(resultado.assinatura)
                .arg(resultado.acoes.size()));
    const QStringList reduzida = ReduzAcoes(resultado.acoes, resultado.assinatura, reducao,
                                            [](const QString &linha) { imprime(linha + "\n"); });
    anotaAchado(relato(semente, resultado, reduzida));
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

INSTANTIATE_TEST_SUITE_P(Ci, Passeio, ::testing::Values(3u, 9u, 22u, 29u, 34u, 41u));

// Many seeds, several children at once: ZELM_PASSEIO_SEMENTES "a-b" or
// "a,b,c". Each distinct fault (its signature) is reduced once and printed
// with its stack; at the end, how many seeds showed each.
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
    int semIsolamento = 0;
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
                const QMutexLocker travado(&trava);
                feitas += resultado.acoes.size();
                semIsolamento += resultado.isolado ? 0 : 1;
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
    imprime(QStringLiteral("%1 ações em %2 sementes; %3 com falha%4\n")
                .arg(feitas)
                .arg(sementes.size())
                .arg(falhas.size())
                .arg(semIsolamento > 0 ? QStringLiteral("; %1 sem namespace de montagem").arg(semIsolamento)
                                       : QString()));

    // The seeds of each signature, in order.
    QMap<QString, QList<quint32>> porAssinatura;
    for (auto falha = falhas.cbegin(); falha != falhas.cend(); ++falha)
        porAssinatura[falha->assinatura] << falha.key();
    for (auto grupo = porAssinatura.cbegin(); grupo != porAssinatura.cend(); ++grupo) {
        const quint32 semente = grupo->first();
        const TResultadoFilho &falha = falhas[semente];
        const QStringList reduzida = ReduzAcoes(falha.acoes, grupo.key(), reducao,
                                                [](const QString &linha) { imprime(linha + "\n"); });
        QStringList outras;
        for (const quint32 outra : grupo->mid(1))
            outras << QString::number(outra);
        const QString texto =
            relato(semente, falha, reduzida) +
            (outras.isEmpty()
                 ? QString()
                 : QStringLiteral("também nas sementes %1\n").arg(outras.join(QStringLiteral(", "))));
        imprime(texto);
        anotaAchado(texto);
        ADD_FAILURE() << texto.toStdString() << "saída do filho:\n" << falha.saida.right(12000).toStdString();
    }
    imprime(QStringLiteral("falhas por assinatura:\n"));
    for (auto grupo = porAssinatura.cbegin(); grupo != porAssinatura.cend(); ++grupo)
        imprime(QStringLiteral("  %1 sementes: %2\n").arg(grupo->size(), 4).arg(grupo.key()));
}

// One list of actions replayed in an isolated child, its output shown:
// ZELM_PASSEIO_REPETE names the file, one action a line; with
// ZELM_PASSEIO_COMO_REDUCAO set, an action that cannot run is skipped.
TEST(PasseioLongo, Repete)
{
    const QString arquivo = qEnvironmentVariable("ZELM_PASSEIO_REPETE");
    if (arquivo.isEmpty())
        GTEST_SKIP() << "ZELM_PASSEIO_REPETE not set";
    QFile lista(arquivo);
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly | QIODevice::Text));
    TPedidoFilho pedido;
    pedido.roteiro = QString::fromUtf8(lista.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // As the reduction replays: an action whose window is gone is left out.
    pedido.estrito = !qEnvironmentVariableIsSet("ZELM_PASSEIO_COMO_REDUCAO");
    const TResultadoFilho resultado = ExecutaFilho(pedido);
    imprime(resultado.saida);
    EXPECT_TRUE(resultado.tipo.isEmpty())
        << resultado.tipo.toStdString() << ": " << resultado.descricao.toStdString();
    if (pedido.estrito) {
        EXPECT_EQ(resultado.executadas, pedido.roteiro->size());
    }
}

// A reduced list is replayed from its text: every kind of action reads back
// as it was written, and a line of no action is left out.
TEST(AcaoPasseio, LinhaLidaDescreveAMesmaAcao)
{
    for (const char *linha : {"tecla Zelm2016 Ctrl+N",
                              "tecla FormMessageZelm#1 ,",
                              "tecla FoPreview Shift+Backtab",
                              "tecla QMenu Alt+Down",
                              "tecla Zelm2016 /",
                              "clique Zelm2016 QWidget/QScrollArea#10/DeNome 12,5",
                              "duplo FormMessageZelm Panel1/Panel6/SpeedButton3 4,21",
                              "clique QMenu . 188,214",
                              "fecha FoPendencias",
                              "sinal FormMessageZelm",
                              "tecla Zelm2016 Alt+Num++",
                              "tecla Zelm2016 Num+-",
                              "tecla Zelm2016 Shift+Ç",
                              "tecla Zelm2016 Á",
                              "tecla Zelm2016 PgDown",
                              "tecla Zelm2016 Ins",
                              "tecla Zelm2016 .",
                              "direito Zelm2016 QWidget/tArvore 30,40",
                              "paira QMenu . 12,7",
                              "roda Zelm2016 QWidget/Grade 10,10 -240",
                              "arrasta Zelm2016 QWidget/splDivisor -3,100 -60,120"}) {
        const auto acao = TAcaoPasseio::Le(QString::fromUtf8(linha));
        ASSERT_TRUE(acao.has_value()) << linha;
        EXPECT_EQ(acao->Descreve().toUtf8().toStdString(), linha);
    }
    for (const char *linha : {"# o programa começa", "clique Zelm2016 QWidget", "tecla", "pula Zelm2016",
                              "roda Zelm2016 QWidget 1,1", "arrasta Zelm2016 QWidget 1,1 x"})
        EXPECT_FALSE(TAcaoPasseio::Le(QString::fromUtf8(linha)).has_value()) << linha;
}

namespace {
// Faults the walk found, replayed from the start up to the statement page of
// the first beneficiary: every action runs and the walk ends with no fault.
void RepeteDaPaginaDoComprovante(const QStringList &acoes)
{
    TPedidoFilho pedido;
    pedido.roteiro =
        QStringList{
            QStringLiteral("tecla FoNovidade Tab"),
            QStringLiteral("clique Zelm2016 "
                           "QWidget/QStackedWidget/splDivisor/tkrotrArvore/tArvore/"
                           "qt_scrollarea_viewport 104,407"),
        } +
        acoes;
    pedido.estrito = true;
    const TResultadoFilho resultado = ExecutaFilho(pedido);
    EXPECT_TRUE(resultado.tipo.isEmpty())
        << resultado.tipo.toStdString() << ": " << resultado.descricao.toStdString() << "\n"
        << resultado.saida.right(4000).toStdString();
    // Every action ran: a replay that left one out would pass untried.
    EXPECT_EQ(resultado.executadas, pedido.roteiro->size());
}

const QString PaginaPessoaFisica = QStringLiteral(
    "QWidget/QStackedWidget/splDivisor/FrDeclaracao/PgDeclaracao/QScrollArea#10/qt_scrollarea_viewport/"
    "TsComprovante/FrComprovante/PgComprovante/RendTributaveis/sbPessoaFisica/qt_scrollarea_viewport/"
    "QWidget/");
} // namespace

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
    });
}

// A replay that meets an action it cannot run fails, naming it, in place of
// passing with the action left out.
TEST(AchadosPasseio, RepeticaoQueNaoExecutaUmaAcaoFalha)
{
    TPedidoFilho pedido;
    // The news window the program opens at the start holds the input.
    pedido.roteiro =
        QStringList{QStringLiteral("tecla FoNovidade Tab"), QStringLiteral("clique FoNovidade NaoExiste 3,3"),
                    QStringLiteral("tecla FoNovidade Tab")};
    pedido.estrito = true;
    const TResultadoFilho resultado = ExecutaFilho(pedido);
    EXPECT_EQ(resultado.tipo.toStdString(), "acao-nao-executada")
        << resultado.saida.right(4000).toStdString();
    EXPECT_TRUE(resultado.descricao.contains(QStringLiteral("ação 2 de 3")) &&
                resultado.descricao.contains(QLatin1String("FoNovidade NaoExiste")))
        << resultado.descricao.toStdString();
}

namespace {
struct FalhaPlantada
{
    const char *nome;
    int acoes;
    // The kinds the walk may give it (a crash is the sanitizer's under
    // the sanitizers) and a part of its signature.
    QStringList tipos;
    const char *assinatura;
};

void PrintTo(const FalhaPlantada &falha, std::ostream *saida)
{
    *saida << falha.nome;
}

class FalhasPlantadas : public ::testing::TestWithParam<FalhaPlantada>
{
};
} // namespace

// Each kind of fault a user meets, planted by the test itself in the walk's
// child, fails the walk of a seed, with a signature of its own.
TEST_P(FalhasPlantadas, OPasseioAsVe)
{
    const FalhaPlantada &falha = GetParam();
    TPedidoFilho pedido;
    pedido.semente = 1;
    pedido.acoes = falha.acoes;
    pedido.limite = 180;
    pedido.plantada = QString::fromLatin1(falha.nome);
    const TResultadoFilho resultado = ExecutaFilho(pedido);
    EXPECT_TRUE(falha.tipos.contains(resultado.tipo))
        << resultado.tipo.toStdString() << ": " << resultado.descricao.toStdString() << "\n"
        << resultado.saida.right(6000).toStdString();
    EXPECT_TRUE(resultado.assinatura.contains(QLatin1String(falha.assinatura)))
        << resultado.assinatura.toStdString();
    if (resultado.tipo == QLatin1String("queda") || resultado.tipo == QLatin1String("sanitizador")) {
        EXPECT_FALSE(resultado.Pilha().isEmpty()) << resultado.saida.right(6000).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Passeio, FalhasPlantadas,
    ::testing::Values(
        FalhaPlantada{"mensagem-que-volta", 150, {QStringLiteral("mensagem-repetida")}, "Falha plantada N."},
        FalhaPlantada{"foco-oculto", 150, {QStringLiteral("foco-perdido")}, "oculto ZelmN"},
        FalhaPlantada{"duas-mensagens",
                      150,
                      {QStringLiteral("mensagens-simultaneas")},
                      "Falha plantada N. + Falha plantada N."},
        FalhaPlantada{"objeto-liberado",
                      150,
                      {QStringLiteral("queda"), QStringLiteral("sanitizador")},
                      "ObjetoPlantado"},
        FalhaPlantada{
            "saida-perde-registro", 40, {QStringLiteral("saida-perde-registro")}, "TB_VALOR_REMESSA"}),
    [](const ::testing::TestParamInfo<FalhaPlantada> &caso) {
        return QString::fromLatin1(caso.param.nome).remove(QLatin1Char('-')).toStdString();
    });
