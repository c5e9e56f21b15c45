#pragma once

#include "domain/valores/Monetario.h"

#include <vector>

// A sum that watches its members: the first ones are added, the rest
// subtracted. A change of a member only marks the sum stale (and tells the
// sum's own observers); the sum is computed again on the next read. A member
// that goes away simply leaves the sum.
class TMonetarioTotal : public TMonetario, public IObservador
{
public:
    TMonetarioTotal() = default;
    ~TMonetarioTotal() override;

    // A total is never set directly.
    void SetValor(Dinheiro) override {}
    Dinheiro GetValorComSinal() const override;
    // Lets go of every member, then reads zero.
    void Limpa() override;

    void AdicionaParcela(TMonetario *parcela);
    void AdicionaParcelaNegativa(TMonetario *parcela);
    void RecalculaTotal() const;
    bool TotalValido() const { return m_totalValido; }
    int QuantidadeParcelas() const { return static_cast<int>(m_parcelas.size()); }
    int QuantidadePositivas() const { return m_quantidadePositivas; }

    void ObservadoAlterado(IObservavel *sujeito) override;
    void ObservadoDestruido(IObservavel *sujeito) override;

private:
    // The subject is kept apart from the member so that a member in the middle
    // of its destruction is only ever compared, never converted.
    struct Parcela
    {
        TMonetario *valor;
        IObservavel *sujeito;
    };

    void Insere(qsizetype posicao, TMonetario *parcela);
    void SoltaParcelas();

    std::vector<Parcela> m_parcelas;
    int m_quantidadePositivas = 0;
    mutable Dinheiro m_soma;
    mutable bool m_totalValido = false;
};
