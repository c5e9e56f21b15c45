/*
 * Keeps the number of a fund or process from being the declarant's own. The strict setter looks
 * for the conflict before the base stores anything and throws; the tolerant one stores first and
 * then records the conflict in the error list. Both compare against the declaration's current
 * declarant, so the check holds only for the declarant's number at that moment.
 */
#include "domain/declaracao/DeclaranteAnexo.h"

#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/AnotaErro.h"

namespace {

constexpr uint16_t FundoEhAdministrador = 16;
constexpr uint16_t EscritorioEhDeclarante = 137;
constexpr uint16_t ProcessoNaRaizDoDeclarante = 138;

} // namespace

TDeclaranteAnexo::TDeclaranteAnexo(TZelm &declaracao, int16_t tipo, TTipoNi tipoNi)
    : TContribuinte(tipoNi), m_declaracao(&declaracao), m_tipoFonte(tipo)
{
}

TDeclaranteAnexo::TDeclaranteAnexo(TZelm &declaracao, int16_t tipo, TSomenteCnpj somente)
    : TContribuinte(somente), m_declaracao(&declaracao), m_tipoFonte(tipo)
{
}

std::unique_ptr<TDeclaranteAnexo> TDeclaranteAnexo::CreateTipo(TZelm &declaracao, int16_t tipo)
{
    if (tipo == TipoProcesso)
        return std::unique_ptr<TDeclaranteAnexo>(new TDeclaranteAnexo(declaracao, tipo, tniPorTamanho));
    return std::unique_ptr<TDeclaranteAnexo>(new TDeclaranteAnexo(declaracao, tipo, TSomenteCnpj::Matriz));
}

uint16_t TDeclaranteAnexo::CodigoNiDoDeclarante(const QString &formatado) const
{
    const QString declarante = m_declaracao->GetContribuinte().GetNiFormatado();
    // Both sides are compared in formatted form; a declarant without a number conflicts with
    // nothing.
    if (declarante.isEmpty() || formatado != declarante)
        return 0;
    return m_tipoFonte == TipoFundo ? FundoEhAdministrador : EscritorioEhDeclarante;
}

uint16_t TDeclaranteAnexo::ConflitoComDeclarante(const QString &ni) const
{
    // The full match comes first, so a process carrying the declarant's whole number answers 137
    // and not 138.
    if (const uint16_t codigo = CodigoNiDoDeclarante(Formata(ni)))
        return codigo;
    const TContribuinte &declarante = m_declaracao->GetContribuinte();
    // The first eight characters are the CNPJ root: 12345678000195 and 12345678000276 share
    // 12345678 and give 138. The kinds must match too, since a number of another kind may begin
    // with the same digits.
    if (m_tipoFonte == TipoProcesso && !declarante.GetNi().isEmpty() &&
        ni.left(8) == declarante.GetNi().left(8) && ObtemTipo(ni) == declarante.GetTipo())
        return ProcessoNaRaizDoDeclarante;
    return 0;
}

void TDeclaranteAnexo::SetNi(const QString &texto)
{
    const QString ni = RemoveSeparadores(texto);
    // A number the base refuses is refused with the base's message.
    if (Valida(ni) == 0) {
        if (const uint16_t codigo = ConflitoComDeclarante(ni))
            throw EAnexoInvalido(codigo, Formata(ni));
    }
    TContribuinte::SetNi(texto);
}

void TDeclaranteAnexo::SetNiTolerante(const QString &texto)
{
    TContribuinte::SetNiTolerante(texto);
    if (const uint16_t codigo = CodigoNiDoDeclarante(GetNiFormatado()))
        AnotaErro(ListaErros(), EAnexoInvalido(codigo, GetNiFormatado()));
}
