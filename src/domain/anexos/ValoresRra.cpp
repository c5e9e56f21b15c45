/*
 * Adds three monthly series to the inherited ones and widens each inherited operation to cover
 * them: clearing, the zero test and the changed flag go through the base class first and then the
 * added series.
 */
#include "domain/anexos/ValoresRra.h"

TValoresRra::TValoresRra()
{
    for (int mes = 1; mes <= TSerieMensal::Meses; ++mes)
        m_qtdeMeses.Mes(mes).SetUmaCasaDecimal(true);
    m_qtdeMeses.Total().SetUmaCasaDecimal(true);
}

void TValoresRra::Limpa()
{
    TRendimentosTributaveis::Limpa();
    m_custas.Limpa();
    m_parcelaIsenta65.Limpa();
    m_qtdeMeses.Limpa();
}

bool TValoresRra::TodosZerados() const
{
    if (!TRendimentosTributaveis::TodosZerados())
        return false;
    for (const TSerieMensal *serie : {&m_custas, &m_parcelaIsenta65, &m_qtdeMeses}) {
        // Stops before DecimoTerceiro: this item has no 13th month.
        for (int mes = 1; mes < TSerieMensal::DecimoTerceiro; ++mes) {
            if (!serie->Mes(mes).Zerado())
                return false;
        }
    }
    return true;
}

bool TValoresRra::Alterado() const
{
    // Only a cached true is believed. A false is worked out again from the base and the three
    // totals.
    if (AlteradoCache())
        return true;
    const bool alterado = TRendimentosTributaveis::Alterado() || m_custas.Total().Alterado() ||
                          m_parcelaIsenta65.Total().Alterado() || m_qtdeMeses.Total().Alterado();
    GuardaAlterado(alterado);
    return alterado;
}

void TValoresRra::SetAlterado(bool alterado)
{
    TRendimentosTributaveis::SetAlterado(alterado);
    m_custas.SetAlterado(alterado);
    m_parcelaIsenta65.SetAlterado(alterado);
    m_qtdeMeses.SetAlterado(alterado);
}
