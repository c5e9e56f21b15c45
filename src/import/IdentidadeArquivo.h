#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <cstdint>

// What tells the file analysed from any other: its size, its modification
// time and the CRC-32 of the bytes the analysis read. The import checks it
// again before it writes anything, so it never imports a file changed after
// its analysis.
class TIdentidadeArquivo
{
public:
    // Size and time of the file as it is now; the CRC-32 starts empty.
    void Inicia(const QString &caminho);
    // Carries the CRC-32 over the next block read.
    void Acumula(QByteArrayView bloco);
    // Size and time unchanged and the same CRC-32 over the same bytes.
    bool Confere(const QString &caminho) const;

private:
    int64_t m_tamanho = -1;
    QDateTime m_modificacao;
    uint32_t m_registro = 0xFFFFFFFFu;
    int64_t m_lidos = 0;
};
