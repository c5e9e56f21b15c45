/*
 * Extends the taxpayer's clearing, error list and pending-item checks to the phone, fax and
 * e-mail.
 */
#include "domain/valores/Responsavel.h"

namespace {

// Go-to-field codes of the responsible person's controls.
constexpr uint8_t CampoCpf = 15;
constexpr uint8_t CampoNome = 16;
constexpr uint8_t CampoDddFone = 17;
constexpr uint8_t CampoFone = 18;
constexpr uint8_t CampoFax = 20;
constexpr uint8_t CampoEmail = 21;

} // namespace

void TResponsavel::Limpa()
{
    TContribuinte::Limpa();
    m_fone.Limpa();
    m_fax.Limpa();
    m_email.Limpa();
}

void TResponsavel::SetErros(TErros *lista)
{
    TContribuinte::SetErros(lista);
    m_fone.SetErros(lista);
    m_fax.SetErros(lista);
    m_email.SetErros(lista);
}

void TResponsavel::ValidaResponsavel(TErros *lista)
{
    // The same formatted CPF is passed as both texts of each finding. Each optional flag is set
    // ahead of the check it governs and keeps that value afterwards. Of the fax only the number is
    // checked, not the area code.
    const QString chave = GetNiFormatado();
    SetOpcional(false);
    AdicionaErroNi(lista, chave, chave, CampoCpf);
    AdicionaErroNome(lista, chave, chave, CampoNome);
    m_fone.Ddd().SetOpcional(false);
    m_fone.AdicionaErroDdd(lista, chave, chave, CampoDddFone);
    m_fone.Numero().SetOpcional(false);
    m_fone.AdicionaErroNumero(lista, chave, chave, CampoFone);
    m_fax.Numero().SetOpcional(true);
    m_fax.AdicionaErroNumero(lista, chave, chave, CampoFax);
    m_email.SetOpcional(true);
    m_email.AdicionaErro(lista, chave, chave, CampoEmail);
}
