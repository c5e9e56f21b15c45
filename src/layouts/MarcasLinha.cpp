/*
 * Keeps results by line number: one bit for approval, and rows of failed fields read back through
 * a cursor that moves forward until it is reset.
 */
#include "layouts/MarcasLinha.h"

void TTFlagCampo::AdicionaCampoInvalido(int campo)
{
    m_atual += QString::number(campo) + QLatin1Char('|');
}

void TTFlagCampo::GravaLinha(int64_t linha)
{
    if (!m_atual.isEmpty())
        m_linhas.emplace_back(linha, m_atual);
}

QString TTFlagCampo::LeCampos(int64_t linha)
{
    // Rows must be stored in rising line order. With rows for 3 and 7, asking for 5 passes row 3
    // and gives nothing; asking for 7 then gives its list.
    while (m_cursor < m_linhas.size() && m_linhas[m_cursor].first < linha)
        ++m_cursor;
    if (m_cursor < m_linhas.size() && m_linhas[m_cursor].first == linha)
        return m_linhas[m_cursor++].second;
    return QString();
}

void TTFlagCampo::Esvazia()
{
    m_linhas.clear();
    m_cursor = 0;
    m_atual.clear();
}

void TFlags::Dimensiona(qsizetype bits)
{
    m_aprovadas.fill(false, bits);
}

void TFlags::Marca(uint32_t linha, bool aprovada)
{
    if (static_cast<qsizetype>(linha) >= m_aprovadas.size())
        m_aprovadas.resize(qMax<qsizetype>(static_cast<qsizetype>(linha) + 1, m_aprovadas.size() * 2));
    m_aprovadas.setBit(static_cast<qsizetype>(linha), aprovada);
}

bool TFlags::Aprovada(uint32_t linha) const
{
    return static_cast<qsizetype>(linha) < m_aprovadas.size() &&
           m_aprovadas.testBit(static_cast<qsizetype>(linha));
}

void TFlags::Limpa()
{
    m_aprovadas.clear();
    NumeroLinha = 0;
    FlagCampo.Esvazia();
}
