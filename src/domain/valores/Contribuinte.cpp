/*
 * Joins a taxpayer number, held by the base class, with a name held as a member. The overridden
 * setters act on the base first and then on the name, so both share kind, error list and changed
 * flag. Validation returns message codes, which the AdicionaErro methods turn into list entries.
 */
#include "domain/valores/Contribuinte.h"

#include "domain/mensagens/AnotaErro.h"
#include "domain/mensagens/Erro.h"

namespace {

// The type is fixed to Erro, so CreateOrigem never takes its warning-limit shortcut here and the
// entry comes out complete.
void anota(TErros *lista, uint16_t codigo, const QString &argumento, const QString &aQuemPertence,
           const QString &quemEh, uint8_t objeto)
{
    AnotaErro(lista, EContribuinteInvalido(TErro::CreateOrigem(
                         codigo, argumento, TErro::Erro, TErro::BotoesOk, 0, aQuemPertence, quemEh, objeto)));
}

} // namespace

void TContribuinte::SetNi(const QString &texto)
{
    TNiContribuinte::SetNi(texto);
    // The kind is read back only after the base call, which may have changed it. If that call
    // throws, the name keeps its former kind.
    m_nome.SetTipo(GetTipo());
}

void TContribuinte::SetNiTolerante(const QString &texto)
{
    TNiContribuinte::SetNiTolerante(texto);
    m_nome.SetTipo(GetTipo());
}

void TContribuinte::SetErros(TErros *lista)
{
    TNiContribuinte::SetErros(lista);
    m_nome.SetErros(lista);
}

void TContribuinte::SetTipo(TTipoNi tipo)
{
    TNiContribuinte::SetTipo(tipo);
    m_nome.SetTipo(tipo);
}

void TContribuinte::Limpa()
{
    TNiContribuinte::Limpa();
    m_nome.Limpa();
}

void TContribuinte::SetAlterado(bool alterado)
{
    TNiContribuinte::SetAlterado(alterado);
    m_nome.SetAlterado(alterado);
}

uint16_t TContribuinte::Valida() const
{
    // A failing number hides a failing name here; AdicionaErroNi and AdicionaErroNome check their
    // halves separately, so both faults can be listed.
    if (const uint16_t codigo = ValidaNi())
        return codigo;
    return ValidaNome();
}

uint16_t TContribuinte::ValidaNi() const
{
    return ValidaNi(GetNi(), GetTipo(), Matriz(), Opcional());
}

uint16_t TContribuinte::ValidaNome() const
{
    // The check works on a copy, so m_nome stays as it was. Kind and optional flag come from the
    // taxpayer, not from the name.
    QString copia = m_nome.GetTexto();
    return TNomeContribuinte::ValidaNome(copia, GetTipo(), Opcional());
}

void TContribuinte::AdicionaErroNi(TErros *lista, const QString &aQuemPertence, const QString &quemEh,
                                   uint8_t objeto) const
{
    if (const uint16_t codigo = ValidaNi())
        anota(lista, codigo, GetNi(), aQuemPertence, quemEh, objeto);
}

void TContribuinte::AdicionaErroNome(TErros *lista, const QString &aQuemPertence, const QString &quemEh,
                                     uint8_t objeto) const
{
    if (const uint16_t codigo = ValidaNome())
        anota(lista, codigo, m_nome.GetTexto() + u' ' + GetNiFormatado(), aQuemPertence, quemEh, objeto);
}

void TContribuinte::CopiaPara(TContribuinte &outro) const
{
    // The number goes first because setting it also updates the kind of the other's name. The
    // qualified Limpa bypasses the override, which would clear the name as well; the name is
    // settled separately below.
    if (!GetNiFormatado().isEmpty())
        outro.SetNiTolerante(GetNiFormatado());
    else
        outro.TNiContribuinte::Limpa();
    if (!m_nome.GetTexto().isEmpty())
        outro.Nome().SetTextoTolerante(m_nome.GetTexto());
    else
        outro.Nome().Limpa();
}
