/*
 * Links the twelve ordinary months to the yearly total and runs the bulk operations over all
 * thirteen. Because the total leaves out month 13, tests built on the total ask that month
 * separately.
 */
#include "domain/itens/SerieMensal.h"

#include <algorithm>

TSerieMensal::TSerieMensal()
{
    // Stops at month 12, so 100 in December and 100 in month 13 total 100.
    for (int mes = 1; mes < DecimoTerceiro; ++mes)
        m_total.AdicionaParcela(&Mes(mes));
}

void TSerieMensal::Limpa()
{
    for (TMonetario &valor : m_meses)
        valor.SetValor(Dinheiro());
}

void TSerieMensal::CopiaPara(TSerieMensal &outra) const
{
    for (int mes = 1; mes <= Meses; ++mes)
        outra.Mes(mes).SetValor(Mes(mes).GetValor());
}

bool TSerieMensal::TodosZerados() const
{
    return std::all_of(m_meses.begin(), m_meses.end(),
                       [](const TMonetario &valor) { return valor.Zerado(); });
}

bool TSerieMensal::Zerada() const
{
    return Mes(DecimoTerceiro).Zerado() && m_total.Zerado();
}

bool TSerieMensal::Alterada() const
{
    return m_total.Alterado() || Mes(DecimoTerceiro).Alterado();
}

void TSerieMensal::SetAlterado(bool alterado)
{
    for (TMonetario &valor : m_meses)
        valor.SetAlterado(alterado);
    m_total.SetAlterado(alterado);
}
