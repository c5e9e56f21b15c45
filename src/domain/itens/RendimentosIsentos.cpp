/*
 * Clears, copies and tracks changes over the monthly series, the yearly amounts and the
 * description as a unit. Changes are found by asking the parts: once one answers true, Alterado
 * keeps that answer, and SetAlterado resets parts and cache together.
 */
#include "domain/itens/RendimentosIsentos.h"

#include <algorithm>

void TAnualEspecificarOutros::SetTexto(const QString &texto)
{
    // Stored before notifying, so that a reader of GetTexto reacting to the notice gets the new
    // text. The notice goes out even when the text is the same.
    m_texto = texto;
    NotificaAlteracao();
}

void TAnualEspecificarOutros::Limpa()
{
    m_texto.clear();
    NotificaAlteracao();
}

TRendimentosIsentos::TRendimentosIsentos()
{
    SetAlterado(false);
}

void TRendimentosIsentos::CopiaPara(TRendimentosIsentos &outro) const
{
    // The target's error list and cached change flag are not written: a target already answering
    // true keeps doing so until its SetAlterado.
    for (int serie = 0; serie < QuantidadeSeries; ++serie)
        m_series[serie].CopiaPara(outro.m_series[serie]);
    outro.m_anualLucros.SetValor(m_anualLucros.GetValor());
    outro.m_anualTitularSocio.SetValor(m_anualTitularSocio.GetValor());
    outro.m_anualOutros.SetValor(m_anualOutros.GetValor());
    outro.m_descricaoOutros.SetTexto(m_descricaoOutros.GetTexto());
}

void TRendimentosIsentos::Limpa()
{
    for (TSerieMensal &serie : m_series)
        serie.Limpa();
    m_anualLucros.Limpa();
    m_anualTitularSocio.Limpa();
    m_anualOutros.Limpa();
    m_descricaoOutros.Limpa();
}

bool TRendimentosIsentos::MesesZerados() const
{
    return std::all_of(m_series.begin(), m_series.end(),
                       [](const TSerieMensal &serie) { return serie.TodosZerados(); });
}

bool TRendimentosIsentos::Alterado() const
{
    if (m_alteradoCache)
        return true;
    bool alterado = false;
    for (int serie = 0; serie < QuantidadeSeries; ++serie) {
        // The 13th month of the World Cup volunteers is not looked at.
        const TSerieMensal &valores = m_series[serie];
        alterado = alterado || (serie == VoluntarioCopa ? valores.Total().Alterado() : valores.Alterada());
    }
    m_alteradoCache = alterado || m_anualLucros.Alterado() || m_anualTitularSocio.Alterado() ||
                      m_anualOutros.Alterado() || m_descricaoOutros.Alterado();
    return m_alteradoCache;
}

void TRendimentosIsentos::SetAlterado(bool alterado)
{
    for (TSerieMensal &serie : m_series)
        serie.SetAlterado(alterado);
    m_anualLucros.SetAlterado(alterado);
    m_anualTitularSocio.SetAlterado(alterado);
    m_anualOutros.SetAlterado(alterado);
    m_descricaoOutros.SetAlterado(alterado);
    // A cache left at true would make Alterado return before asking the parts just reset.
    m_alteradoCache = alterado;
}
