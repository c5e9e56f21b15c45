/*
 * Runs a walk in a child process, which is this same test program started again with a filter, and
 * turns what the child printed into a verdict. Each child gets a temporary folder and an
 * environment pointing into it, and answers through its merged output, its exit and a log of
 * actions. From these come a kind, a description and a signature, a short text meant to be equal
 * for two runs that hit the same fault. The reduction relies on that equality: it replays ever
 * shorter lists of actions and keeps those that still give the same signature.
 */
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

#include <cxxabi.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
// Reads the child's log, passing over blank lines and those starting with #. A log that cannot be
// opened, as when the child ended before making it, gives an empty list.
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

// A name of the stack as backtrace_symbols writes it ("lib(_ZN3Foo3barEv+0x1a)
// [0x...]"), demangled and without its arguments; empty for a frame of no
// name.
QString nomeQuadro(const QString &linha)
{
    // Captures what stands between the parenthesis and the offset. A frame written as "lib(+0x1a)"
    // has no name there and does not match.
    static const QRegularExpression simbolo(QStringLiteral("\\(([^+)]+)\\+0x[0-9a-f]+\\)"));
    const auto achado = simbolo.match(linha);
    if (!achado.hasMatch())
        return {};
    const QByteArray nome = achado.captured(1).toLatin1();
    int estado = 0;
    char *legivel = abi::__cxa_demangle(nome.constData(), nullptr, nullptr, &estado);
    // Names of C functions are not mangled and fail to demangle; they are used as they stand.
    QString texto =
        estado == 0 && legivel != nullptr ? QString::fromLatin1(legivel) : QString::fromLatin1(nome);
    // __cxa_demangle allocates its result with malloc and leaves it to the caller; freeing null
    // after a failure does nothing.
    std::free(legivel);
    // The arguments and template arguments tell nothing more for a signature.
    if (const qsizetype parentese = texto.indexOf(QLatin1Char('(')); parentese > 0)
        texto.truncate(parentese);
    // "Foo::bar(int)" ends as "Foo::bar". A text that begins with a parenthesis, as "(anonymous
    // namespace)::f()" does, stays whole, since cutting there would leave nothing.
    return texto;
}

// The frames that say where a crash was: the fault's place (or, when it is
// no function's, the caller the call left on the stack) and the frames below
// the signal, without the signal's own and abort's.
QStringList quadrosDaQueda(const QString &saida)
{
    static const QStringList doSinal{QStringLiteral("__restore_rt"),
                                     QStringLiteral("raise"),
                                     QStringLiteral("abort"),
                                     QStringLiteral("pthread_kill"),
                                     QStringLiteral("__pthread_kill_implementation"),
                                     QStringLiteral("__pthread_kill_internal"),
                                     QStringLiteral("gsignal")};
    const QStringList linhas = saida.split(QLatin1Char('\n'));
    QStringList quadros;
    const qsizetype lugar = linhas.indexOf(QStringLiteral("PASSEIO-LUGAR"));
    // The two lines after the marker are the fault's place and its caller. The caller is added
    // only when the place has no name, as after a jump through a bad function pointer; the
    // signature then begins with "?".
    if (lugar >= 0 && lugar + 2 < linhas.size()) {
        const QString falta = nomeQuadro(linhas[lugar + 1]);
        quadros << (falta.isEmpty() ? QStringLiteral("?") : falta);
        if (const QString chamador = nomeQuadro(linhas[lugar + 2]); falta.isEmpty() && !chamador.isEmpty())
            quadros << chamador;
    }
    // The search begins at the fault's place when there is one, so the stack taken is the one
    // printed after it.
    const qsizetype pilha = linhas.indexOf(QStringLiteral("PASSEIO-PILHA"), std::max<qsizetype>(lugar, 0));
    if (pilha < 0)
        return quadros;
    bool depoisDoSinal = false;
    for (qsizetype i = pilha + 1; i < linhas.size() && linhas[i] != QLatin1String("PASSEIO-PILHA-FIM"); ++i) {
        const QString nome = nomeQuadro(linhas[i]);
        // The first frames belong to the handler that printed the stack. They are passed over up
        // to and including the first line that mentions __restore_rt or libc.so, where the signal
        // came in.
        if (!depoisDoSinal) {
            depoisDoSinal = linhas[i].contains(QLatin1String("__restore_rt")) ||
                            linhas[i].contains(QLatin1String("libc.so"));
            continue;
        }
        // A recursive function counts once, and the fault's place, already at the front, is not
        // repeated.
        if (nome.isEmpty() || doSinal.contains(nome) || quadros.contains(nome))
            continue;
        quadros << nome;
    }
    return quadros;
}

// The program's frames nearest a fatal end or a Qt warning, past the walk's
// own and the ending's, so that two fatal ends from two places are two
// faults.
QStringList quadrosDoPrograma(const QString &saida)
{
    // Compared by containment and not by equality, because demangled names carry their class or
    // namespace around these words.
    static const QStringList daMarca{QStringLiteral("EscrevePilha"),      QStringLiteral("PasseioFilho"),
                                     QStringLiteral("_Function_handler"), QStringLiteral("EncerraProcesso"),
                                     QStringLiteral("qt_message"),        QStringLiteral("QMessageLogger"),
                                     QStringLiteral("std::function")};
    const QStringList linhas = saida.split(QLatin1Char('\n'));
    const qsizetype pilha = linhas.indexOf(QStringLiteral("PASSEIO-PILHA"));
    QStringList quadros;
    // Stops at three names, at the end marker or at the end of the output. Without a stack in the
    // output pilha is -1 and the loop does not run, so the list stays empty.
    for (qsizetype i = pilha + 1; pilha >= 0 && i < linhas.size() && quadros.size() < 3 &&
                                  linhas[i] != QLatin1String("PASSEIO-PILHA-FIM");
         ++i) {
        const QString nome = nomeQuadro(linhas[i]);
        const bool marca = std::any_of(daMarca.cbegin(), daMarca.cend(),
                                       [&](const QString &parte) { return nome.contains(parte); });
        if (!nome.isEmpty() && !marca && !quadros.contains(nome))
            quadros << nome;
    }
    return quadros;
}

// The kind of a sanitizer's report and the functions of its first frames.
QStringList quadrosDoSanitizador(const QString &saida)
{
    static const QRegularExpression tipo(QStringLiteral("ERROR: \\w+Sanitizer: ([\\w-]+)"));
    static const QRegularExpression quadro(QStringLiteral("^\\s*#\\d+ 0x[0-9a-f]+ in (\\S+)"),
                                           QRegularExpression::MultilineOption);
    QStringList partes;
    if (const auto achado = tipo.match(saida); achado.hasMatch())
        partes << achado.captured(1);
    // At most five parts in all: the kind and four functions, or five functions when the report
    // names no kind, as with a plain "runtime error:". Frames of the sanitizer's own wrappers are
    // passed over without counting.
    for (auto achados = quadro.globalMatch(saida); achados.hasNext() && partes.size() < 5;) {
        const QString nome = achados.next().captured(1);
        if (!nome.startsWith(QLatin1String("__asan")) && !nome.startsWith(QLatin1String("__interceptor")))
            partes << nome;
    }
    return partes;
}

// Numbers such as sizes and codes differ between runs of one fault; "código 134" becomes "código
// N", so the signatures still match.
QString semNumeros(QString texto)
{
    static const QRegularExpression numeros(QStringLiteral("\\d+"));
    return texto.replace(numeros, QStringLiteral("N"));
}

// The first cause that fits wins, and the order goes from the most telling to the least: a
// sanitizer's report, a failure the walk declared, a hang, a crash, an exit code, a missing end
// marker. A report or a declared failure may also end the process by a signal or with a code, so
// testing those first would hide the better description.
void classifica(TResultadoFilho &resultado, const QProcess &processo, bool acabou)
{
    static const QRegularExpression falhaPasseio(QStringLiteral("PASSEIO-FALHA ([^:]+): ([^\n]*)"));
    static const QRegularExpression assinaturaPasseio(QStringLiteral("PASSEIO-ASSINATURA ([^\n]*)"));
    static const QRegularExpression sanitizador(
        QStringLiteral("(ERROR: AddressSanitizer[^\n]*|runtime error:[^\n]*|ERROR: LeakSanitizer[^\n]*)"));
    static const QRegularExpression executadas(QStringLiteral("PASSEIO-EXECUTADAS (\\d+)"));
    const QString &saida = resultado.saida;
    if (const auto achado = executadas.match(saida); achado.hasMatch())
        resultado.executadas = achado.captured(1).toInt();
    resultado.porSinal = saida.contains(QLatin1String(MarcaPorSinal));
    if (const auto achado = sanitizador.match(saida); achado.hasMatch()) {
        resultado.tipo = QStringLiteral("sanitizador");
        resultado.descricao = achado.captured(1).trimmed();
        const QStringList quadros = quadrosDoSanitizador(saida);
        // With no usable frame or kind the description itself stands in, without its numbers and
        // cut to 120 characters.
        resultado.assinatura =
            QStringLiteral("sanitizador: ") + (quadros.isEmpty() ? semNumeros(resultado.descricao).left(120)
                                                                 : quadros.join(QStringLiteral(" < ")));
        return;
    }
    if (const auto achado = falhaPasseio.match(saida); achado.hasMatch()) {
        resultado.tipo = achado.captured(1);
        resultado.descricao = achado.captured(2);
        // A failure may print a signature line of its own, which then takes the place of the
        // description, so the description is free to hold details that vary.
        const auto propria = assinaturaPasseio.match(saida);
        resultado.assinatura = resultado.tipo + QStringLiteral(": ") +
                               semNumeros(propria.hasMatch() ? propria.captured(1) : resultado.descricao);
        if (const QStringList quadros = quadrosDoPrograma(saida); !quadros.isEmpty())
            resultado.assinatura += QStringLiteral(" em ") + quadros.join(QStringLiteral(" < "));
        return;
    }
    // A hang leaves no place to tell it by, so every hang that gets here has the same signature.
    if (!acabou) {
        resultado.tipo = QStringLiteral("travamento");
        resultado.descricao = QStringLiteral("o processo não terminou no prazo");
        resultado.assinatura = resultado.tipo;
        return;
    }
    static const QRegularExpression sinal(QStringLiteral("PASSEIO-SINAL (\\d+)"));
    if (processo.exitStatus() == QProcess::CrashExit) {
        resultado.tipo = QStringLiteral("queda");
        const auto achado = sinal.match(saida);
        resultado.descricao = achado.hasMatch()
                                  ? QStringLiteral("o processo caiu pelo sinal %1").arg(achado.captured(1))
                                  : QStringLiteral("o processo caiu");
        // Each crash its own, by where it happened: only the frames nearest
        // the fault, as the callers further down vary with the way there.
        const QStringList quadros = quadrosDaQueda(saida).mid(0, 3);
        // Three named frames after signal 11 give "queda 11: A < B < C"; without any frame the
        // text after the colon is "sem pilha".
        resultado.assinatura =
            QStringLiteral("queda %1: %2")
                .arg(achado.hasMatch() ? achado.captured(1) : QStringLiteral("?"),
                     quadros.isEmpty() ? QStringLiteral("sem pilha") : quadros.join(QStringLiteral(" < ")));
        return;
    }
    if (processo.exitCode() != 0) {
        resultado.tipo = QStringLiteral("queda");
        resultado.descricao = QStringLiteral("o processo terminou com o código %1").arg(processo.exitCode());
    } else if (!saida.contains(QLatin1String(MarcaFimPasseio))) {
        // The exit code was 0 but the end marker was never printed: something ended the program in
        // the middle of the walk.
        resultado.tipo = QStringLiteral("fim-antecipado");
        resultado.descricao = QStringLiteral("o processo terminou antes do fim do passeio");
    }
    // A walk that reached its end with code 0 has no kind by now, and its signature is left
    // untouched.
    if (!resultado.tipo.isEmpty())
        resultado.assinatura = resultado.tipo + QStringLiteral(": ") + semNumeros(resultado.descricao);
}
} // namespace

namespace {
TResultadoFilho executaUmaVez(const TPedidoFilho &pedido, bool isola);
}

QString TResultadoFilho::Pilha() const
{
    // The sanitizer's report whole; else the walk's own, from the signal or
    // the fatal end to the stack's last frame.
    static const QRegularExpression sanitizador(QStringLiteral("==\\d+==ERROR: "));
    if (const auto achado = sanitizador.match(saida); achado.hasMatch()) {
        // The report runs from its "==number==ERROR:" up to and including the word ABORTING, whose
        // length is the 8 added. Without that word everything to the end of the output is taken.
        const qsizetype fim = saida.indexOf(QLatin1String("ABORTING"), achado.capturedStart());
        return saida.mid(achado.capturedStart(), fim < 0 ? -1 : fim + 8 - achado.capturedStart());
    }
    // The line break in the second marker keeps it from matching the end marker, which begins with
    // the same text.
    qsizetype inicio = saida.indexOf(QLatin1String("PASSEIO-SINAL"));
    if (inicio < 0)
        inicio = saida.indexOf(QLatin1String("PASSEIO-PILHA\n"));
    const qsizetype fim = saida.indexOf(QLatin1String("PASSEIO-PILHA-FIM"), std::max<qsizetype>(inicio, 0));
    // A stack cut short, without its end marker, gives an empty text.
    if (inicio < 0 || fim < 0)
        return {};
    return saida.mid(inicio, fim - inicio);
}

TResultadoFilho ExecutaFilho(const TPedidoFilho &pedido)
{
    // Now and then a child started beside others finds its file systems
    // still writable; it stops before the walk, and runs again. Where no
    // mount namespace can be had at all, it walks with only its environment
    // pointing into its folder: a walk is never skipped.
    TResultadoFilho resultado = executaUmaVez(pedido, true);
    // One isolated try above and up to three more here, each with a new folder and a new process;
    // the loop stops at the first that was isolated.
    for (int tentativa = 0; !resultado.isolado && tentativa < 3; ++tentativa)
        resultado = executaUmaVez(pedido, true);
    if (!resultado.isolado)
        resultado = executaUmaVez(pedido, false);
    return resultado;
}

namespace {
// Prepares the folder and the environment, runs one child to its end or its time limit, and reads
// back what it left. ExecutaFilho calls this from several threads during a reduction, so
// everything it changes is local to the call.
TResultadoFilho executaUmaVez(const TPedidoFilho &pedido, bool isola)
{
    TResultadoFilho resultado;
    // Holds what was asked for until the child reports that it could not isolate itself, which
    // turns it false further down.
    resultado.isolado = isola;
    // The folder is deleted when this function returns, so whatever is wanted from it has to be
    // read before that.
    QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/zelm-passeio-XXXXXX"));
    const QDir raiz(pasta.path());
    for (const char *sub : {"tmp", "home", "firebird"})
        raiz.mkpath(QString::fromLatin1(sub));
    // This folder also serves as XDG_RUNTIME_DIR below, which has to be open to its owner alone.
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
        // The file is closed, and so written out, at the end of this block, before the child
        // starts and reads it.
        QFile arquivo(roteiro);
        arquivo.open(QIODevice::WriteOnly | QIODevice::Text);
        arquivo.write(pedido.roteiro->join(QLatin1Char('\n')).toUtf8() + '\n');
        ambiente.insert(QString::fromLatin1(AmbientePasseio::Roteiro), roteiro);
    }
    if (pedido.estrito)
        ambiente.insert(QString::fromLatin1(AmbientePasseio::Estrito), QStringLiteral("1"));
    if (!pedido.plantada.isEmpty())
        ambiente.insert(QString::fromLatin1(AmbientePasseio::Plantada), pedido.plantada);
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
    // Without these the child does not reach the user's desktop, and its windows do not open
    // there.
    ambiente.remove(QStringLiteral("DISPLAY"));
    ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));

    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    // Standard output and error arrive as one text, in which classifica and Pilha look for the
    // markers of the walk and the reports of the sanitizers alike.
    processo.setProcessChannelMode(QProcess::MergedChannels);
    // Encoded before the start, so that the modifier, which runs in the new process before the
    // program is loaded, finds the bytes ready.
    const QByteArray caminho = QFile::encodeName(raiz.absolutePath());
#ifdef __SANITIZE_ADDRESS__
    // Under AddressSanitizer the child process modifier crashes the parent:
    // the child isolates itself as its walk starts.
    if (isola) {
        ambiente.insert(QString::fromLatin1(AmbientePasseio::Pasta), QString::fromUtf8(caminho));
        // The process took a copy of the environment earlier; without setting it again the added
        // variable would not reach the child.
        processo.setProcessEnvironment(ambiente);
    }
#else
    if (isola)
        processo.setChildProcessModifier([caminho] { IsolaNaPasta(caminho); });
#endif
    processo.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=PasseioFilho.Caminha")});
    // The limit is given in seconds and the wait takes milliseconds.
    const bool acabou = processo.waitForFinished(pedido.limite * 1000);
    if (!acabou) {
        // The second wait lets the killed process end, so that the output it wrote until then can
        // be read.
        processo.kill();
        processo.waitForFinished(10000);
    }
    resultado.saida = QString::fromUtf8(processo.readAll());
    // No walk took place, so there is nothing to classify; isolado being false makes ExecutaFilho
    // try again.
    if (resultado.saida.contains(QLatin1String("PASSEIO-SEM-ISOLAMENTO"))) {
        resultado.isolado = false;
        return resultado;
    }
    resultado.acoes = linhasAcoes(registro);
    classifica(resultado, processo, acabou);
    return resultado;
}
} // namespace

// Cuts the list into parts and replays it with one part missing at a time. If the fault remains,
// the shorter list becomes the current one; if no part can be missed, the parts are made smaller.
// When time runs out the shortest list found so far is returned, which is the given one if nothing
// shorter reproduced the fault.
QStringList ReduzAcoes(const QStringList &acoes, const QString &assinatura, int segundos,
                       const std::function<void(const QString &)> &progresso)
{
    const QDeadlineTimer prazo(qint64(segundos) * 1000);
    // An unset variable or one that is no number reads as 0, which becomes one child at a time.
    const int paralelo = std::max(1, qEnvironmentVariableIntValue("ZELM_PASSEIO_PARALELO"));
    QStringList atual = acoes;
    // The complements tried side by side, `paralelo` children at once; the
    // first (in order) that still shows the fault wins, cut to the actions
    // its replay reached.
    const auto primeiraQueReproduz = [&](const QList<QStringList> &candidatas) -> std::optional<QStringList> {
        // The deadline is looked at only between groups. A group already started runs to its end,
        // so the reduction may take longer than the seconds given.
        for (qsizetype inicio = 0; inicio < candidatas.size() && !prazo.hasExpired(); inicio += paralelo) {
            const qsizetype fim = std::min<qsizetype>(inicio + paralelo, candidatas.size());
            // Given its full size before the threads start, so that each writes its own place and
            // the list is never resized under them.
            QList<TResultadoFilho> resultados(fim - inicio);
            std::vector<std::unique_ptr<QThread>> trabalhos;
            for (qsizetype i = inicio; i < fim; ++i)
                trabalhos.emplace_back(QThread::create([&candidatas, &resultados, i, inicio] {
                    TPedidoFilho pedido;
                    pedido.roteiro = candidatas[i];
                    // Two minutes plus a second for every five actions: a list of 600 gets 240
                    // seconds.
                    pedido.limite = 120 + int(candidatas[i].size()) / 5;
                    resultados[i - inicio] = ExecutaFilho(pedido);
                }));
            for (const auto &trabalho : trabalhos)
                trabalho->start();
            // All threads must end before the results are read, and before the lists they refer to
            // go out of scope.
            for (const auto &trabalho : trabalhos)
                trabalho->wait();
            // Looked through in the order of the candidates and not of their finishing, so the
            // choice does not depend on which child was quicker.
            for (const TResultadoFilho &resultado : resultados)
                if (resultado.assinatura == assinatura && !resultado.acoes.isEmpty())
                    return resultado.acoes;
        }
        return std::nullopt;
    };
    qsizetype partes = 2;
    while (atual.size() >= 2 && !prazo.hasExpired()) {
        // Rounded up, so that the parts cover the whole list: 10 actions in 4 parts give a size of
        // 3, and parts of 3, 3, 3 and 1.
        const qsizetype tamanho = (atual.size() + partes - 1) / partes;
        QList<QStringList> complementos;
        for (qsizetype inicio = 0; inicio < atual.size(); inicio += tamanho)
            complementos << atual.mid(0, inicio) + atual.mid(inicio + tamanho);
        if (const auto menor = primeiraQueReproduz(complementos)) {
            atual = *menor;
            progresso(QStringLiteral("%1 ações ainda dão \"%2\"").arg(atual.size()).arg(assinatura));
            // One part is gone, so one part fewer keeps the remaining ones at about the same size;
            // two is the least that still divides the list.
            partes = std::max<qsizetype>(partes - 1, 2);
            continue;
        }
        // The parts were already single actions, and leaving out any one of them lost the fault,
        // so there is nothing finer to try.
        if (partes >= atual.size())
            break;
        // Doubling stops at one action per part: a list of 5 that never reproduces is tried in 2,
        // 4 and then 5 parts.
        partes = std::min<qsizetype>(partes * 2, atual.size());
    }
    return atual;
}
