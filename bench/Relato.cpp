/*
 * Measures benchmark sides in child processes and reports them against a target. A child calls
 * zeraPico once its set-up is done, works, reads picoMemoriaKb and prints its result with
 * imprimeFilho; the parent starts it through executaFilho, gathers the rounds with intercala and
 * hands the series to compara. The base that zeraPico stores belongs to its own process, so reset,
 * work and reading must happen in the same one. Reports go to stdout and, when the environment
 * names a summary file, are appended there as rows.
 */
#include "Relato.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
// Two decimals with a decimal comma. QString::number puts in no thousands separators, so the dot
// replaced is the decimal one: 1234.5 gives "1234,50".
QString numero(double valor)
{
    return QString::number(valor, 'f', 2).replace(u'.', u',');
}

QString parDe(double melhor, double mediana, const QString &unidade)
{
    return numero(melhor) + QStringLiteral(" / ") + numero(mediana) + unidade;
}

// The resident size when the peak was last reset, in kB.
long g_base = 0;

// A "VmHWM:" or "VmRSS:" figure of /proc/self/status, in kB; 0 if not there.
long statusKb(const QByteArray &chave)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // Read whole, not looped on atEnd(), which can be true at once for /proc files, whose size
    // shows as 0.
    const QList<QByteArray> linhas = status.readAll().split('\n');
    for (const QByteArray &linha : linhas)
        if (linha.startsWith(chave))
            return linha.mid(chave.size()).trimmed().split(' ').constFirst().toLong();
    return 0;
}

enum class Situacao { Cumprida, NaoCumprida, SemMeta };

// Without a target, `cumprida` is ignored, since the callers compute it anyway against a target of
// 0.
Situacao situacaoDe(bool comMeta, bool cumprida)
{
    return comMeta ? (cumprida ? Situacao::Cumprida : Situacao::NaoCumprida) : Situacao::SemMeta;
}

// The closing table's row, appended to the file scripts/bench names: path,
// size, floor, path, ratio, target, whether met, memory of the work.
void registra(const QStringList &campos, Situacao situacao, const QString &memoria)
{
    // With the variable unset or empty, the report stays on stdout alone.
    const QByteArray arquivo = qgetenv("ZELM_BENCH_RESUMO");
    if (arquivo.isEmpty())
        return;
    QFile resumo(QString::fromLocal8Bit(arquivo));
    if (!resumo.open(QIODevice::Append | QIODevice::Text))
        return;
    const QString texto = situacao == Situacao::Cumprida      ? QStringLiteral("cumprida")
                          : situacao == Situacao::NaoCumprida ? QStringLiteral("NÃO cumprida")
                                                              : QStringLiteral("-");
    // Nothing escapes the separator, so no field may hold a '|'.
    resumo.write((QStringList(campos + QStringList{texto, memoria}).join(u'|') + u'\n').toUtf8());
}

QString metaDe(double metaRazao)
{
    return metaRazao > 0 ? QStringLiteral("até ") + numero(metaRazao) + u'x' : QStringLiteral("sem meta");
}
} // namespace

namespace Relato {
// Zero, negative, non-numeric or overflowing values fall back to `padrao`.
int linhas(int padrao)
{
    bool ok = false;
    const int valor = qEnvironmentVariableIntValue("ZELM_BENCH_LINHAS", &ok);
    return ok && valor > 0 ? valor : padrao;
}

int rodadas()
{
    bool ok = false;
    const int valor = qEnvironmentVariableIntValue("ZELM_BENCH_RODADAS", &ok);
    return ok && valor > 0 ? valor : 3;
}

// Writing 5 to clear_refs makes Linux drop VmHWM to the current resident size, so that set-up
// memory no longer counts in the peak. If the file can't be opened, g_base keeps its earlier
// value, 0 at first, and the whole process is counted.
void zeraPico()
{
    QFile limpa(QStringLiteral("/proc/self/clear_refs"));
    if (limpa.open(QIODevice::WriteOnly) && limpa.write("5") == 1)
        g_base = statusKb("VmRSS:");
}

// Growth since zeraPico: a peak of 52000 kB over a base of 40000 gives 12000. Where VmHWM can't be
// read, getrusage gives the peak of the process's whole life, which zeraPico doesn't reset.
long picoMemoriaKb()
{
    long pico = statusKb("VmHWM:");
    if (pico == 0) {
        rusage uso{};
        getrusage(RUSAGE_SELF, &uso);
        pico = uso.ru_maxrss;
    }
    return std::max(0L, pico - g_base);
}

void tempo(const QString &caminho, const QString &mede, double segundos, double piso, double metaRazao)
{
    const double razao = piso > 0 ? segundos / piso : 0;
    const bool comMeta = metaRazao > 0;
    // Compares the unrounded ratio: 1.504 against a target of 1.5 prints as "1,50x" and still
    // isn't met.
    const bool cumprida = razao <= metaRazao;
    std::printf("%s\n  mede: %s\n  tempo %s s; piso %s s; razão %sx (%s)%s\n", qPrintable(caminho),
                qPrintable(mede), qPrintable(numero(segundos)), qPrintable(numero(piso)),
                qPrintable(numero(razao)), qPrintable(metaDe(metaRazao)),
                comMeta ? (cumprida ? ": cumprida" : ": NÃO cumprida") : "");
    std::fflush(stdout);
    registra({caminho, QStringLiteral("-"), numero(piso) + QStringLiteral(" s"),
              numero(segundos) + QStringLiteral(" s"), numero(razao) + u'x', metaDe(metaRazao)},
             situacaoDe(comMeta, cumprida), QStringLiteral("-"));
}

// The target here is an allowance added to the floor, not a ratio: 120 MB against a floor of 100
// with 25 to spare is met, and is recorded as "20,00 MB a mais".
void memoria(const QString &caminho, const QString &mede, double crescimentoMb, double pisoMb, double folgaMb)
{
    const bool cumprida = crescimentoMb <= pisoMb + folgaMb;
    std::printf("%s\n  mede: %s\n  crescimento %s MB; piso %s MB (meta até piso + %s MB): %s\n",
                qPrintable(caminho), qPrintable(mede), qPrintable(numero(crescimentoMb)),
                qPrintable(numero(pisoMb)), qPrintable(numero(folgaMb)),
                cumprida ? "cumprida" : "NÃO cumprida");
    std::fflush(stdout);
    registra({caminho, QStringLiteral("memória"), numero(pisoMb) + QStringLiteral(" MB"),
              numero(crescimentoMb) + QStringLiteral(" MB"),
              numero(crescimentoMb - pisoMb) + QStringLiteral(" MB a mais"),
              QStringLiteral("até ") + numero(folgaMb) + QStringLiteral(" MB a mais")},
             cumprida ? Situacao::Cumprida : Situacao::NaoCumprida, QStringLiteral("-"));
}

// The line executaFilho parses: three fields parted by single spaces, printed last. Seconds keep
// three decimals, so work under half a millisecond reaches the parent as 0.
void imprimeFilho(const Filho &filho)
{
    std::printf("%d %.3f %ld\n", filho.vistos, filho.segundos, filho.picoKb);
}

// Runs this same executable again, so each measurement starts with fresh process memory. A
// QCoreApplication must exist, as its path is asked for.
Filho executaFilho(const QStringList &argumentos)
{
    QProcess processo;
    processo.start(QCoreApplication::applicationFilePath(), argumentos);
    processo.waitForFinished(-1);
    const QString saida = QString::fromLatin1(processo.readAllStandardOutput()).trimmed();
    // Only the last line counts, so a child may print other text before it: "900 1.250 20480" is
    // 900 seen, 1.25 s and 20480 kB. Empty output splits into one empty piece, which the count of
    // three below rejects.
    const QStringList partes = saida.split(u'\n').constLast().split(u' ');
    if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0 || partes.size() != 3) {
        std::fprintf(stderr, "execução filha %s falhou (código %d): %s %s\n",
                     qPrintable(argumentos.join(u' ')), processo.exitCode(), qPrintable(saida),
                     processo.readAllStandardError().constData());
        // Ends the whole benchmark, so no failed run enters a series as a time of 0.
        std::exit(1);
    }
    return {partes.at(0).toInt(), partes.at(1).toDouble(), partes.at(2).toLong()};
}

double Serie::melhor() const
{
    return segundos.empty() ? 0 : *std::min_element(segundos.begin(), segundos.end());
}

double Serie::mediana() const
{
    if (segundos.empty())
        return 0;
    // Sorts a copy, leaving `segundos` in the order of the rounds. An even count takes the mean of
    // the middle two: 4, 1, 3, 2 gives 2.5.
    std::vector<double> ordem = segundos;
    std::sort(ordem.begin(), ordem.end());
    const size_t meio = ordem.size() / 2;
    return ordem.size() % 2 == 1 ? ordem[meio] : (ordem[meio - 1] + ordem[meio]) / 2;
}

// The floor goes in first and comes out at index 0; swapping either order alone would invert the
// ratio.
Par intercala(const std::function<Filho()> &piso, const std::function<Filho()> &caminho, int vezes)
{
    const std::vector<Serie> series = intercalaTodos({piso, caminho}, vezes);
    return {series.at(0), series.at(1)};
}

// Each round runs every side once, A B A B rather than A A B B, so that a machine slowing down or
// warming up weighs on all sides alike.
std::vector<Serie> intercalaTodos(const std::vector<std::function<Filho()>> &lados, int vezes)
{
    std::vector<Serie> series(lados.size());
    for (int i = 0; i < vezes; ++i)
        for (size_t lado = 0; lado < lados.size(); ++lado) {
            const Filho filho = lados[lado]();
            Serie &serie = series[lado];
            serie.segundos.push_back(filho.segundos);
            // The count kept is the last round's, while the peak is the highest of all rounds.
            serie.vistos = filho.vistos;
            serie.picoKb = std::max(serie.picoKb, filho.picoKb);
        }
    return series;
}

void compara(const QString &caminho, const QString &tamanho, const QString &mede, const Par &par,
             double metaRazao)
{
    // Best over best and median over median, but the best alone decides the target: bests of 1.2
    // and 1.0 s with medians of 1.8 and 1.2 s print "1,20x / 1,50x" and meet a target of 1.3. A
    // floor of 0 gives a ratio of 0 instead of a division by zero.
    const double melhor = par.piso.melhor() > 0 ? par.caminho.melhor() / par.piso.melhor() : 0;
    const double mediana = par.piso.mediana() > 0 ? par.caminho.mediana() / par.piso.mediana() : 0;
    const bool comMeta = metaRazao > 0;
    const bool cumprida = melhor <= metaRazao;
    const QString memoria = numero(static_cast<double>(par.caminho.picoKb) / 1024.0) +
                            QStringLiteral(" MB (piso ") +
                            numero(static_cast<double>(par.piso.picoKb) / 1024.0) + QStringLiteral(" MB)");
    std::printf("%s, %s\n  mede: %s\n  %zu rodadas intercaladas, melhor / mediana: tempo %s s; piso %s s; "
                "razão %s (%s)%s\n  memória do trabalho: %s\n",
                qPrintable(caminho), qPrintable(tamanho), qPrintable(mede), par.caminho.segundos.size(),
                qPrintable(parDe(par.caminho.melhor(), par.caminho.mediana(), QString())),
                qPrintable(parDe(par.piso.melhor(), par.piso.mediana(), QString())),
                qPrintable(parDe(melhor, mediana, QStringLiteral("x"))), qPrintable(metaDe(metaRazao)),
                comMeta ? (cumprida ? ": cumprida" : ": NÃO cumprida") : "", qPrintable(memoria));
    std::fflush(stdout);
    registra({caminho, tamanho, parDe(par.piso.melhor(), par.piso.mediana(), QStringLiteral(" s")),
              parDe(par.caminho.melhor(), par.caminho.mediana(), QStringLiteral(" s")),
              parDe(melhor, mediana, QStringLiteral("x")), metaDe(metaRazao)},
             situacaoDe(comMeta, cumprida), memoria);
}
} // namespace Relato
