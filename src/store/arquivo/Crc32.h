#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

// Carries a CRC-32 register over more bytes, without the final complement, so
// that a check can chain it over a text that grows (start with all bits set,
// complement at the end).
uint32_t CalculaCRC32(QByteArrayView dados, uint32_t registro);

// The CRC-32 (as zip and zlib give it) of a file's bytes, read in blocks;
// nothing when the file cannot be read.
std::optional<uint32_t> CalculaCRC32Arquivo(const QString &caminho);
