#pragma once

#include "domain/itens/RendimentosTributaveis.h"

// The twelve months of an accumulated-income item. Of the inherited series
// it uses the income, the serious-illness income, the tax withheld, the
// official pension and the alimony; it adds the legal costs, the exempt
// share of pensioners over 65 and the number of months each month's amount
// covers (one decimal). There is no 13th month.
class TValoresRra : public TRendimentosTributaveis
{
public:
    TValoresRra();

    TSerieMensal &Custas() { return m_custas; }
    const TSerieMensal &Custas() const { return m_custas; }
    TSerieMensal &ParcelaIsenta65() { return m_parcelaIsenta65; }
    const TSerieMensal &ParcelaIsenta65() const { return m_parcelaIsenta65; }
    TSerieMensal &QtdeMeses() { return m_qtdeMeses; }
    const TSerieMensal &QtdeMeses() const { return m_qtdeMeses; }

    TMonetario &GetCustas(int mes) { return m_custas.Mes(mes); }
    TMonetario &GetParcelaIsenta65(int mes) { return m_parcelaIsenta65.Mes(mes); }
    TMonetario &GetQtdeMeses(int mes) { return m_qtdeMeses.Mes(mes); }
    const TMonetario &GetCustas(int mes) const { return m_custas.Mes(mes); }
    const TMonetario &GetParcelaIsenta65(int mes) const { return m_parcelaIsenta65.Mes(mes); }
    const TMonetario &GetQtdeMeses(int mes) const { return m_qtdeMeses.Mes(mes); }

    void Limpa() override;
    void LimpaCustas() { m_custas.Limpa(); }
    void LimpaParcelaIsenta65() { m_parcelaIsenta65.Limpa(); }
    void LimpaQtdeMeses() { m_qtdeMeses.Limpa(); }
    // No value of months 1 to 12 above zero.
    bool TodosZerados() const;

    bool Alterado() const override;
    void SetAlterado(bool alterado) override;

private:
    TSerieMensal m_custas;
    TSerieMensal m_parcelaIsenta65;
    TSerieMensal m_qtdeMeses;
};
