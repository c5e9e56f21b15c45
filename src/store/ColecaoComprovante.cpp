/*
 * Directs a whole income statement to the collections that store its parts, choosing them by the
 * statement's runtime type. Loading first builds the statement from the declaration's items and
 * then adds stored data; saving writes an individual's row and compensable amounts, or a company's
 * data.
 */
#include "store/ColecaoComprovante.h"

#include "domain/comprovantes/ComprovantePF.h"
#include "domain/comprovantes/ComprovantePJ.h"
#include "domain/declaracao/Zelm.h"
#include "store/ColecaoComprovanteCompensavel.h"
#include "store/ColecaoComprovantePF.h"
#include "store/ColecaoComprovantePJ.h"
#include "store/ColecaoZelmItem.h"

TColecaoComprovante::TColecaoComprovante(TZelm &declaracao, Transacao &transacao)
    : m_declaracao(declaracao),
      m_pessoaFisica(std::make_unique<TColecaoComprovantePF>(declaracao, transacao)),
      m_pessoaJuridica(std::make_unique<TColecaoComprovantePJ>(declaracao, transacao)),
      m_compensaveis(std::make_unique<TColecaoCompensavel>(declaracao, transacao))
{
}

// Defined here, where the three collections are complete types, because unique_ptr needs that to
// delete them.
TColecaoComprovante::~TColecaoComprovante() = default;

bool TColecaoComprovante::CarregaComprovante(TComprovante &comprovante)
{
    // The items go first: CarregaCompensavel skips a stored row whose code has no partial income
    // in the statement.
    m_declaracao.GetItens().MontaComprovante(comprovante);
    if (auto *pessoaFisica = dynamic_cast<TComprovantePF *>(&comprovante)) {
        m_pessoaFisica->CarregaComprovantePF(*pessoaFisica);
        m_compensaveis->CarregaCompensavel(*pessoaFisica);
    } else if (auto *pessoaJuridica = dynamic_cast<TComprovantePJ *>(&comprovante)) {
        m_pessoaJuridica->CarregaComprovantePJ(*pessoaJuridica);
    }
    return true;
}

uint8_t TColecaoComprovante::SalvaComprovante(TComprovante &comprovante)
{
    if (auto *pessoaFisica = dynamic_cast<TComprovantePF *>(&comprovante)) {
        uint8_t resultado = SemLinhaPessoaFisica;
        if (pessoaFisica->Alterado() || pessoaFisica->InfoCompl().Alterado())
            resultado = m_pessoaFisica->SalvaComprovantePF(*pessoaFisica);
        // Outside the test above, because a partial income can change while the statement and its
        // complementary information do not.
        m_compensaveis->SalvaCompensaveis(*pessoaFisica);
        return resultado;
    }
    if (auto *pessoaJuridica = dynamic_cast<TComprovantePJ *>(&comprovante))
        m_pessoaJuridica->SalvaComprovantePJ(*pessoaJuridica);
    return SemLinhaPessoaFisica;
}
