/*
 * Records what a file looked like while it was read and later tells whether it is still the same.
 * Inicia comes first, Acumula takes the blocks in file order, and Confere reads the same number of
 * bytes again.
 */
#include "import/IdentidadeArquivo.h"

#include "store/arquivo/Crc32.h"

#include <QFile>
#include <QFileInfo>

void TIdentidadeArquivo::Inicia(const QString &caminho)
{
    const QFileInfo info(caminho);
    // -1 marks a missing file, which Confere refuses.
    m_tamanho = info.exists() ? info.size() : -1;
    m_modificacao = info.lastModified();
    m_registro = 0xFFFFFFFFu;
    m_lidos = 0;
}

void TIdentidadeArquivo::Acumula(QByteArrayView bloco)
{
    m_registro = CalculaCRC32(bloco, m_registro);
    m_lidos += bloco.size();
}

bool TIdentidadeArquivo::Confere(const QString &caminho) const
{
    const QFileInfo info(caminho);
    if (m_tamanho < 0 || !info.exists() || info.size() != m_tamanho || info.lastModified() != m_modificacao)
        return false;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    uint32_t registro = 0xFFFFFFFFu;
    // Covers only the bytes accumulated, so a reading that stopped early is compared over the same
    // stretch.
    int64_t falta = m_lidos;
    while (falta > 0) {
        const QByteArray bloco = arquivo.read(qMin<int64_t>(falta, 256 * 1024));
        // Nothing more to read while bytes are still due; without this exit the loop would not
        // end.
        if (bloco.isEmpty())
            return false;
        registro = CalculaCRC32(bloco, registro);
        falta -= bloco.size();
    }
    return registro == m_registro;
}
