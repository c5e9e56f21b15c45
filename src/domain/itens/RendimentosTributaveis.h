#pragma once

#include "domain/itens/SerieMensal.h"

#include <array>

class TErros;

// Taxable income of an item month by month, with its deductions and the tax
// withheld. The deductions total (series 2) is the sum of the four kinds.
class TRendimentosTributaveis
{
public:
    // Series in the order the grids address them.
    enum Serie {
        Rendimento = 0,
        Molestia = 1,
        Deducao = 2,
        ImpostoRetido = 3,
        DeducaoPO = 4,
        DeducaoPP = 5,
        DeducaoDP = 6,
        DeducaoPA = 7,
    };
    static constexpr int QuantidadeSeries = 8;
    // Row = series, column = month - 1.
    using Tabela = std::array<std::array<TMonetario *, TSerieMensal::Meses>, QuantidadeSeries>;

    TRendimentosTributaveis() = default;
    TRendimentosTributaveis(const TRendimentosTributaveis &) = delete;
    TRendimentosTributaveis &operator=(const TRendimentosTributaveis &) = delete;
    virtual ~TRendimentosTributaveis() = default;

    TSerieMensal &GetSerie(Serie serie) { return m_series.at(serie); }
    const TSerieMensal &GetSerie(Serie serie) const { return m_series.at(serie); }

    // Months 1 to 13.
    TMonetario &GetRendimento(int mes) { return m_series[Rendimento].Mes(mes); }
    TMonetario &GetMolestia(int mes) { return m_series[Molestia].Mes(mes); }
    TMonetario &GetDeducao(int mes) { return m_series[Deducao].Mes(mes); }
    TMonetario &GetImpostoRetido(int mes) { return m_series[ImpostoRetido].Mes(mes); }
    TMonetario &GetDeducaoPO(int mes) { return m_series[DeducaoPO].Mes(mes); }
    TMonetario &GetDeducaoPP(int mes) { return m_series[DeducaoPP].Mes(mes); }
    TMonetario &GetDeducaoDP(int mes) { return m_series[DeducaoDP].Mes(mes); }
    TMonetario &GetDeducaoPA(int mes) { return m_series[DeducaoPA].Mes(mes); }

    void LimpaRendimento() { m_series[Rendimento].Limpa(); }
    void LimpaMolestia() { m_series[Molestia].Limpa(); }
    void LimpaDeducao() { m_series[Deducao].Limpa(); }
    void LimpaImpostoRetido() { m_series[ImpostoRetido].Limpa(); }
    void LimpaDeducaoPO() { m_series[DeducaoPO].Limpa(); }
    void LimpaDeducaoPP() { m_series[DeducaoPP].Limpa(); }
    void LimpaDeducaoDP() { m_series[DeducaoDP].Limpa(); }
    void LimpaDeducaoPA() { m_series[DeducaoPA].Limpa(); }

    void SetErros(TErros *erros) { m_erros = erros; }
    TErros *ListaErros() const { return m_erros; }

    void CopiaPara(TRendimentosTributaveis &outro) const;
    virtual void Limpa();

    // Deductions total of each month 1 to 13 := the sum of the four kinds.
    void CalculaDeducoes();
    bool TodosZerados() const;
    bool RendimentoZerado() const { return m_series[Rendimento].Zerada(); }
    bool DeducaoZerada() const { return m_series[Deducao].Zerada(); }
    bool ImpostoRetidoZerado() const { return m_series[ImpostoRetido].Zerada(); }
    void ObtemTabela(Tabela &tabela);

    // Once a change is seen the answer stays true until SetAlterado.
    virtual bool Alterado() const;
    virtual void SetAlterado(bool alterado);

protected:
    bool AlteradoCache() const { return m_alteradoCache; }
    void GuardaAlterado(bool alterado) const { m_alteradoCache = alterado; }

private:
    std::array<TSerieMensal, QuantidadeSeries> m_series;
    TErros *m_erros = nullptr;
    mutable bool m_alteradoCache = false;
};

// The amounts under suspended taxation: the same series (income tax not
// withheld in series 3) plus the judicial deposit.
class TSubJudice : public TRendimentosTributaveis
{
public:
    TSerieMensal &GetSerieDeposito() { return m_deposito; }
    const TSerieMensal &GetSerieDeposito() const { return m_deposito; }
    TMonetario &GetDepositoJudicial(int mes) { return m_deposito.Mes(mes); }
    void LimpaDeposito() { m_deposito.Limpa(); }
    bool DepositoZerado() const { return m_deposito.Zerada(); }

    using TRendimentosTributaveis::CopiaPara;
    void CopiaPara(TSubJudice &outro) const;
    void Limpa() override;

    bool Alterado() const override;
    void SetAlterado(bool alterado) override;

private:
    TSerieMensal m_deposito;
};
