/*
 * Turns a file into lines of text through a buffer filled in blocks of 256 KiB. LeLinha takes a
 * line straight from the buffer when its line feed is there and otherwise gathers it piece by
 * piece, calling Preenche for each new block; both ways end in Decodifica. m_posicao marks the
 * first byte not yet consumed, and m_fim and m_erro hold until Fecha, which Abre calls first,
 * resets them.
 */
#include "layouts/LeitorLinhas.h"

#include "domain/ambiente/Win1252.h"

#include <QFileInfo>

namespace {
constexpr qint64 TamanhoBloco = 256 * 1024;

// The bytes of one line, without its line feed, as the line's text.
void Decodifica(QByteArrayView bytes, QString &linha, bool &cortada)
{
    // The CR goes first, so a line of exactly 65536 bytes plus its CR does not count as cut.
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    if (bytes.size() > TLeitorLinhas::MaximoLinha) {
        bytes.truncate(TLeitorLinhas::MaximoLinha);
        cortada = true;
    }
    linha = Win1252::decodifica(bytes);
}
} // namespace

bool TLeitorLinhas::Abre(const QString &caminho)
{
    Fecha();
    // Only a regular file: opening a pipe blocks, and a device may never end.
    if (!QFileInfo(caminho).isFile())
        return false;
    m_arquivo.setFileName(caminho);
    return m_arquivo.open(QIODevice::ReadOnly);
}

void TLeitorLinhas::Fecha()
{
    if (m_arquivo.isOpen())
        m_arquivo.close();
    m_buffer.clear();
    m_posicao = 0;
    m_fim = false;
    m_erro = false;
}

bool TLeitorLinhas::Preenche()
{
    if (m_fim)
        return false;
    m_buffer.remove(0, m_posicao);
    m_posicao = 0;
    const QByteArray bloco = m_arquivo.read(TamanhoBloco);
    if (bloco.isEmpty()) {
        // An empty read is either the end or a failure; the file's error state tells them apart.
        m_erro = m_arquivo.error() != QFileDevice::NoError;
        m_fim = true;
        return false;
    }
    if (Observador)
        Observador(bloco);
    m_buffer.append(bloco);
    return true;
}

bool TLeitorLinhas::FimDeArquivo() const
{
    return !m_arquivo.isOpen() || (m_posicao >= m_buffer.size() && m_arquivo.atEnd()) || m_fim;
}

bool TLeitorLinhas::LeLinha(QString &linha, int64_t &bytesLidos, bool &cortada)
{
    linha.clear();
    bytesLidos = 0;
    cortada = false;
    if (!m_arquivo.isOpen())
        return false;
    if (m_posicao >= m_buffer.size() && !Preenche())
        return false;
    // Nearly every line lies whole in the buffer: it is decoded where it is.
    const qsizetype quebraNoBuffer = m_buffer.indexOf('\n', m_posicao);
    if (quebraNoBuffer >= 0) {
        const QByteArrayView bytes(m_buffer.constData() + m_posicao, quebraNoBuffer - m_posicao);
        // The line feed and a CR are counted, so the counts add up to the bytes consumed.
        bytesLidos = bytes.size() + 1;
        m_posicao = quebraNoBuffer + 1;
        Decodifica(bytes, linha, cortada);
        return !m_erro;
    }
    QByteArray bytes;
    for (;;) {
        const qsizetype quebra = m_buffer.indexOf('\n', m_posicao);
        const qsizetype ate = quebra < 0 ? m_buffer.size() : quebra;
        // At most one byte over the limit is kept, which lets Decodifica see that the line was
        // longer; the skipped bytes still count in bytesLidos.
        const qsizetype guarda = qMin(ate - m_posicao, MaximoLinha + 1 - bytes.size());
        if (guarda > 0)
            bytes.append(m_buffer.constData() + m_posicao, guarda);
        bytesLidos += ate - m_posicao;
        m_posicao = ate;
        if (quebra >= 0) {
            ++m_posicao;
            ++bytesLidos;
            break;
        }
        // A last line without a line feed is still answered as a line, unless the read failed.
        if (!Preenche())
            break;
    }
    Decodifica(bytes, linha, cortada);
    return !m_erro;
}
