/*
 * Builds a source's collections and totals on demand and frees them piece by piece. The item and
 * revenue-code collections come from one bundle, which the declaration's own bundle makes on first
 * use. Limpa and LiberaColecoes release only its items and keep the bundle for the next call.
 */
#include "domain/declaracao/ZelmAnexo.h"

#include "domain/declaracao/Zelm.h"

#include <utility>

TZelmAnexo::TZelmAnexo(std::unique_ptr<TContribuinte> contribuinte)
    : m_contribuinte(std::move(contribuinte)), m_resumo(std::make_unique<TResumo>(this))
{
}

// Members are destroyed in reverse order of declaration, so without this reset m_colecoesFonte,
// declared first, would go after the taxpayer and the totals.
TZelmAnexo::~TZelmAnexo()
{
    // The collections read the source while they close: they go while it
    // is whole.
    m_colecoesFonte.reset();
}

IColecoesFonte &TZelmAnexo::ColecoesFonte()
{
    if (!m_colecoesFonte)
        m_colecoesFonte = GetDeclaracao().Colecoes().CriaColecoesFonte(*this);
    return *m_colecoesFonte;
}

TColecaoZelmItem &TZelmAnexo::GetItens()
{
    return ColecoesFonte().Itens();
}

IBuscaCodigoRetencao &TZelmAnexo::GetCodigosRetencao()
{
    return ColecoesFonte().CodigosRetencao();
}

TResumo &TZelmAnexo::GetResumo()
{
    if (!m_resumo)
        m_resumo = std::make_unique<TResumo>(this);
    return *m_resumo;
}

void TZelmAnexo::Limpa()
{
    if (m_colecoesFonte)
        m_colecoesFonte->LiberaItens();
    // GetResumo builds a new one on the next call, so a reference taken before Limpa must not be
    // used after it.
    m_resumo.reset();
    m_contribuinte->Limpa();
    m_chaveFonte.clear();
}

void TZelmAnexo::LiberaColecoes()
{
    if (m_colecoesFonte)
        m_colecoesFonte->LiberaItens();
}

void TZelmAnexo::LiberaCodigosRetencao()
{
    if (m_colecoesFonte)
        m_colecoesFonte->LiberaCodigosRetencao();
}

void TZelmAnexo::CopiaPara(TZelmAnexo &outra) const
{
    outra.SetChaveFonte(m_chaveFonte);
    m_contribuinte->CopiaPara(outra.GetContribuinte());
    // A summary freed by Limpa copies as a fresh one.
    if (m_resumo)
        m_resumo->CopiaPara(outra.GetResumo());
    else
        TResumo(nullptr).CopiaPara(outra.GetResumo());
}
