/*
 * Computes zip-style CRC-32 values with zlib. CalculaCRC32Arquivo feeds a file through
 * CalculaCRC32 in 64 KiB blocks, handing each block's register to the next, so memory use does not
 * grow with the file.
 */
#include "store/arquivo/Crc32.h"

#include <QFile>

#include <zlib.h>

uint32_t CalculaCRC32(QByteArrayView dados, uint32_t registro)
{
    // zlib complements the register on the way in and out.
    const auto *bytes = reinterpret_cast<const Bytef *>(dados.data());
    return ~static_cast<uint32_t>(crc32_z(~registro, bytes, static_cast<z_size_t>(dados.size())));
}

std::optional<uint32_t> CalculaCRC32Arquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    constexpr qint64 TamanhoBloco = 1 << 16;
    QByteArray bloco(TamanhoBloco, Qt::Uninitialized);
    uint32_t registro = 0xFFFFFFFFu;
    for (;;) {
        const qint64 lidos = arquivo.read(bloco.data(), TamanhoBloco);
        if (lidos < 0)
            return std::nullopt;
        if (lidos == 0)
            break;
        registro = CalculaCRC32(QByteArrayView(bloco.constData(), lidos), registro);
    }
    // An empty file leaves the register with all bits set, so its result is 0.
    return ~registro;
}
