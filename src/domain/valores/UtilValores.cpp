/*
 * Adds amounts in integer arithmetic with rounding and overflow checks, and picks a fallback for a
 * null value.
 */
#include "domain/valores/UtilValores.h"

#include <algorithm>
#include <stdexcept>

namespace {
[[noreturn]] void falhaTotalizacao()
{
    throw std::overflow_error("Erro na totalização dos valores.");
}
} // namespace

Dinheiro SomaArredondada(Dinheiro a, Dinheiro b, int casasDecimais)
{
    int64_t soma = 0;
    if (__builtin_add_overflow(a.decimilesimos(), b.decimilesimos(), &soma))
        falhaTotalizacao();
    int64_t passo = 1;
    for (int casa = std::clamp(casasDecimais, 0, 4); casa < 4; ++casa)
        passo *= 10;
    // The remainder keeps the sum's sign. For 2 decimals the step is 100: 12350 leaves 50, half a
    // step, and becomes 12400; -12350 becomes -12400.
    const int64_t resto = soma % passo;
    int64_t ajuste = 0;
    if (2 * (resto < 0 ? -resto : resto) >= passo)
        ajuste = resto < 0 ? -passo : passo;
    int64_t arredondada = 0;
    // Rounding away from zero can overflow even when the plain sum did not.
    if (__builtin_add_overflow(soma - resto, ajuste, &arredondada))
        falhaTotalizacao();
    return Dinheiro::deDecimilesimos(arredondada);
}

QVariant ValorSeNaoNulo(const QVariant &a, const QVariant &b)
{
    return a.isNull() ? b : a;
}
