/*
 * Sets the initial and the cleared state of a plan operator and of a plan holder; clearing keeps
 * the pointer to the object above.
 */
#include "domain/anexos/PlanoSaude.h"

TkroPlanoSaude::TkroPlanoSaude() : m_operadora(TSomenteCnpj::Qualquer) {}

std::unique_ptr<TkroPlanoSaude> TkroPlanoSaude::CreateVazio()
{
    // std::make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<TkroPlanoSaude>(new TkroPlanoSaude());
}

TkroPlanoSaude::TkroPlanoSaude(TZelmAnexo *anexo) : m_operadora(TSomenteCnpj::Qualquer), m_anexo(anexo)
{
    m_operadora.SetTipo(tniCnpj);
}

void TkroPlanoSaude::Limpa()
{
    m_id = 0;
    m_registro.SetRegistro(QString());
    m_operadora.Limpa();
}

TkroTitularPlanoSaude::TkroTitularPlanoSaude(TkroPlanoSaude *planoSaude) : m_planoSaude(planoSaude) {}

void TkroTitularPlanoSaude::Limpa()
{
    m_id = 0;
    m_valorPago.Limpa();
    m_titular.Limpa();
}
