#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QFile;

// Digest and control number of a delivery file, over its bytes as written.

// The file's size in bytes; -1 when there is no such file.
int64_t TamanhoArquivo(const QString &caminho);

// Reads the next `quantidade` bytes of an open file in large blocks, with
// the system asked to read ahead, and gives each block to `bloco` in order.
// A block kept by a copy stays as it is: its memory is read into again
// only once every copy is let go, a new one taking its place meanwhile.
// False when a read fails or the file ends first.
bool LeBlocos(QFile &arquivo, int64_t quantidade, const std::function<void(const QByteArray &)> &bloco);

// The MD5 digest of blocks given in order, computed on a thread of its own
// so that the giver works on the same bytes meanwhile and reads the next;
// a block given waits for the one before to be digested. On one processor,
// or without a thread to spare, the digest is computed as each block is
// given.
class TMd5Paralelo
{
public:
    TMd5Paralelo();
    // Blocks still waiting are dropped (the giver failed or was cut short).
    ~TMd5Paralelo();
    TMd5Paralelo(const TMd5Paralelo &) = delete;
    TMd5Paralelo &operator=(const TMd5Paralelo &) = delete;

    // The block is kept (shared, not copied) until it is digested.
    void Acrescenta(const QByteArray &bloco);
    // Waits for every block given; the 16 bytes of the digest.
    QByteArray Resultado();

private:
    struct Estado;
    std::unique_ptr<Estado> m_estado;
};

// The MD5 digest (16 bytes) of the file's first (size - deixarFora) bytes;
// nothing when the file cannot be read or is shorter than what is left out.
std::optional<QByteArray> CalculaMd5Parcial(const QString &caminho, int64_t deixarFora);
std::optional<QByteArray> CalculaMd5Arquivo(const QString &caminho);

// One character per digest byte, in order; toLatin1() gives the bytes back.
QString DigestoParaTexto(const QByteArray &digesto);

// The CRC-32 of every byte of the file, as ten decimal digits with leading
// zeros; nothing when the file cannot be read.
std::optional<QString> CalculaControleArquivo(const QString &caminho);
