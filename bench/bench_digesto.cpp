// The delivery file's digest and control number over a large file (500 MB
// unless a size in MB is given): a plain sequential read of the file as the
// floor, then the MD5, the CRC-32, both as the envelope takes them, and the
// whole envelope. Each is measured with the file in the page cache and with
// the file's pages dropped first (read from the disk), against the plain
// read of the same kind.

#include "Relato.h"
#include "delivery/Digesto.h"
#include "delivery/Envelope.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {
constexpr int64_t Mega = 1024 * 1024;
constexpr int64_t Bloco = 1 << 20;

// Lines shaped like the value records of a delivery file.
bool EscreveArquivo(const QString &caminho, int64_t tamanho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return false;
    QByteArray bloco;
    for (int i = 0; bloco.size() < Bloco; ++i)
        bloco += "RTRT|" + QByteArray::number(100000 + i * 37) + "|||" + QByteArray::number(i % 9973) +
                 "||||||||||\r\n";
    for (int64_t escrito = 0; escrito < tamanho; escrito += bloco.size()) {
        if (arquivo.write(bloco) != bloco.size())
            return false;
    }
    return arquivo.write("FIMZELM|\r\n") == 10;
}

int64_t LeituraSimples(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return -1;
    QByteArray bloco(Bloco, Qt::Uninitialized);
    int64_t total = 0;
    for (int64_t lidos; (lidos = arquivo.read(bloco.data(), Bloco)) > 0;)
        total += lidos;
    return total;
}

// Drops this file's pages from the page cache, so the next read goes to disk.
void EsqueceCache(const QString &caminho)
{
    const int descritor = ::open(QFile::encodeName(caminho).constData(), O_RDONLY);
    if (descritor < 0)
        return;
    ::fdatasync(descritor);
    ::posix_fadvise(descritor, 0, 0, POSIX_FADV_DONTNEED);
    ::close(descritor);
}

double Mede(const std::function<bool()> &passo)
{
    QElapsedTimer relogio;
    relogio.start();
    if (!passo()) {
        std::fputs("bench_digesto: passo falhou\n", stderr);
        std::exit(1);
    }
    return static_cast<double>(relogio.nsecsElapsed()) / 1e9;
}
} // namespace

int main(int argc, char **argv)
{
    const int64_t megas = argc > 1 ? std::atoll(argv[1]) : 500;
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("GRANDE.DEC"));
    if (!pasta.isValid() || !EscreveArquivo(caminho, megas * Mega)) {
        std::fputs("bench_digesto: arquivo de teste não gravado\n", stderr);
        return 1;
    }
    const double tamanho = static_cast<double>(TamanhoArquivo(caminho)) / Mega;

    TValoresEnvelope valores;
    valores.tipoDeclaracao = QStringLiteral("N");
    valores.anoCalendario = QStringLiteral("2015");
    valores.nomeDeclarante = QStringLiteral("Declarante Ltda");
    valores.niDeclaranteBase = QStringLiteral("112223330001");
    valores.cpfResponsavelBase = QStringLiteral("123456789");
    valores.natureza = QStringLiteral("0");
    valores.situacaoEspecial = QStringLiteral("0");
    // A copy per envelope: a file that carries one already takes no other.
    const QString copia = pasta.filePath(QStringLiteral("COPIA.DEC"));

    for (const bool frio : {false, true}) {
        const auto prepara = [&](const QString &arquivo) {
            if (frio)
                EsqueceCache(arquivo);
            else
                LeituraSimples(arquivo);
        };
        const QString origem = frio ? QStringLiteral("do disco") : QStringLiteral("do cache de páginas");
        prepara(caminho);
        const double piso = Mede([&] { return LeituraSimples(caminho) > 0; });
        const auto mostra = [&](const char *nome, double segundos) {
            Relato::tempo(
                QStringLiteral("%1, %2").arg(QString::fromUtf8(nome), origem),
                QStringLiteral("um arquivo de %1 MB (%2 MB/s); piso: a leitura simples do mesmo arquivo")
                    .arg(tamanho, 0, 'f', 0)
                    .arg(tamanho / segundos, 0, 'f', 1),
                segundos, piso, 0);
        };
        prepara(caminho);
        mostra("MD5", Mede([&] { return CalculaMd5Arquivo(caminho).has_value(); }));
        prepara(caminho);
        mostra("CRC-32", Mede([&] { return CalculaControleArquivo(caminho).has_value(); }));
        prepara(caminho);
        mostra("MD5 + CRC-32", Mede([&] {
                   return CalculaMd5Arquivo(caminho).has_value() &&
                          CalculaControleArquivo(caminho).has_value();
               }));
        QFile::remove(copia);
        QFile::copy(caminho, copia);
        prepara(copia);
        mostra("envelope inteiro",
               Mede([&] { return GravaEnvelope(copia, valores, QStringLiteral("DF")) == 0; }));
    }
    return 0;
}
