/*
 * Counts items and notes whether one has source type "0"; Limpa resets this but leaves m_alterado
 * as it was.
 */
#include "domain/comprovantes/Comprovante.h"

#include "domain/itens/ZelmItem.h"

void TComprovante::Limpa()
{
    m_infoCompl.Limpa();
    m_infoComplIn4.Limpa();
    m_planosSaude.clear();
    m_quantidadeItens = 0;
    m_temItemDeclarante = false;
}

void TComprovante::ContaItem(const TZelmItem &item)
{
    if (item.GetTipoFonte() == u"0")
        m_temItemDeclarante = true;
    ++m_quantidadeItens;
}
