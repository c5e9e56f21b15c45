#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QFile;

// Digest and control number of a delivery file, over its bytes as written.

// The file's size in bytes; -1 when there is no such file.
int64_t TamanhoArquivo(const QString &caminho);

// Reads the next `quantidade` bytes of an open file in large blocks, with
// the system asked to read ahead, and gives each block to `bloco` in order.
// False when a read fails or the file ends first.
bool LeBlocos(QFile &arquivo, int64_t quantidade, const std::function<void(QByteArrayView)> &bloco);

// The MD5 digest (16 bytes) of the file's first (size - deixarFora) bytes;
// nothing when the file cannot be read or is shorter than what is left out.
std::optional<QByteArray> CalculaMd5Parcial(const QString &caminho, int64_t deixarFora);
std::optional<QByteArray> CalculaMd5Arquivo(const QString &caminho);

// One character per digest byte, in order; toLatin1() gives the bytes back.
QString DigestoParaTexto(const QByteArray &digesto);

// The CRC-32 of every byte of the file, as ten decimal digits with leading
// zeros; nothing when the file cannot be read.
std::optional<QString> CalculaControleArquivo(const QString &caminho);
