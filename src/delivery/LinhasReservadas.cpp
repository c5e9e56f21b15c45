/*
 * Gathers encoded lines in a 64 KiB buffer that spills into a temporary file, then fetches one
 * key's bytes with a single read. Calls must run in the order Abre, Acrescenta for the lines,
 * Conclui, Linhas, because Conclui opens the second handle that Linhas reads through. Linhas
 * reuses the write buffer, so no line may be added once reading has begun.
 */
#include "delivery/LinhasReservadas.h"

#include "domain/ambiente/Win1252.h"

#include <algorithm>

namespace {
constexpr qsizetype LimiteBuffer = 1 << 16;
} // namespace

bool TLinhasReservadas::Abre()
{
    m_buffer.reserve(LimiteBuffer);
    return m_arquivo.open();
}

bool TLinhasReservadas::Acrescenta(int64_t chave, QStringView linha)
{
    const qsizetype antes = m_buffer.size();
    // Only the last entry is compared, so the lines of one key must arrive together. A new entry
    // starts at the bytes already written plus those still buffered: 65540 and 10 give 65550.
    if (m_trechos.empty() || m_trechos.back().chave != chave)
        m_trechos.push_back({chave, m_escritos + antes, 0});
    m_buffer += Win1252::codifica(linha);
    m_buffer += "\r\n";
    m_trechos.back().tamanho += m_buffer.size() - antes;
    return m_buffer.size() < LimiteBuffer || Descarrega();
}

bool TLinhasReservadas::Conclui()
{
    if (!Descarrega() || !m_arquivo.flush())
        return false;
    // Every line adds at least its CR LF, so zero bytes means no entries and Linhas never needs
    // the handle.
    if (m_escritos == 0)
        return true;
    m_leitura.setFileName(m_arquivo.fileName());
    // Unbuffered: each read goes straight into the caller's buffer.
    return m_leitura.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

QString TLinhasReservadas::MensagemErro() const
{
    return m_leitura.isOpen() ? m_leitura.errorString() : m_arquivo.errorString();
}

bool TLinhasReservadas::Descarrega()
{
    if (m_arquivo.write(m_buffer) != m_buffer.size())
        return false;
    m_escritos += m_buffer.size();
    m_buffer.truncate(0);
    return true;
}

bool TLinhasReservadas::Linhas(int64_t chave, QString &linhas)
{
    const auto trecho =
        std::lower_bound(m_trechos.cbegin(), m_trechos.cend(), chave,
                         [](const Trecho &t, int64_t procurada) { return t.chave < procurada; });
    if (trecho == m_trechos.cend() || trecho->chave != chave) {
        linhas.clear();
        return true;
    }
    // The write buffer is done with: it takes each key's bytes in turn.
    m_buffer.resize(trecho->tamanho);
    if (!m_leitura.seek(trecho->inicio) ||
        m_leitura.read(m_buffer.data(), trecho->tamanho) != trecho->tamanho)
        return false;
    linhas = Win1252::decodifica(m_buffer);
    return true;
}
