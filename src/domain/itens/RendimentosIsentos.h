#pragma once

#include "domain/itens/SerieMensal.h"

#include <array>

class TErros;

// The description of the other exempt income: kept as given, never refused.
class TAnualEspecificarOutros : public TDadoBasico
{
public:
    void SetTexto(const QString &texto) override;
    QString GetTexto() const override { return m_texto; }
    void Limpa();

private:
    QString m_texto;
};

// Exempt income of an item: seven kinds month by month, three yearly amounts
// and the description of the other exempt income.
class TRendimentosIsentos
{
public:
    enum Serie {
        Parcela65 = 0,
        BolsaMedico = 1,
        Diarias = 2,
        Indenizacao = 3,
        Abono = 4,
        VoluntarioCopa = 5,
        Contribuicoes8995 = 6,
    };
    static constexpr int QuantidadeSeries = 7;

    TRendimentosIsentos();
    TRendimentosIsentos(const TRendimentosIsentos &) = delete;
    TRendimentosIsentos &operator=(const TRendimentosIsentos &) = delete;

    TSerieMensal &GetSerie(Serie serie) { return m_series.at(serie); }
    const TSerieMensal &GetSerie(Serie serie) const { return m_series.at(serie); }

    // Months 1 to 13.
    TMonetario &GetParcela65(int mes) { return m_series[Parcela65].Mes(mes); }
    TMonetario &GetBolsaMedico(int mes) { return m_series[BolsaMedico].Mes(mes); }
    TMonetario &GetDiarias(int mes) { return m_series[Diarias].Mes(mes); }
    TMonetario &GetIndenizacao(int mes) { return m_series[Indenizacao].Mes(mes); }
    TMonetario &GetAbono(int mes) { return m_series[Abono].Mes(mes); }
    TMonetario &GetVoluntarioCopa(int mes) { return m_series[VoluntarioCopa].Mes(mes); }
    TMonetario &GetContribuicoes8995(int mes) { return m_series[Contribuicoes8995].Mes(mes); }

    void LimpaParcela65() { m_series[Parcela65].Limpa(); }
    void LimpaBolsaMedico() { m_series[BolsaMedico].Limpa(); }
    void LimpaDiarias() { m_series[Diarias].Limpa(); }
    void LimpaIndenizacao() { m_series[Indenizacao].Limpa(); }
    void LimpaAbono() { m_series[Abono].Limpa(); }
    void LimpaVoluntarioCopa() { m_series[VoluntarioCopa].Limpa(); }
    void LimpaContribuicoes8995() { m_series[Contribuicoes8995].Limpa(); }

    // Profits and dividends; payments to the holder or partner of a micro or
    // small company; other exempt income, with its description.
    TMonetario &AnualLucros() { return m_anualLucros; }
    TMonetario &AnualTitularSocio() { return m_anualTitularSocio; }
    TMonetario &AnualOutros() { return m_anualOutros; }
    TAnualEspecificarOutros &DescricaoOutros() { return m_descricaoOutros; }
    const TMonetario &AnualLucros() const { return m_anualLucros; }
    const TMonetario &AnualTitularSocio() const { return m_anualTitularSocio; }
    const TMonetario &AnualOutros() const { return m_anualOutros; }
    const TAnualEspecificarOutros &DescricaoOutros() const { return m_descricaoOutros; }

    void SetErros(TErros *erros) { m_erros = erros; }
    TErros *ListaErros() const { return m_erros; }

    void CopiaPara(TRendimentosIsentos &outro) const;
    void Limpa();
    // No month of the seven kinds above zero; the yearly amounts are not
    // looked at.
    bool MesesZerados() const;

    // Once a change is seen the answer stays true until SetAlterado.
    bool Alterado() const;
    void SetAlterado(bool alterado);

private:
    std::array<TSerieMensal, QuantidadeSeries> m_series;
    TMonetario m_anualLucros;
    TMonetario m_anualTitularSocio;
    TMonetario m_anualOutros;
    TAnualEspecificarOutros m_descricaoOutros;
    TErros *m_erros = nullptr;
    mutable bool m_alteradoCache = false;
};
