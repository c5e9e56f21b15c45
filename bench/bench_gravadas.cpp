// The search of recorded delivery files: 2,000 files (or ZELM_BENCH_LINHAS)
// in nested folders, each with its header and a receipt beside every other
// one, listed by the search the transmission and report wizards use, against
// the floor of a plain recursive listing that reads each file's first line.

#include "Relato.h"
#include "editing/gravadas/DeclaracoesGravadas.h"
#include "store/TabelaMemoria.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {
constexpr int PorPasta = 10;

QByteArray conteudo(int indice)
{
    const QByteArray nome = "EMPRESA NUMERO " + QByteArray::number(indice);
    return "ZELM|2016|2015|N||L35QJS2|\r\nRESPO|12345678909|JOSE DA SILVA|61|33334444|||\r\n"
           "DECPJ|11222333000181|" +
           nome + "|0|98765432100|N|N|N|N|N|N|N|N||\r\nFIMZelm|4|\r\n";
}

// NI folders holding year folders, as the generation wizard lays them out.
bool cria(const QString &raiz, int quantidade)
{
    for (int i = 0; i < quantidade; ++i) {
        const QString pasta = QStringLiteral("%1/%2/%3")
                                  .arg(raiz)
                                  .arg(i / (PorPasta * PorPasta))
                                  .arg((i / PorPasta) % PorPasta);
        if (!QDir().mkpath(pasta))
            return false;
        const QString nome = QStringLiteral("%1-ZELM-2016-2015-ORIGI-NORMAL")
                                 .arg(11222333000100LL + i, 14, 10, QLatin1Char('0'));
        QFile arquivo(pasta + QLatin1Char('/') + nome + QStringLiteral(".DEC"));
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo(i)) < 0)
            return false;
        if (i % 2 == 1) {
            QFile recibo(pasta + QLatin1Char('/') + nome + QStringLiteral(".REC"));
            if (!recibo.open(QIODevice::WriteOnly))
                return false;
        }
    }
    return true;
}

int piso(const QString &raiz)
{
    int lidos = 0;
    QDirIterator it(raiz, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile arquivo(it.next());
        if (arquivo.open(QIODevice::ReadOnly) && !arquivo.readLine().isEmpty())
            ++lidos;
    }
    return lidos;
}
} // namespace

int main()
{
    const int quantidade = Relato::linhas(2000);
    QTemporaryDir pasta;
    if (!pasta.isValid() || !cria(pasta.path(), quantidade)) {
        std::fprintf(stderr, "não foi possível criar os arquivos\n");
        return 1;
    }
    // Both sides list the same folders and leave nothing behind, so they
    // run in this process; each once before measuring, so both find the
    // folders cached.
    const auto lePiso = [&pasta]() -> Relato::Filho {
        QElapsedTimer relogio;
        relogio.start();
        const int lidos = piso(pasta.path());
        return {lidos, static_cast<double>(relogio.nsecsElapsed()) / 1e9, 0};
    };
    const auto busca = [&pasta]() -> Relato::Filho {
        TabelaMemoria lista(DeclaracoesGravadas::Colunas());
        QElapsedTimer relogio;
        relogio.start();
        const int achados = DeclaracoesGravadas::Busca(lista, pasta.path(), true, false);
        return {achados, static_cast<double>(relogio.nsecsElapsed()) / 1e9, 0};
    };
    lePiso();
    busca();
    const Relato::Par par = Relato::intercala(lePiso, busca);
    std::printf("%d arquivos lidos pelo piso, %d declarações sem recibo listadas\n", par.piso.vistos,
                par.caminho.vistos);
    Relato::compara(QStringLiteral("declarações gravadas"), QStringLiteral("%1 arquivos").arg(quantidade),
                    QStringLiteral("busca de %1 arquivos").arg(quantidade), par, 2.0);
    return par.caminho.vistos == (quantidade + 1) / 2 ? 0 : 1;
}
