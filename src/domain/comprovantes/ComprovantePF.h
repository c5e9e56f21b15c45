#pragma once

#include "domain/comprovantes/Comprovante.h"
#include "domain/comprovantes/ComprovanteQuadros.h"
#include "domain/comprovantes/ComprovanteTotais.h"

#include <memory>
#include <vector>

// The income statement of an individual: sections 3 (taxable income), 4
// (exempt income) and 5 (exclusive taxation) of the official form, the
// compensable parts of court-decision income, the accumulated income
// received, the health-plan payments and the complementary notes.
class TComprovantePF : public TComprovante
{
public:
    // Section 4 line 01 takes the calendar year of the beneficiary's
    // declaration.
    explicit TComprovantePF(TBeneficiarioZelm &beneficiario);
    ~TComprovantePF() override;

    bool Alterado() const override;
    void SetAlterado(bool alterado) override;
    bool PossuiDados() const override { return !m_totais.empty(); }
    bool PodeImprimir() const override;
    void AdicionaItem(const TZelmItem &item) override;
    void Limpa() override;

    // RESUMO of the code of the item with the largest taxable income; empty
    // with none.
    QString ResumoPrincipal() const;
    // The nature of income is that RESUMO, whatever the case and blanks.
    bool NaturezaPadrao() const;

    // The caller keeps the index in range.
    TRendimentoParcial &Parcial(int indice) { return *m_parciais[static_cast<size_t>(indice)]; }
    const TRendimentoParcial &Parcial(int indice) const { return *m_parciais[static_cast<size_t>(indice)]; }
    int QuantidadeParciais() const { return static_cast<int>(m_parciais.size()); }
    // Of the partial income of that revenue code; -1 when none.
    int IndiceParcial(const QString &codigo) const;
    // Keeps the value and tax of a partial income within the item's income
    // and tax; an index out of range is ignored.
    void AjustaParcial(int indice);
    // 0: in the layout by kind, lines 02 to 04 always agree with the items.
    uint16_t ValidaDeducoes() const { return 0; }
    bool TemRra() const { return m_listaRra.Quantidade() > 0; }

    // The lines of "Informações complementares", each builder appending to
    // the caller's list.
    void AdicionaInfoRendimentosInformados(QStringList &linhas) const;
    void AdicionaInfoDepositosJudiciais(QStringList &linhas) const;
    void AdicionaInfoPlanosSaude(QStringList &linhas) const;
    void AdicionaInfoIsentosOutros(QStringList &linhas) const;
    void AdicionaInfoPrevidencia(QStringList &linhas) const;
    void AdicionaInfoPlr(QStringList &linhas) const;

    TQuadroRendTributaveis &Quadro3() { return m_quadro3; }
    const TQuadroRendTributaveis &Quadro3() const { return m_quadro3; }
    TQuadroRendIsentos &Quadro4() { return m_quadro4; }
    const TQuadroRendIsentos &Quadro4() const { return m_quadro4; }
    TQuadroTribExclusiva &Quadro5() { return m_quadro5; }
    const TQuadroTribExclusiva &Quadro5() const { return m_quadro5; }
    TQuadroListaRRA &ListaRra() { return m_listaRra; }
    const TQuadroListaRRA &ListaRra() const { return m_listaRra; }
    // Column Q2NT.
    TTexto &Natureza() { return m_natureza; }
    const TTexto &Natureza() const { return m_natureza; }

    int QuantidadeTotais() const { return static_cast<int>(m_totais.size()); }
    const TTotaisZelmItem &Totais(int indice) const { return *m_totais[static_cast<size_t>(indice)]; }
    const TTotaisZelmItem *ItemPrincipal() const { return m_principal; }

    // The notes on contributions of 1989 to 1995 and on profit sharing.
    bool NotaContribuicoes() const { return m_notaContribuicoes; }
    Dinheiro ValorNotaContribuicoes() const { return m_valorNotaContribuicoes; }
    bool NotaPlr() const { return m_notaPlr; }
    Dinheiro ValorNotaPlr() const { return m_valorNotaPlr; }

private:
    void EscolhePrincipal(TTotaisZelmItem &totais);
    void AdicionaTributacaoComum(const TZelmItem &item, const TTotaisZelmItem &totais);
    void AdicionaTributacaoExclusiva(const TZelmItem &item, const TTotaisZelmItem &totais);
    void AdicionaParcial(TTotaisZelmItem &totais);
    void AdicionaNotas(const TZelmItem &item, const TTotaisZelmItem &totais);
    // Appends to the line 07 description, after ", " when it is not empty.
    void AcrescentaDescricao(const QString &texto);

    bool m_notaContribuicoes = false;
    Dinheiro m_valorNotaContribuicoes;
    bool m_notaPlr = false;
    Dinheiro m_valorNotaPlr;
    TTotaisZelmItem *m_principal = nullptr;
    // Declared before what watches their amounts, so they go last.
    std::vector<std::unique_ptr<TTotaisZelmItem>> m_totais;
    TQuadroRendTributaveis m_quadro3;
    TQuadroRendIsentos m_quadro4;
    TQuadroListaRRA m_listaRra;
    TQuadroTribExclusiva m_quadro5;
    TTexto m_natureza;
    std::vector<std::unique_ptr<TRendimentoParcial>> m_parciais;
};
