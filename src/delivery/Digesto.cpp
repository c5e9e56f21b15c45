#include "delivery/Digesto.h"

#include "store/arquivo/Crc32.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>

#include <algorithm>

namespace {
// Large blocks keep the read at disk speed; the digest does not depend on them.
constexpr int64_t TamanhoBloco = 1 << 20;
// How far ahead of the digest the system is asked to read, so that the disk
// works while the digest computes.
constexpr int64_t LeituraAntecipada = 16 * TamanhoBloco;
constexpr int LarguraControle = 10;
} // namespace

int64_t TamanhoArquivo(const QString &caminho)
{
    const QFileInfo info(caminho);
    return info.exists() && !info.isDir() ? info.size() : -1;
}

std::optional<QByteArray> CalculaMd5Parcial(const QString &caminho, int64_t deixarFora)
{
    QFile arquivo(caminho);
    if (deixarFora < 0 || !arquivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    int64_t restante = arquivo.size() - deixarFora;
    if (restante < 0)
        return std::nullopt;
    QCryptographicHash md5(QCryptographicHash::Md5);
    QByteArray bloco(static_cast<qsizetype>(std::min(TamanhoBloco, std::max<int64_t>(restante, 1))),
                     Qt::Uninitialized);
    const int descritor = arquivo.handle();
    ::posix_fadvise(descritor, 0, 0, POSIX_FADV_SEQUENTIAL);
    while (restante > 0) {
        ::posix_fadvise(descritor, arquivo.pos() + TamanhoBloco, LeituraAntecipada, POSIX_FADV_WILLNEED);
        const int64_t lidos = arquivo.read(bloco.data(), std::min<int64_t>(restante, bloco.size()));
        // A file that shrinks under us is as unreadable as one with an error.
        if (lidos <= 0)
            return std::nullopt;
        md5.addData(QByteArrayView(bloco.constData(), static_cast<qsizetype>(lidos)));
        restante -= lidos;
    }
    return md5.result();
}

std::optional<QByteArray> CalculaMd5Arquivo(const QString &caminho)
{
    return CalculaMd5Parcial(caminho, 0);
}

QString DigestoParaTexto(const QByteArray &digesto)
{
    return QString::fromLatin1(digesto);
}

std::optional<QString> CalculaControleArquivo(const QString &caminho)
{
    const std::optional<uint32_t> crc = CalculaCRC32Arquivo(caminho);
    if (!crc)
        return std::nullopt;
    return QStringLiteral("%1").arg(*crc, LarguraControle, 10, QLatin1Char('0'));
}
