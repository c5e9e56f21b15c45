#include "Relato.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace {
QString numero(double valor)
{
    return QString::number(valor, 'f', 2).replace(u'.', u',');
}

// The closing table's row, appended to the file scripts/bench names.
enum class Situacao { Cumprida, NaoCumprida, SemMeta };

void registra(const QString &caminho, const QString &medida, const QString &piso, const QString &razao,
              const QString &meta, Situacao situacao)
{
    const QByteArray arquivo = qgetenv("ZELM_BENCH_RESUMO");
    if (arquivo.isEmpty())
        return;
    QFile resumo(QString::fromLocal8Bit(arquivo));
    if (!resumo.open(QIODevice::Append | QIODevice::Text))
        return;
    const QString texto = situacao == Situacao::Cumprida      ? QStringLiteral("cumprida")
                          : situacao == Situacao::NaoCumprida ? QStringLiteral("NÃO cumprida")
                                                              : QStringLiteral("-");
    const QStringList campos{caminho, medida, piso, razao, meta, texto};
    resumo.write((campos.join(u'|') + u'\n').toUtf8());
}
} // namespace

namespace Relato {
int linhas(int padrao)
{
    bool ok = false;
    const int valor = qEnvironmentVariableIntValue("ZELM_BENCH_LINHAS", &ok);
    return ok && valor > 0 ? valor : padrao;
}

long picoMemoriaKb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

void tempo(const QString &caminho, const QString &mede, double segundos, double piso, double metaRazao)
{
    const double razao = piso > 0 ? segundos / piso : 0;
    const bool comMeta = metaRazao > 0;
    const bool cumprida = razao <= metaRazao;
    const QString meta =
        comMeta ? QStringLiteral("até ") + numero(metaRazao) + u'x' : QStringLiteral("sem meta");
    std::printf("%s\n  mede: %s\n  tempo %s s; piso %s s; razão %sx (%s)%s\n", qPrintable(caminho),
                qPrintable(mede), qPrintable(numero(segundos)), qPrintable(numero(piso)),
                qPrintable(numero(razao)), qPrintable(meta),
                comMeta ? (cumprida ? ": cumprida" : ": NÃO cumprida") : "");
    std::fflush(stdout);
    registra(caminho, numero(segundos) + QStringLiteral(" s"), numero(piso) + QStringLiteral(" s"),
             numero(razao) + u'x', meta,
             comMeta ? (cumprida ? Situacao::Cumprida : Situacao::NaoCumprida) : Situacao::SemMeta);
}

void memoria(const QString &caminho, const QString &mede, double crescimentoMb, double pisoMb, double folgaMb)
{
    const bool cumprida = crescimentoMb <= pisoMb + folgaMb;
    std::printf("%s\n  mede: %s\n  crescimento %s MB; piso %s MB (meta até piso + %s MB): %s\n",
                qPrintable(caminho), qPrintable(mede), qPrintable(numero(crescimentoMb)),
                qPrintable(numero(pisoMb)), qPrintable(numero(folgaMb)),
                cumprida ? "cumprida" : "NÃO cumprida");
    std::fflush(stdout);
    registra(caminho, numero(crescimentoMb) + QStringLiteral(" MB"), numero(pisoMb) + QStringLiteral(" MB"),
             numero(crescimentoMb - pisoMb) + QStringLiteral(" MB a mais"),
             QStringLiteral("até ") + numero(folgaMb) + QStringLiteral(" MB a mais"),
             cumprida ? Situacao::Cumprida : Situacao::NaoCumprida);
}

void imprimeFilho(const Filho &filho)
{
    std::printf("%d %.3f %ld\n", filho.vistos, filho.segundos, filho.picoKb);
}

Filho executaFilho(const QStringList &argumentos)
{
    QProcess processo;
    processo.start(QCoreApplication::applicationFilePath(), argumentos);
    processo.waitForFinished(-1);
    const QString saida = QString::fromLatin1(processo.readAllStandardOutput()).trimmed();
    const QStringList partes = saida.split(u'\n').constLast().split(u' ');
    if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0 || partes.size() != 3) {
        std::fprintf(stderr, "execução filha %s falhou (código %d): %s %s\n",
                     qPrintable(argumentos.join(u' ')), processo.exitCode(), qPrintable(saida),
                     processo.readAllStandardError().constData());
        std::exit(1);
    }
    return {partes.at(0).toInt(), partes.at(1).toDouble(), partes.at(2).toLong()};
}
} // namespace Relato
