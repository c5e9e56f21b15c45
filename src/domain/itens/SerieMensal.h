#pragma once

#include "domain/valores/MonetarioTotal.h"

#include <array>

// One kind of amount month by month: months 1 to 12, the 13th salary
// (month 13), and the yearly total of months 1 to 12 (the 13th stays out).
class TSerieMensal
{
public:
    static constexpr int DecimoTerceiro = 13;
    static constexpr int Meses = 13;

    TSerieMensal();
    TSerieMensal(const TSerieMensal &) = delete;
    TSerieMensal &operator=(const TSerieMensal &) = delete;

    // Months 1 to 13; any other raises std::out_of_range.
    TMonetario &Mes(int mes) { return m_meses.at(static_cast<size_t>(mes - 1)); }
    const TMonetario &Mes(int mes) const { return m_meses.at(static_cast<size_t>(mes - 1)); }
    TMonetarioTotal &Total() { return m_total; }
    const TMonetarioTotal &Total() const { return m_total; }

    // Every month to zero; only the months that were not zero notify.
    void Limpa();
    // Month by month, a negative amount copied as zero.
    void CopiaPara(TSerieMensal &outra) const;
    // No month, the 13th included, above zero.
    bool TodosZerados() const;
    // The 13th month and the yearly total both zero.
    bool Zerada() const;
    // The yearly total (any of months 1 to 12) or the 13th month changed.
    bool Alterada() const;
    // Sets or clears the changed flag of every month and of the total.
    void SetAlterado(bool alterado);

private:
    // Declared before the total, so the total lets go of them first.
    std::array<TMonetario, Meses> m_meses;
    TMonetarioTotal m_total;
};
