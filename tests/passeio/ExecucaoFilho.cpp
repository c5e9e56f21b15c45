#include "passeio/ExecucaoFilho.h"

#include "passeio/Isolamento.h"
#include "passeio/Passeio.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <vector>

namespace {
QStringList linhasAcoes(const QString &arquivo)
{
    QFile registro(arquivo);
    QStringList acoes;
    if (!registro.open(QIODevice::ReadOnly | QIODevice::Text))
        return acoes;
    for (const QString &linha : QString::fromUtf8(registro.readAll()).split(QLatin1Char('\n')))
        if (!linha.isEmpty() && !linha.startsWith(QLatin1Char('#')))
            acoes << linha;
    return acoes;
}

void classifica(TResultadoFilho &resultado, const QProcess &processo, bool acabou)
{
    static const QRegularExpression falhaPasseio(QStringLiteral("PASSEIO-FALHA ([^:]+): ([^\n]*)"));
    static const QRegularExpression sanitizador(
        QStringLiteral("(ERROR: AddressSanitizer[^\n]*|runtime error:[^\n]*|ERROR: LeakSanitizer[^\n]*)"));
    const QString &saida = resultado.saida;
    if (saida.contains(QLatin1String("PASSEIO-SEM-ISOLAMENTO"))) {
        resultado.semIsolamento = true;
        return;
    }
    if (const auto achado = sanitizador.match(saida); achado.hasMatch()) {
        resultado.tipo = QStringLiteral("sanitizador");
        resultado.descricao = achado.captured(1).trimmed();
        return;
    }
    if (const auto achado = falhaPasseio.match(saida); achado.hasMatch()) {
        resultado.tipo = achado.captured(1);
        resultado.descricao = achado.captured(2);
        return;
    }
    if (!acabou) {
        resultado.tipo = QStringLiteral("travamento");
        resultado.descricao = QStringLiteral("o processo não terminou no prazo");
        return;
    }
    static const QRegularExpression sinal(QStringLiteral("PASSEIO-SINAL (\\d+)"));
    if (processo.exitStatus() == QProcess::CrashExit) {
        resultado.tipo = QStringLiteral("queda");
        const auto achado = sinal.match(saida);
        resultado.descricao = achado.hasMatch()
                                  ? QStringLiteral("o processo caiu pelo sinal %1").arg(achado.captured(1))
                                  : QStringLiteral("o processo caiu");
        return;
    }
    if (processo.exitCode() != 0) {
        resultado.tipo = QStringLiteral("queda");
        resultado.descricao = QStringLiteral("o processo terminou com o código %1").arg(processo.exitCode());
    } else if (!saida.contains(QLatin1String(MarcaFimPasseio))) {
        resultado.tipo = QStringLiteral("fim-antecipado");
        resultado.descricao = QStringLiteral("o processo terminou antes do fim do passeio");
    }
}
} // namespace

namespace {
TResultadoFilho executaUmaVez(const TPedidoFilho &pedido);
}

TResultadoFilho ExecutaFilho(const TPedidoFilho &pedido)
{
    // Now and then a child started beside others finds its file systems
    // still writable; it stops before the walk, and runs again.
    TResultadoFilho resultado = executaUmaVez(pedido);
    for (int tentativa = 0; resultado.semIsolamento && tentativa < 3; ++tentativa)
        resultado = executaUmaVez(pedido);
    return resultado;
}

namespace {
TResultadoFilho executaUmaVez(const TPedidoFilho &pedido)
{
    TResultadoFilho resultado;
    QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/zelm-passeio-XXXXXX"));
    const QDir raiz(pasta.path());
    for (const char *sub : {"tmp", "home", "firebird"})
        raiz.mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(raiz.filePath(QStringLiteral("tmp")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString registro = raiz.filePath(QStringLiteral("acoes.txt"));

    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromLatin1(AmbientePasseio::Filho), QStringLiteral("1"));
    ambiente.insert(QString::fromLatin1(AmbientePasseio::Semente), QString::number(pedido.semente));
    ambiente.insert(QString::fromLatin1(AmbientePasseio::Acoes), QString::number(pedido.acoes));
    ambiente.insert(QString::fromLatin1(AmbientePasseio::Registro), registro);
    if (pedido.roteiro) {
        const QString roteiro = raiz.filePath(QStringLiteral("roteiro.txt"));
        QFile arquivo(roteiro);
        arquivo.open(QIODevice::WriteOnly | QIODevice::Text);
        arquivo.write(pedido.roteiro->join(QLatin1Char('\n')).toUtf8() + '\n');
        ambiente.insert(QString::fromLatin1(AmbientePasseio::Roteiro), roteiro);
    }
    // Every file the program makes stays in the folder: its temporary
    // program folder, the user's folders, the database engine's locks. No
    // print server is found, so nothing is ever printed.
    ambiente.insert(QStringLiteral("TMPDIR"), raiz.filePath(QStringLiteral("tmp")));
    ambiente.insert(QStringLiteral("HOME"), raiz.filePath(QStringLiteral("home")));
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), raiz.filePath(QStringLiteral("home/.config")));
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), raiz.filePath(QStringLiteral("home/.local/share")));
    ambiente.insert(QStringLiteral("XDG_CACHE_HOME"), raiz.filePath(QStringLiteral("home/.cache")));
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), raiz.filePath(QStringLiteral("tmp")));
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), raiz.filePath(QStringLiteral("firebird")));
    ambiente.insert(QStringLiteral("FIREBIRD_TMP"), raiz.filePath(QStringLiteral("firebird")));
    ambiente.insert(QStringLiteral("CUPS_SERVER"), raiz.filePath(QStringLiteral("sem-impressoras.sock")));
    ambiente.remove(QStringLiteral("DISPLAY"));
    ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));

    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.setProcessChannelMode(QProcess::MergedChannels);
    const QByteArray caminho = QFile::encodeName(raiz.absolutePath());
#ifdef __SANITIZE_ADDRESS__
    // Under AddressSanitizer the child process modifier crashes the parent:
    // the child isolates itself as its walk starts.
    ambiente.insert(QString::fromLatin1(AmbientePasseio::Pasta), QString::fromUtf8(caminho));
    processo.setProcessEnvironment(ambiente);
#else
    processo.setChildProcessModifier([caminho] { IsolaNaPasta(caminho); });
#endif
    processo.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=PasseioFilho.Caminha")});
    const bool acabou = processo.waitForFinished(pedido.limite * 1000);
    if (!acabou) {
        processo.kill();
        processo.waitForFinished(10000);
    }
    resultado.saida = QString::fromUtf8(processo.readAll());
    resultado.acoes = linhasAcoes(registro);
    classifica(resultado, processo, acabou);
    return resultado;
}
} // namespace

QStringList ReduzAcoes(const QStringList &acoes, const QString &tipo, int segundos,
                       const std::function<void(const QString &)> &progresso)
{
    const QDeadlineTimer prazo(qint64(segundos) * 1000);
    const int paralelo = std::max(1, qEnvironmentVariableIntValue("ZELM_PASSEIO_PARALELO"));
    QStringList atual = acoes;
    // The complements tried side by side, `paralelo` children at once; the
    // first (in order) that still shows the fault wins, cut to the actions
    // its replay reached.
    const auto primeiraQueReproduz = [&](const QList<QStringList> &candidatas) -> std::optional<QStringList> {
        for (qsizetype inicio = 0; inicio < candidatas.size() && !prazo.hasExpired(); inicio += paralelo) {
            const qsizetype fim = std::min<qsizetype>(inicio + paralelo, candidatas.size());
            QList<TResultadoFilho> resultados(fim - inicio);
            std::vector<std::unique_ptr<QThread>> trabalhos;
            for (qsizetype i = inicio; i < fim; ++i)
                trabalhos.emplace_back(QThread::create([&candidatas, &resultados, i, inicio] {
                    TPedidoFilho pedido;
                    pedido.roteiro = candidatas[i];
                    pedido.limite = 120 + int(candidatas[i].size()) / 5;
                    resultados[i - inicio] = ExecutaFilho(pedido);
                }));
            for (const auto &trabalho : trabalhos)
                trabalho->start();
            for (const auto &trabalho : trabalhos)
                trabalho->wait();
            for (const TResultadoFilho &resultado : resultados)
                if (resultado.tipo == tipo && !resultado.acoes.isEmpty())
                    return resultado.acoes;
        }
        return std::nullopt;
    };
    qsizetype partes = 2;
    while (atual.size() >= 2 && !prazo.hasExpired()) {
        const qsizetype tamanho = (atual.size() + partes - 1) / partes;
        QList<QStringList> complementos;
        for (qsizetype inicio = 0; inicio < atual.size(); inicio += tamanho)
            complementos << atual.mid(0, inicio) + atual.mid(inicio + tamanho);
        if (const auto menor = primeiraQueReproduz(complementos)) {
            atual = *menor;
            progresso(QStringLiteral("%1 ações ainda dão \"%2\"").arg(atual.size()).arg(tipo));
            partes = std::max<qsizetype>(partes - 1, 2);
            continue;
        }
        if (partes >= atual.size())
            break;
        partes = std::min<qsizetype>(partes * 2, atual.size());
    }
    return atual;
}
