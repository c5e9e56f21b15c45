#pragma once

#include "domain/declaracao/BeneficiarioZelm.h"
#include "domain/declaracao/CodigoRetencao.h"
#include "domain/itens/Compensacao.h"
#include "domain/itens/DadosItem.h"
#include "domain/itens/RendimentosIsentos.h"
#include "domain/itens/RendimentosTributaveis.h"
#include "domain/itens/TextoItem.h"
#include "domain/mensagens/Erro.h"
#include "domain/valores/MonetarioTotal.h"

#include <array>
#include <cstdint>

class IBuscaFundoRaiz;
class TErros;
class TZelm;
class TZelmAnexo;

// One beneficiary under one revenue code within one source of a declaration
// (the declarant's own part, a fund or club, a judicial process): every
// amount of the year month by month, the process data of a judicial item
// and the serious-illness indication. The item never owns its source, its
// declaration or its error list.
class TZelmItem
{
public:
    // Action codes of the item's save.
    enum Acao : uint8_t { AcaoManter = 1, AcaoSubstituir = 2, AcaoSomar = 3 };

    // Series in the column order of the item row: income, deductions total,
    // the four deduction kinds, tax withheld, illness-exempt income.
    static constexpr int QuantidadeSeriesItem = 8;
    // Series in the column order of the suspended-enforceability row:
    // income, deductions total, the four kinds, tax not withheld, judicial
    // deposit, compensation of the year and of previous years.
    static constexpr int QuantidadeSeriesJudiciais = 10;
    // Monthly series in the column order of the exempt row: 65+ portion,
    // medical-resident grant, daily allowances, indemnity, allowance, World
    // Cup volunteer, then (after the yearly amounts) contributions 1989-1995.
    static constexpr int QuantidadeSeriesIsentos = 7;

    TZelmItem(TZelm &declaracao, TZelmAnexo &fonte);
    TZelmItem(const TZelmItem &) = delete;
    TZelmItem &operator=(const TZelmItem &) = delete;
    virtual ~TZelmItem();

    TZelm &Declaracao() const { return *m_declaracao; }
    TZelmAnexo &Fonte() const { return *m_fonte; }
    // The source is a fund, club or judicial process, not the declarant.
    bool FonteEhAnexo() const;

    // "0" declarant's own part, "1" fund, club or process.
    const QString &GetTipoFonte() const { return m_tipoFonte; }
    void SetTipoFonte(const QString &tipo) { m_tipoFonte = tipo; }
    const QString &GetChave() const { return m_chave; }
    void SetChave(const QString &chave) { m_chave = chave; }

    TBeneficiarioZelm &Beneficiario() { return m_beneficiario; }
    const TBeneficiarioZelm &Beneficiario() const { return m_beneficiario; }
    TRendimentosTributaveis &Tributaveis() { return m_tributaveis; }
    const TRendimentosTributaveis &Tributaveis() const { return m_tributaveis; }
    TRendimentosIsentos &Isentos() { return m_isentos; }
    const TRendimentosIsentos &Isentos() const { return m_isentos; }
    TCompensacao &Compensacao() { return m_compensacao; }
    const TCompensacao &Compensacao() const { return m_compensacao; }
    TSubJudice &SubJudice() { return m_subJudice; }
    const TSubJudice &SubJudice() const { return m_subJudice; }
    TCodigoRetencao &CodigoRetencao() { return m_codigoRetencao; }
    const TCodigoRetencao &CodigoRetencao() const { return m_codigoRetencao; }
    TProcessoItem &Processo() { return m_processo; }
    const TProcessoItem &Processo() const { return m_processo; }
    TVara &Vara() { return m_vara; }
    const TVara &Vara() const { return m_vara; }
    TMunicipio &Municipio() { return m_municipio; }
    const TMunicipio &Municipio() const { return m_municipio; }
    TDataLaudo &DataLaudo() { return m_dataLaudo; }
    const TDataLaudo &DataLaudo() const { return m_dataLaudo; }
    TInMolestia &InMolestia() { return m_inMolestia; }
    const TInMolestia &InMolestia() const { return m_inMolestia; }

    // The series by position, for the store's rows (see the counts above).
    std::array<TSerieMensal *, QuantidadeSeriesItem> SeriesItem();
    std::array<TSerieMensal *, QuantidadeSeriesJudiciais> SeriesJudiciais();
    std::array<TSerieMensal *, QuantidadeSeriesIsentos> SeriesIsentos();

    uint8_t GetAcao() const { return m_acao; }
    void SetAcao(uint8_t acao) { m_acao = acao; }
    // Not 0 for an item of a judicial-process source.
    int16_t GetItemProcesso() const { return m_itemProcesso; }
    void SetItemProcesso(int16_t itemProcesso) { m_itemProcesso = itemProcesso; }
    bool GetDeducaoEspecializada() const { return m_deducaoEspecializada; }
    void SetDeducaoEspecializada(bool valor) { m_deducaoEspecializada = valor; }

    TErros *GetErros() const { return m_erros; }
    // Attaches the list to the beneficiary and the series.
    void SetErros(TErros *lista);

    // Takes the other code's attributes and marks the item changed.
    void SetCodigoRetencao(const TCodigoRetencao &codigo);

    // Months 1 to 13: tax withheld plus both compensations of the month.
    const TMonetarioTotal &GetTotalImpostoMes(int mes) const;
    // The yearly totals of tax withheld and both compensations.
    const TMonetarioTotal &GetImpostoTotal() const { return m_impostoTotal; }
    // Income less the deduction kinds and the month's tax.
    void CalculaLiquidoMes(int mes, TMonetario &alvo) const;

    // Empties the item; the source kind, process mark, action and detailed
    // deductions flag keep their values.
    void Limpa();
    void CopiaPara(TZelmItem &alvo) const;

    // Once a change is seen the answer stays true until SetAlterado. The
    // code, the illness flag and the report date are not looked at.
    bool Alterado() const;
    virtual void SetAlterado(bool alterado);

    // Zeroes the 13th-salary value of every series but the contributions of
    // 1989 to 1995 and the suspended illness-exempt income.
    void ZeraDecimoTerceiro();
    void LimpaMolestia();

    // The check made before a save: source and declaration keys, the
    // beneficiary, the code against the sheet, then against the
    // beneficiary. 0 when the item may be saved.
    uint16_t Valida();
    // These look the code up in the source's revenue codes, which fills the
    // item's code with its attributes.
    uint16_t ValidaCodigoRetencao();
    uint16_t ValidaCodigoBeneficiario();
    // 0 or 73 (the code belongs to another year).
    uint16_t ValidaAnoCodigo();
    // The month rules of the codes extinguished in 2002 and 2003.
    uint16_t ValidaMesesPorCodigo() const;

    // The item's findings for the pending-items list; the sources are asked
    // whether a branch beneficiary's root is a fund of the declarant.
    void Verifica(TErros *lista, IBuscaFundoRaiz &fundos);
    // The last step of Verifica: the amounts month by month, then the item
    // as a whole. The code's attributes must have been looked up.
    void VerificaMeses(TErros *lista) const;

private:
    // The state of one run of VerificaMeses.
    class VerificacaoMeses;

    bool BuscaCodigo();
    bool AutoBeneficiario() const;
    uint16_t RegraProcesso();
    uint16_t RegraFolha() const;
    uint16_t RegraTipoBeneficiario(uint16_t codigo) const;
    void Anota(TErros *lista, uint16_t codigo, const QString &argumentos, uint8_t objeto,
               TErro::Tipo tipo = TErro::Erro) const;

    TZelm *m_declaracao;
    TZelmAnexo *m_fonte;
    QString m_tipoFonte;
    QString m_chave;
    TBeneficiarioZelm m_beneficiario;
    TRendimentosTributaveis m_tributaveis;
    TRendimentosIsentos m_isentos;
    TCompensacao m_compensacao;
    TSubJudice m_subJudice;
    TCodigoRetencao m_codigoRetencao;
    TErros *m_erros = nullptr;
    // Declared after the series they watch, so they let go of them first.
    std::array<TMonetarioTotal, TSerieMensal::Meses> m_impostoMes;
    TMonetarioTotal m_impostoTotal;
    mutable bool m_alteradoCache = false;
    uint8_t m_acao = AcaoSubstituir;
    int16_t m_itemProcesso = 0;
    TProcessoItem m_processo;
    TVara m_vara;
    TMunicipio m_municipio;
    bool m_deducaoEspecializada = true;
    TDataLaudo m_dataLaudo;
    TInMolestia m_inMolestia;
};
