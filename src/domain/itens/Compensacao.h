#pragma once

#include "domain/itens/SerieMensal.h"

class TErros;

// Tax compensated by court decision, month by month: of the calendar year
// and of previous years.
class TCompensacao
{
public:
    TSerieMensal &GetSerieAnoAtual() { return m_anoAtual; }
    const TSerieMensal &GetSerieAnoAtual() const { return m_anoAtual; }
    TSerieMensal &GetSerieAnoAnterior() { return m_anoAnterior; }
    const TSerieMensal &GetSerieAnoAnterior() const { return m_anoAnterior; }
    // Months 1 to 13.
    TMonetario &GetAnoAtual(int mes) { return m_anoAtual.Mes(mes); }
    TMonetario &GetAnoAnterior(int mes) { return m_anoAnterior.Mes(mes); }

    void LimpaAnoAtual() { m_anoAtual.Limpa(); }
    void LimpaAnoAnterior() { m_anoAnterior.Limpa(); }
    void Limpa();
    void CopiaPara(TCompensacao &outro) const;

    void SetErros(TErros *erros) { m_erros = erros; }
    TErros *ListaErros() const { return m_erros; }

    bool TodosZerados() const { return m_anoAtual.TodosZerados() && m_anoAnterior.TodosZerados(); }
    bool AnoAtualZerado() const { return m_anoAtual.Zerada(); }
    bool AnoAnteriorZerado() const { return m_anoAnterior.Zerada(); }

    // Once a change is seen the answer stays true until SetAlterado.
    bool Alterado() const;
    void SetAlterado(bool alterado);

private:
    TSerieMensal m_anoAtual;
    TSerieMensal m_anoAnterior;
    TErros *m_erros = nullptr;
    mutable bool m_alteradoCache = false;
};
