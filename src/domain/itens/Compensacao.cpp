/*
 * Treats the current-year and previous-year series as one value to clear, copy and track for
 * changes.
 */
#include "domain/itens/Compensacao.h"

void TCompensacao::Limpa()
{
    m_anoAtual.Limpa();
    m_anoAnterior.Limpa();
}

void TCompensacao::CopiaPara(TCompensacao &outro) const
{
    m_anoAtual.CopiaPara(outro.m_anoAtual);
    m_anoAnterior.CopiaPara(outro.m_anoAnterior);
}

bool TCompensacao::Alterado() const
{
    // Only true is kept; while the flag is false, each call asks the series again.
    if (!m_alteradoCache)
        m_alteradoCache = m_anoAtual.Alterada() || m_anoAnterior.Alterada();
    return m_alteradoCache;
}

void TCompensacao::SetAlterado(bool alterado)
{
    m_anoAtual.SetAlterado(alterado);
    m_anoAnterior.SetAlterado(alterado);
    m_alteradoCache = alterado;
}
