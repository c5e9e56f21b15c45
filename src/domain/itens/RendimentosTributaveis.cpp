/*
 * Handles the taxable-income series as one table, by series and month, to which TSubJudice adds a
 * deposit series. The TSubJudice methods run the base version first and then treat the deposit, so
 * both share one remembered change answer.
 */
#include "domain/itens/RendimentosTributaveis.h"

#include <algorithm>

void TRendimentosTributaveis::CopiaPara(TRendimentosTributaveis &outro) const
{
    for (int serie = 0; serie < QuantidadeSeries; ++serie)
        m_series[serie].CopiaPara(outro.m_series[serie]);
}

void TRendimentosTributaveis::Limpa()
{
    for (TSerieMensal &serie : m_series)
        serie.Limpa();
}

void TRendimentosTributaveis::CalculaDeducoes()
{
    // Each month's total is overwritten, not added to, so a second run gives the same result:
    // 100.00, 50.00, 0 and 30.00 give 180.00 both times.
    for (int mes = 1; mes <= TSerieMensal::Meses; ++mes) {
        const Dinheiro soma = GetDeducaoPO(mes).GetValor() + GetDeducaoPP(mes).GetValor() +
                              GetDeducaoDP(mes).GetValor() + GetDeducaoPA(mes).GetValor();
        GetDeducao(mes).SetValor(soma);
    }
}

bool TRendimentosTributaveis::TodosZerados() const
{
    return std::all_of(m_series.begin(), m_series.end(),
                       [](const TSerieMensal &serie) { return serie.TodosZerados(); });
}

void TRendimentosTributaveis::ObtemTabela(Tabela &tabela)
{
    // The table receives pointers into this object, valid only while it lives; month 3 sits at
    // index 2.
    for (int serie = 0; serie < QuantidadeSeries; ++serie) {
        for (int mes = 1; mes <= TSerieMensal::Meses; ++mes)
            tabela[serie][mes - 1] = &m_series[serie].Mes(mes);
    }
}

bool TRendimentosTributaveis::Alterado() const
{
    if (m_alteradoCache)
        return true;
    const bool totalAlterado = std::any_of(
        m_series.begin(), m_series.end(), [](const TSerieMensal &serie) { return serie.Total().Alterado(); });
    // The 13th month is asked about separately only in the series before DeducaoPO; the later ones
    // answer through their total alone.
    m_alteradoCache =
        totalAlterado ||
        std::any_of(m_series.begin(), m_series.begin() + DeducaoPO, [](const TSerieMensal &serie) {
            return serie.Mes(TSerieMensal::DecimoTerceiro).Alterado();
        });
    return m_alteradoCache;
}

void TRendimentosTributaveis::SetAlterado(bool alterado)
{
    for (TSerieMensal &serie : m_series)
        serie.SetAlterado(alterado);
    m_alteradoCache = alterado;
}

void TSubJudice::CopiaPara(TSubJudice &outro) const
{
    TRendimentosTributaveis::CopiaPara(outro);
    m_deposito.CopiaPara(outro.m_deposito);
}

void TSubJudice::Limpa()
{
    TRendimentosTributaveis::Limpa();
    m_deposito.Limpa();
}

bool TSubJudice::Alterado() const
{
    if (TRendimentosTributaveis::Alterado())
        return true;
    // Reached only when the base found no change, so storing the deposit's answer cannot erase an
    // earlier true.
    GuardaAlterado(m_deposito.Alterada());
    return AlteradoCache();
}

void TSubJudice::SetAlterado(bool alterado)
{
    TRendimentosTributaveis::SetAlterado(alterado);
    m_deposito.SetAlterado(alterado);
}
