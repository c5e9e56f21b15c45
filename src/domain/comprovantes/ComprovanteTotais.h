#pragma once

#include "domain/declaracao/CodigoRetencao.h"
#include "domain/valores/MonetarioTotal.h"

class TZelmItem;

// The yearly amounts of one item that an individual's income statement
// needs, taken once when the item is added (yearly = months 1 to 12; "13th"
// is the thirteenth month of the same series). The yearly exempt amounts
// (profits, holder or partner, other) are read from the item itself.
class TTotaisZelmItem
{
public:
    explicit TTotaisZelmItem(const TZelmItem &item);
    TTotaisZelmItem(const TTotaisZelmItem &) = delete;
    TTotaisZelmItem &operator=(const TTotaisZelmItem &) = delete;

    // A copy of every attribute of the item's revenue code.
    TCodigoRetencao Codigo;
    TMonetario Rendimento;
    // Tax withheld plus both compensations.
    TMonetario Imposto;
    TMonetario CompensacaoAnosAnteriores;
    TMonetario LiquidoDecimoTerceiro;
    TMonetario LiquidoSuspensoDecimoTerceiro;
    TMonetario DepositoSuspensoDecimoTerceiro;
    TMonetario ImpostoDecimoTerceiro;
    TMonetario RendimentoSuspenso;
    TMonetario ImpostoSuspenso;
    TMonetario DepositoSuspenso;
    TMonetario Deducoes;
    TMonetario VoluntarioCopa;
    TMonetario Contribuicoes8995;
    TMonetario BolsaMedico;
    TMonetario DeducoesSuspensas;
    TMonetario PrevidenciaOficial;
    TMonetario PrevidenciaPrivada;
    TMonetario PensaoAlimenticia;
    TMonetario PrevidenciaOficialSuspensa;
    TMonetario PrevidenciaPrivadaSuspensa;
    TMonetario PensaoAlimenticiaSuspensa;
    TMonetario Abono;
    TMonetario Diarias;
    TMonetario Indenizacao;
    TMonetario Parcela65;
    TMonetario Molestia;
};

// The compensable part of an item of court-decision income whose tax may be
// partly compensated: what of the item's income and tax is compensable, and
// what remains (the remainder goes to exclusive taxation).
class TRendimentoParcial
{
public:
    explicit TRendimentoParcial(TTotaisZelmItem &totais);
    TRendimentoParcial(const TRendimentoParcial &) = delete;
    TRendimentoParcial &operator=(const TRendimentoParcial &) = delete;

    const QString &GetCodigo() const { return m_totais.Codigo.GetCodigo(); }
    Dinheiro TotalRendimentoItem() const { return m_totais.Rendimento.GetValor(); }
    Dinheiro TotalImpostoItem() const { return m_totais.Imposto.GetValor(); }
    Dinheiro TotalDeducoesItem() const { return m_totais.Deducoes.GetValor(); }
    TTotaisZelmItem &Totais() const { return m_totais; }

    TMonetario &Valor() { return m_valor; }
    const TMonetario &Valor() const { return m_valor; }
    TMonetario &Imposto() { return m_imposto; }
    const TMonetario &Imposto() const { return m_imposto; }
    // Item income less the value; item tax less the tax.
    TMonetarioTotal &RendimentoRestante() { return m_rendimentoRestante; }
    const TMonetarioTotal &RendimentoRestante() const { return m_rendimentoRestante; }
    TMonetarioTotal &ImpostoRestante() { return m_impostoRestante; }
    const TMonetarioTotal &ImpostoRestante() const { return m_impostoRestante; }

    bool Zerado() const { return m_valor.Zerado() && m_imposto.Zerado(); }
    // Once a change is seen the answer stays true until SetAlterado.
    bool Alterado() const;
    void SetAlterado(bool alterado);

private:
    TTotaisZelmItem &m_totais;
    TMonetario m_valor;
    TMonetario m_imposto;
    // Declared after the values they watch, so they let go of them first.
    TMonetarioTotal m_rendimentoRestante;
    TMonetarioTotal m_impostoRestante;
    mutable bool m_alterado = false;
};
