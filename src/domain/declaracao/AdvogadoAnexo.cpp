/*
 * Checks the number of a lawyer or law firm strictly before it is stored.
 */
#include "domain/declaracao/AdvogadoAnexo.h"

#include "domain/mensagens/Erro.h"

namespace {

constexpr uint16_t EscritorioEhDeclarante = 137;
constexpr uint16_t AdvogadoNaoPreenchido = 175;

} // namespace

void TAdvogadoAnexo::SetNiVerificado(const QString &texto, const TZelm &declaracao)
{
    const QString ni = RemoveSeparadores(texto);
    if (ni.isEmpty()) {
        // The old number is dropped before the refusal.
        TNiContribuinte::Limpa();
        throw EAnexoInvalido(AdvogadoNaoPreenchido, QString());
    }
    const TContribuinte &declarante = declaracao.GetContribuinte();
    // Only a valid CNPJ is compared, by its first eight digits, so another branch of the declarant
    // is refused too.
    if (Valida(ni) == 0 && !declarante.GetNi().isEmpty() && ObtemTipo(ni) == tniCnpj &&
        ni.left(8) == declarante.GetRaiz())
        throw EAnexoInvalido(EscritorioEhDeclarante, Formata(ni));
    SetNi(texto);
}
