/*
 * Keeps a running total over other amounts by observing them. Adding or changing a member marks
 * the total stale and notifies; GetValorComSinal then recalculates on the next read and keeps the
 * result until something changes again. Members are not owned, so the links are undone from
 * whichever side is destroyed first.
 */
#include "domain/valores/MonetarioTotal.h"

TMonetarioTotal::~TMonetarioTotal()
{
    // Observers first, while the total can still be read.
    NotificaDestruicao();
    // Otherwise the members would go on notifying an object that no longer exists.
    SoltaParcelas();
}

Dinheiro TMonetarioTotal::GetValorComSinal() const
{
    if (!m_totalValido)
        RecalculaTotal();
    return m_soma;
}

void TMonetarioTotal::Limpa()
{
    SoltaParcelas();
    m_quantidadePositivas = 0;
    m_totalValido = false;
    // Called last because it notifies: an observer that reads the total at that moment already
    // finds no members and gets zero.
    TMonetario::Limpa();
}

void TMonetarioTotal::AdicionaParcela(TMonetario *parcela)
{
    // Inserted at the border between added and subtracted members: with two added and one
    // subtracted, the new one takes index 2 and the subtracted one moves to 3.
    Insere(m_quantidadePositivas, parcela);
    ++m_quantidadePositivas;
}

void TMonetarioTotal::AdicionaParcelaNegativa(TMonetario *parcela)
{
    Insere(static_cast<qsizetype>(m_parcelas.size()), parcela);
}

void TMonetarioTotal::Insere(qsizetype posicao, TMonetario *parcela)
{
    m_parcelas.insert(m_parcelas.begin() + posicao, Parcela{parcela, parcela});
    parcela->AdicionaObservador(this);
    m_totalValido = false;
    NotificaAlteracao();
}

void TMonetarioTotal::RecalculaTotal() const
{
    Dinheiro soma;
    for (size_t i = 0; i < m_parcelas.size(); ++i) {
        // GetValor reads a negative member as zero, so such a member changes nothing on either
        // side.
        const Dinheiro valor = m_parcelas[i].valor->GetValor();
        if (static_cast<int>(i) < m_quantidadePositivas)
            soma += valor;
        else
            soma -= valor;
    }
    m_soma = soma;
    m_totalValido = true;
}

void TMonetarioTotal::SoltaParcelas()
{
    for (const Parcela &parcela : m_parcelas)
        parcela.valor->RemoveObservador(this);
    m_parcelas.clear();
}

void TMonetarioTotal::ObservadoAlterado(IObservavel *)
{
    m_totalValido = false;
    NotificaAlteracao();
}

void TMonetarioTotal::ObservadoDestruido(IObservavel *sujeito)
{
    // Walks backwards so that an erase does not shift the entries still to be visited; a member
    // entered more than once loses all its entries.
    for (size_t i = m_parcelas.size(); i-- > 0;) {
        if (m_parcelas[i].sujeito != sujeito)
            continue;
        if (static_cast<int>(i) < m_quantidadePositivas)
            --m_quantidadePositivas;
        m_parcelas.erase(m_parcelas.begin() + static_cast<qsizetype>(i));
    }
    m_totalValido = false;
}
