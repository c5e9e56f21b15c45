#pragma once

#include "domain/valores/Dinheiro.h"

#include <cstdint>
#include <deque>

class TZelmItem;

// Which consistency messages the amounts of one month of an item raise,
// by what the item's revenue code admits, the calendar year and the kinds of
// declarant and beneficiary. The grids show them as hints of the cell being
// edited; the item's verification turns them into warnings. It only collects
// message numbers: it never raises and never shows anything.
class TZelmItemGridValida
{
public:
    // Appends a message number; 0 is ignored.
    void AdicionaErro(uint16_t numero);
    int Quantidade() const { return static_cast<int>(m_mensagens.size()); }
    bool TemErros() const { return !m_mensagens.empty(); }
    void Limpa() { m_mensagens.clear(); }
    // The first number, removed from the list; 0 when the list is empty.
    uint16_t RetiraErro();

    // Months 1 to 13. Each of these empties the list first.
    void ValidaMesRendimentos(const TZelmItem &item, int mes);
    void ValidaMesCompensacao(const TZelmItem &item, int mes);
    void ValidaMesSubJudice(const TZelmItem &item, int mes);
    // Adds to what the list still holds: callers drain it after each query.
    void ValidaMesIsentos(const TZelmItem &item, int mes);

private:
    void PreparaRegras(const TZelmItem &item);
    void ValidaRetidoDeducoes(int mes);
    void ValidaRetidoSemDeducao(int mes);
    void ValidaValorRetido(int mes);
    void ValidaRendimentoMaximo(int mes);
    void ValidaMultiploDependentes(Dinheiro dependentes, int mes);
    void ValidaDeducoesSubJudice(int mes);
    void ValidaNaoRetidoSubJudice(int mes);
    void ValidaTotalSubJudice(int mes);

    const TZelmItem *m_item = nullptr;
    std::deque<uint16_t> m_mensagens;
    bool m_regraDeducoes = false;
    bool m_regraDependentes = false;
    bool m_regraSemDeducao = false;
    bool m_regraSemDeducaoListado = false;
    bool m_regraSubJudice = false;
};
