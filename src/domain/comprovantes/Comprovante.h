#pragma once

#include "domain/valores/DadoBasico.h"

#include <QStringList>

#include <cstdint>

class TBeneficiarioZelm;
class TZelmItem;

// The yearly income statement of one beneficiary. It is never stored whole:
// the item collection rebuilds it from the beneficiary's items of every
// source (AdicionaItem, item by item), and the statement collections store
// and load back only what the user may change on it.
class TComprovante
{
public:
    explicit TComprovante(TBeneficiarioZelm &beneficiario) : m_beneficiario(beneficiario) {}
    TComprovante(const TComprovante &) = delete;
    TComprovante &operator=(const TComprovante &) = delete;
    virtual ~TComprovante() = default;

    virtual bool Alterado() const { return m_alterado; }
    virtual void SetAlterado(bool alterado) { m_alterado = alterado; }
    // Something to print.
    virtual bool PossuiDados() const { return true; }
    virtual bool PodeImprimir() const { return true; }
    virtual void AdicionaItem(const TZelmItem &item) = 0;
    // Back to the empty state, for reuse.
    virtual void Limpa();

    // Not owned; through it the declaration is reached.
    TBeneficiarioZelm &Beneficiario() const { return m_beneficiario; }
    // An item of the declarant's own part was added.
    bool TemItemDeclarante() const { return m_temItemDeclarante; }
    // Items added, skipped ones included.
    int32_t QuantidadeItens() const { return m_quantidadeItens; }

    // Column INFO_COMPL.
    TTexto &InfoCompl() { return m_infoCompl; }
    const TTexto &InfoCompl() const { return m_infoCompl; }
    // Column INFO_COMPL_IN4; company statements only.
    TTexto &InfoComplIn4() { return m_infoComplIn4; }
    const TTexto &InfoComplIn4() const { return m_infoComplIn4; }
    // Groups of four: kind ("|O|" operator, "|D|" dependant), number
    // without check digits, name, amount paid.
    QStringList &PlanosSaude() { return m_planosSaude; }
    const QStringList &PlanosSaude() const { return m_planosSaude; }

protected:
    // What every statement does first with an item: counts it and notes
    // whether it is of the declarant's own part.
    void ContaItem(const TZelmItem &item);

    mutable bool m_alterado = false;

private:
    TBeneficiarioZelm &m_beneficiario;
    TTexto m_infoCompl;
    TTexto m_infoComplIn4;
    QStringList m_planosSaude;
    int32_t m_quantidadeItens = 0;
    bool m_temItemDeclarante = false;
};
