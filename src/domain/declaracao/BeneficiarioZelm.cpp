/*
 * Checks a beneficiary as a chain in which the first failing rule decides: each method returns its
 * code, or 0 to let the next rule run. The order is number, fund rule, name and, in the complete
 * check, the binding to a declaration.
 */
#include "domain/declaracao/BeneficiarioZelm.h"

namespace {

constexpr uint16_t SemDeclaracao = 11;
constexpr uint16_t FundoBeneficiarioDeleMesmo = 133;
constexpr int16_t TipoFonteFundo = 0;

} // namespace

void TBeneficiarioZelm::SetFundo(const QString &niFundo, int16_t tipoFonte)
{
    m_fundo = true;
    m_niFundo = niFundo;
    m_tipoFonteFundo = tipoFonte;
}

void TBeneficiarioZelm::LimpaFundo()
{
    m_fundo = false;
    m_niFundo.clear();
    m_tipoFonteFundo = 0;
}

uint16_t TBeneficiarioZelm::ValidaNiFundo() const
{
    if (const uint16_t codigo = ValidaNi())
        return codigo;
    if (!m_fundo || m_tipoFonteFundo != TipoFonteFundo)
        return 0;
    const QString ni = GetNi();
    if (ni == m_niFundo)
        return FundoBeneficiarioDeleMesmo;
    const TTipoNi tipo = GetTipo();
    // The length and kind tests keep an 11-digit CPF that happens to begin with the fund's eight
    // root digits from being taken for a company of its group.
    if (ni.size() == 14 && ni.left(8) == m_niFundo.left(8) && (tipo == tniCnpj || tipo == tniPorTamanho))
        return FundoBeneficiarioDeleMesmo;
    return 0;
}

uint16_t TBeneficiarioZelm::Valida() const
{
    if (const uint16_t codigo = ValidaNiFundo())
        return codigo;
    return ValidaNome();
}

uint16_t TBeneficiarioZelm::ValidaDeclaracao() const
{
    return m_declaracao ? 0 : SemDeclaracao;
}

uint16_t TBeneficiarioZelm::ValidaCompleto() const
{
    if (const uint16_t codigo = Valida())
        return codigo;
    return ValidaDeclaracao();
}
