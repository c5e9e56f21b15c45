#include "delivery/LinhasReservadas.h"

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace {
constexpr qsizetype LimiteBuffer = 1 << 15;
constexpr qint64 BytesPorCaractere = sizeof(QChar);
} // namespace

bool TLinhasReservadas::Abre()
{
    m_buffer.reserve(LimiteBuffer);
    return m_arquivo.open();
}

bool TLinhasReservadas::Acrescenta(int64_t chave, QStringView linha)
{
    const qint64 inicio = m_escritos + m_buffer.size();
    if (m_trechos.empty() || m_trechos.back().chave != chave)
        m_trechos.push_back({chave, inicio, 0});
    m_buffer += linha;
    m_buffer += QLatin1String("\r\n");
    m_trechos.back().tamanho += linha.size() + 2;
    return m_buffer.size() < LimiteBuffer || Descarrega();
}

bool TLinhasReservadas::Conclui()
{
    if (!Descarrega() || !m_arquivo.flush())
        return false;
    m_leitura.setFileName(m_arquivo.fileName());
    return m_leitura.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

QString TLinhasReservadas::MensagemErro() const
{
    if (!m_erroLeitura.isEmpty())
        return m_erroLeitura;
    return m_leitura.isOpen() ? m_leitura.errorString() : m_arquivo.errorString();
}

bool TLinhasReservadas::Descarrega()
{
    const qint64 bytes = m_buffer.size() * BytesPorCaractere;
    if (m_arquivo.write(reinterpret_cast<const char *>(m_buffer.constData()), bytes) != bytes)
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
    linhas.resize(trecho->tamanho);
    const auto bytes = static_cast<size_t>(trecho->tamanho * BytesPorCaractere);
    // One call for each key, not a seek and a read: a key's lines are few.
    const ssize_t lidos = ::pread(m_leitura.handle(), linhas.data(), bytes,
                                  static_cast<off_t>(trecho->inicio * BytesPorCaractere));
    if (lidos == static_cast<ssize_t>(bytes))
        return true;
    m_erroLeitura = lidos < 0 ? qt_error_string(errno) : m_leitura.fileName();
    return false;
}
