// The income statement builder of TColecaoZelmItem.

#include "domain/comprovantes/Comprovante.h"
#include "domain/declaracao/BeneficiarioZelm.h"
#include "domain/itens/ZelmItem.h"
#include "store/ColecaoZelmItem.h"

// Fills the statement with the stored items of its beneficiary, in the query's row order. The
// query is closed and bound to the beneficiary's type and base number before opening, and one item
// object is reloaded for each row. If the query doesn't open, nothing is added.
void TColecaoZelmItem::MontaComprovante(TComprovante &comprovante)
{
    TZelmItem item(m_declaracao, m_declaracao);
    const TBeneficiarioZelm &beneficiario = comprovante.Beneficiario();
    m_consultaItensBeneficiario.fecha();
    m_consultaItensBeneficiario.defineParametro(0, QString::number(beneficiario.GetTipo()));
    m_consultaItensBeneficiario.defineParametro(1, beneficiario.GetBase());
    if (!AbreDataSet(m_consultaItensBeneficiario))
        return;
    for (; !m_consultaItensBeneficiario.eof(); m_consultaItensBeneficiario.proximo()) {
        CarregaItemGravado(item, m_consultaItensBeneficiario);
        comprovante.AdicionaItem(item);
    }
    m_consultaItensBeneficiario.fecha();
}
