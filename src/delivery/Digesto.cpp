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

bool LeBlocos(QFile &arquivo, int64_t quantidade, const std::function<void(QByteArrayView)> &bloco)
{
    QByteArray memoria(static_cast<qsizetype>(std::min(TamanhoBloco, std::max<int64_t>(quantidade, 1))),
                       Qt::Uninitialized);
    const int descritor = arquivo.handle();
    ::posix_fadvise(descritor, arquivo.pos(), 0, POSIX_FADV_SEQUENTIAL);
    while (quantidade > 0) {
        ::posix_fadvise(descritor, arquivo.pos() + TamanhoBloco, LeituraAntecipada, POSIX_FADV_WILLNEED);
        const int64_t lidos = arquivo.read(memoria.data(), std::min<int64_t>(quantidade, memoria.size()));
        // A file that shrinks under us is as unreadable as one with an error.
        if (lidos <= 0)
            return false;
        bloco(QByteArrayView(memoria.constData(), static_cast<qsizetype>(lidos)));
        quantidade -= lidos;
    }
    return true;
}

std::optional<QByteArray> CalculaMd5Parcial(const QString &caminho, int64_t deixarFora)
{
    QFile arquivo(caminho);
    if (deixarFora < 0 || !arquivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    const int64_t restante = arquivo.size() - deixarFora;
    if (restante < 0)
        return std::nullopt;
    QCryptographicHash md5(QCryptographicHash::Md5);
    if (!LeBlocos(arquivo, restante, [&md5](QByteArrayView bloco) { md5.addData(bloco); }))
        return std::nullopt;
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
