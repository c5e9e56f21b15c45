#pragma once

#include "domain/valores/Monetario.h"

#include <cstdint>

class TZelmAnexo;
class TZelmItem;

// The totals of one source of a declaration, or of the whole declaration.
// The item collection keeps them current by difference on every save and
// delete; the totals collection stores and loads them.
class TResumo
{
public:
    explicit TResumo(TZelmAnexo *fonte);
    TResumo(const TResumo &) = delete;
    TResumo &operator=(const TResumo &) = delete;

    // Every value to zero and the totals marked current.
    void Zera();
    // Copies the values and Ok; answers Ok.
    uint8_t CopiaPara(TResumo &outro) const;
    // Any suspended or compensation total above zero; the answer is kept.
    bool PossuiJudiciais();
    // Applies the change from the old state of an item to its new state: a
    // new item has an empty old key, a deleted one an empty new state.
    void AtualizaItem(const TZelmItem &antigo, TZelmItem &novo);

    TZelmAnexo *GetFonte() const { return m_fonte; }
    uint8_t GetOk() const { return m_ok; }
    void SetOk(uint8_t ok) { m_ok = ok; }
    bool GetTemJudiciais() const { return m_temJudiciais; }

    TNumero QtdBeneficiarios;
    TMonetario TotRendimentos;
    TMonetario TotDeducoes;
    TMonetario TotRetido;
    TMonetario TotCompensacaoAnoAtual;
    TMonetario TotCompensacaoAnosAnteriores;
    TMonetario TotRendSubJudice;
    TMonetario TotDedSubJudice;
    TMonetario TotRetidoSubJudice;
    TMonetario TotDepositoSubJudice;
    TMonetario TotIsentos;
    TMonetario TotRemessa;
    TMonetario TotRetidoRemessa;
    TNumero QtdOperadoras;
    TNumero QtdTitulares;
    TNumero QtdDependentes;
    TMonetario TotPagoDependentes;
    TMonetario TotPagoTitulares;

private:
    uint8_t m_ok = 0;
    bool m_temJudiciais = false;
    TZelmAnexo *m_fonte;
};
