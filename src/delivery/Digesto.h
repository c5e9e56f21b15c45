#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// Digest and control number of a delivery file, over its bytes as written.

// The file's size in bytes; -1 when there is no such file.
int64_t TamanhoArquivo(const QString &caminho);

// The MD5 digest (16 bytes) of the file's first (size - deixarFora) bytes;
// nothing when the file cannot be read or is shorter than what is left out.
std::optional<QByteArray> CalculaMd5Parcial(const QString &caminho, int64_t deixarFora);
std::optional<QByteArray> CalculaMd5Arquivo(const QString &caminho);

// One character per digest byte, in order; toLatin1() gives the bytes back.
QString DigestoParaTexto(const QByteArray &digesto);

// The CRC-32 of every byte of the file, as ten decimal digits with leading
// zeros; nothing when the file cannot be read.
std::optional<QString> CalculaControleArquivo(const QString &caminho);
