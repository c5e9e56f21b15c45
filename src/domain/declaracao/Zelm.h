#pragma once

#include "domain/declaracao/Naturezas.h"
#include "domain/declaracao/ZelmAnexo.h"
#include "domain/valores/Monetario.h"
#include "domain/valores/NiContribuinte.h"
#include "domain/valores/NrRecibo.h"
#include "domain/valores/Responsavel.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>

class IQuadroVerificaDeclaracao;
class IVerificaAnexos;
struct TLinhaRemessa;

// One declaration of one declarant for one calendar year: its header, its
// two summaries and, through its bundle, the collections and transactions
// on its database file. It is also the source of the declarant's own items.
class TZelm : public TZelmAnexo
{
public:
    // The calendar year this edition of the program is for, and its exercise.
    static inline const QString AnoVigente = QStringLiteral("2015");
    static inline const QString ExercicioVigente = QStringLiteral("2016");
    static constexpr uint8_t NaturezaInicial = 8;
    static constexpr uint8_t SemMesEvento = 99;

    TZelm();
    ~TZelm() override;

    TZelm &GetDeclaracao() override { return *this; }
    const TZelm &GetDeclaracao() const override { return *this; }

    void SetErros(TErros *lista) override;
    // Back to the state after creation, but for indicators, event data,
    // receipt number, file name and import fields.
    void Limpa() override;
    // Drops every collection; the next use recreates it against the file
    // attached then. The transactions stay.
    void LiberaColecoes() override;
    // Key, year, indicators, totals, source part, nature, partner flag,
    // import mode and responsible person; the target must be a TZelm.
    void CopiaPara(TZelmAnexo &outra) const override;

    // The bundle of this declaration's storage, created on first use.
    IColecoesDeclaracao &Colecoes();
    TColecaoBeneficiario &GetBeneficiarios();
    // For the current TipoAnexo; set it and call LiberaAnexos to get the
    // other kind.
    TColecaoAnexo &GetAnexos();
    void LiberaAnexos();
    TColecaoComprovante &GetComprovantes();
    IColecaoResumo &GetResumos();
    TResumo &GetResumoTotal();
    // Both summaries zeroed, then loaded from the totals collection.
    void CarregaResumos();

    void SetChave(const QString &chave) { m_chave = chave; }
    const QString &GetChave() const { return m_chave; }

    void SetAnoCalendario(const QString &ano);
    void SetAnoCalendarioTolerante(const QString &ano);
    const QString &GetAnoCalendario() const { return m_anoCalendario; }
    const QString &GetAnoCalendarioVigente() const { return m_anoCalendarioVigente; }
    void SetAnoOrigem(const QString &ano);
    const QString &GetAnoOrigem() const { return m_anoOrigem; }
    bool GetAnoPosterior2005() const { return m_anoPosterior2005; }
    uint8_t GetPassoLeiaute() const { return m_passoLeiaute; }
    const QString &GetExercicio() const { return m_exercicio; }

    void SetTipoDeclaracao(const QString &tipo);
    void SetTipoDeclaracaoTolerante(const QString &tipo);
    const QString &GetTipoDeclaracao() const { return m_tipoDeclaracao; }

    void SetSituacaoEspecial(bool situacao);
    bool GetSituacaoEspecial() const { return m_situacaoEspecial; }

    void SetNatureza(const TNatureza *natureza);
    void SetNaturezaTolerante(const TNatureza *natureza);
    void SetCodigoNaturezaTolerante(uint8_t codigo);
    const TNatureza *GetNatureza() const { return m_natureza; }
    // The selected nature's code; 255 with none.
    uint8_t GetCodigoNatureza() const;
    TNaturezas &GetNaturezas() { return m_naturezas; }
    const TNaturezas &GetNaturezas() const { return m_naturezas; }

    void SetDataEvento(const QString &data);
    const QString &GetDataEvento() const { return m_dataEvento; }
    uint8_t GetMesEvento() const { return m_mesEvento; }
    void SetTipoEvento(int16_t tipo) { m_tipoEvento = tipo; }
    int16_t GetTipoEvento() const { return m_tipoEvento; }

    void SetDataGeracao(const QDateTime &data) { m_dataGeracao = data; }
    // Today, as the generation date.
    void AtribuiDataGeracao();
    const QDateTime &GetDataGeracao() const { return m_dataGeracao; }

    void SetNumeroDisquetes(int32_t numero);
    int32_t GetNumeroDisquetes() const { return m_numeroDisquetes; }
    void SetNumeroEstabelecimentos(int32_t numero);
    int32_t GetNumeroEstabelecimentos() const { return m_numeroEstabelecimentos; }
    TNumero &GetNumeroDisquetesValor() { return m_numeroDisquetesValor; }
    TNumero &GetNumeroEstabelecimentosValor() { return m_numeroEstabelecimentosValor; }

    void SetAdministradoraFundos(bool valor);
    bool GetAdministradoraFundos() const { return m_administradoraFundos; }
    void SetDepositariaJudicial(bool valor);
    bool GetDepositariaJudicial() const { return m_depositariaJudicial; }
    void SetSocioOstensivo(bool valor);
    bool GetSocioOstensivo() const { return m_socioOstensivo; }

    void SetRemessa(bool valor) { m_remessa = valor; }
    bool GetRemessa() const { return m_remessa; }
    void SetLucrosDividendos(bool valor) { m_lucrosDividendos = valor; }
    bool GetLucrosDividendos() const { return m_lucrosDividendos; }
    void SetPagamentoTitularMicro(bool valor) { m_pagamentoTitularMicro = valor; }
    bool GetPagamentoTitularMicro() const { return m_pagamentoTitularMicro; }
    void SetPlanoSaude(bool valor) { m_planoSaude = valor; }
    bool GetPlanoSaude() const { return m_planoSaude; }
    void SetServicoNotarial(bool valor) { m_servicoNotarial = valor; }
    bool GetServicoNotarial() const { return m_servicoNotarial; }
    void SetCopa(bool valor) { m_copa = valor; }
    bool GetCopa() const { return m_copa; }
    void SetOlimpiada(bool valor) { m_olimpiada = valor; }
    bool GetOlimpiada() const { return m_olimpiada; }

    TNiContribuinte &GetNiEstabelecimento() { return m_niEstabelecimento; }
    const TNiContribuinte &GetNiEstabelecimento() const { return m_niEstabelecimento; }
    TRespCnpj &GetRespCnpj() { return m_respCnpj; }
    const TRespCnpj &GetRespCnpj() const { return m_respCnpj; }
    TResponsavel &GetResponsavel() { return m_responsavel; }
    const TResponsavel &GetResponsavel() const { return m_responsavel; }
    TNrRecibo &GetNrRecibo() { return m_nrRecibo; }
    const TNrRecibo &GetNrRecibo() const { return m_nrRecibo; }

    void SetArquivo(const QString &arquivo) { m_arquivo = arquivo; }
    const QString &GetArquivo() const { return m_arquivo; }
    void SetRenomearArquivo(bool valor) { m_renomearArquivo = valor; }
    bool GetRenomearArquivo() const { return m_renomearArquivo; }
    void SetArquivoAnterior(const QString &arquivo) { m_arquivoAnterior = arquivo; }
    const QString &GetArquivoAnterior() const { return m_arquivoAnterior; }
    void SetTipoAnexo(int16_t tipo) { m_tipoAnexo = tipo; }
    int16_t GetTipoAnexo() const { return m_tipoAnexo; }

    void SetAnoArquivoImportado(const QString &ano) { m_anoArquivoImportado = ano; }
    const QString &GetAnoArquivoImportado() const { return m_anoArquivoImportado; }
    void SetSituacaoEspecialSalva(bool valor) { m_situacaoEspecialSalva = valor; }
    bool GetSituacaoEspecialSalva() const { return m_situacaoEspecialSalva; }
    void SetModoImportacao(uint8_t modo) { m_modoImportacao = modo; }
    uint8_t GetModoImportacao() const { return m_modoImportacao; }
    void SetImportacaoCancelada(bool valor) { m_importacaoCancelada = valor; }
    bool GetImportacaoCancelada() const { return m_importacaoCancelada; }

    // Headings already written and section results of the verification walk.
    void SetTituloExteriorIncluido(bool valor) { m_tituloExteriorIncluido = valor; }
    bool GetTituloExteriorIncluido() const { return m_tituloExteriorIncluido; }
    void SetTituloBeneficiarioIncluido(bool valor) { m_tituloBeneficiarioIncluido = valor; }
    bool GetTituloBeneficiarioIncluido() const { return m_tituloBeneficiarioIncluido; }
    void SetTituloOperadoraIncluido(bool valor) { m_tituloOperadoraIncluido = valor; }
    bool GetTituloOperadoraIncluido() const { return m_tituloOperadoraIncluido; }
    void SetRraDeclaranteSemPendencias(bool valor) { m_rraDeclaranteSemPendencias = valor; }
    bool GetRraDeclaranteSemPendencias() const { return m_rraDeclaranteSemPendencias; }
    void SetRraJusticaSemPendencias(bool valor) { m_rraJusticaSemPendencias = valor; }
    bool GetRraJusticaSemPendencias() const { return m_rraJusticaSemPendencias; }
    void SetPlanoSaudeSemPendencias(bool valor) { m_planoSaudeSemPendencias = valor; }
    bool GetPlanoSaudeSemPendencias() const { return m_planoSaudeSemPendencias; }
    void SetFundosSemPendencias(bool valor) { m_fundosSemPendencias = valor; }
    bool GetFundosSemPendencias() const { return m_fundosSemPendencias; }
    void SetProcessosSemPendencias(bool valor) { m_processosSemPendencias = valor; }
    bool GetProcessosSemPendencias() const { return m_processosSemPendencias; }
    void SetExteriorSemPendencias(bool valor) { m_exteriorSemPendencias = valor; }
    bool GetExteriorSemPendencias() const { return m_exteriorSemPendencias; }
    void SetVerificacaoEmCurso(bool valor) { m_verificacaoEmCurso = valor; }
    bool GetVerificacaoEmCurso() const { return m_verificacaoEmCurso; }

    // The pending-items walk of the whole declaration into the frame; true
    // when it ran to its end and the frame counted no error. The counter
    // counts every item and annex record checked.
    bool Verifica(TErros &lista, IQuadroVerificaDeclaracao &quadro, int32_t &contador,
                  IVerificaAnexos &anexos);
    void VerificaIdentificacao(TErros &lista);
    // Kind "1" the declarant's, "2" the courts'.
    static int32_t ContaRra(IVerificaAnexos &anexos, const QString &tipo);
    // "RraDec" checks the declarant's accumulated income, anything else the
    // courts'.
    void VerificaRra(TErros &lista, IQuadroVerificaDeclaracao &quadro, int32_t &contador,
                     IVerificaAnexos &anexos, const QString &tipo);
    void VerificaPlanosSaude(TErros &lista, IQuadroVerificaDeclaracao &quadro, int32_t &contador,
                             IVerificaAnexos &anexos);
    void VerificaRemessas(TErros &lista, IQuadroVerificaDeclaracao &quadro, int32_t &contador,
                          IVerificaAnexos &anexos);

    // "d hh:mm:ss" since the previous call, which it restarts.
    QString TempoDecorrido();

    // 0, or 74 for a year that is not digits above 2002 and at most 2016.
    static uint16_t ValidaAnoCalendario(const QString &ano, bool permiteVazio);
    // 0 for "O" or "R", else 28.
    static uint16_t ValidaTipoDeclaracao(const QString &tipo);
    // 25 when a declaration of the year after the program's is not special.
    static uint16_t ValidaSituacaoEspecial(bool situacao, const QString &ano);
    // 193 when the code does not fit the declarant's kind, 27 above 9.
    uint16_t ValidaCodigoNatureza(uint8_t codigo) const;
    // 0, 192 (no choice among several) or 27 (not a known nature).
    uint16_t ValidaNatureza(const TNatureza *natureza, bool permiteNenhuma) const;
    // 0, 125 (not a date) or 132 (outside the calendar year).
    uint16_t ValidaDataEvento(const QString &data) const;

private:
    class VerificacaoPlanoSaude;
    void VerificaValoresRemessa(const TLinhaRemessa &remessa, TErros &lista,
                                IQuadroVerificaDeclaracao &quadro, int32_t &contador,
                                IVerificaAnexos &anexos);

    void AtualizaNaturezas();
    void AtualizaIndicadoresAno();
    void AlteraAnoCalendario(const QString &ano);

    std::unique_ptr<IColecoesDeclaracao> m_colecoes;
    QString m_chave;
    QString m_anoCalendario = AnoVigente;
    TNiContribuinte m_niEstabelecimento;
    TNaturezas m_naturezas;
    const TNatureza *m_natureza = nullptr;
    TResponsavel m_responsavel;
    QDateTime m_dataGeracao;
    TRespCnpj m_respCnpj;
    QString m_tipoDeclaracao = QStringLiteral("O");
    bool m_situacaoEspecial = false;
    bool m_administradoraFundos = false;
    bool m_depositariaJudicial = false;
    int32_t m_numeroDisquetes = 0;
    int32_t m_numeroEstabelecimentos = 0;
    TNumero m_numeroDisquetesValor;
    TNumero m_numeroEstabelecimentosValor;
    std::unique_ptr<TResumo> m_resumoTotal;
    QString m_anoCalendarioVigente = AnoVigente;
    QString m_dataEvento;
    QString m_arquivo;
    int16_t m_tipoAnexo = 0;
    int16_t m_tipoEvento = 0;
    bool m_renomearArquivo = false;
    QString m_arquivoAnterior;
    QString m_anoOrigem;
    bool m_anoPosterior2005 = false;
    uint8_t m_passoLeiaute = 0;
    QString m_anoArquivoImportado;
    bool m_situacaoEspecialSalva = false;
    uint8_t m_modoImportacao = 0;
    QString m_exercicio = ExercicioVigente;
    QDateTime m_inicioCronometro;
    QDateTime m_fimCronometro;
    bool m_remessa = false;
    bool m_lucrosDividendos = false;
    bool m_pagamentoTitularMicro = false;
    bool m_socioOstensivo = false;
    TNrRecibo m_nrRecibo;
    bool m_tituloExteriorIncluido = false;
    bool m_tituloBeneficiarioIncluido = false;
    bool m_tituloOperadoraIncluido = false;
    bool m_planoSaude = false;
    bool m_servicoNotarial = false;
    bool m_copa = false;
    bool m_olimpiada = false;
    bool m_rraDeclaranteSemPendencias = false;
    bool m_rraJusticaSemPendencias = false;
    bool m_planoSaudeSemPendencias = false;
    bool m_fundosSemPendencias = false;
    bool m_processosSemPendencias = false;
    bool m_exteriorSemPendencias = false;
    bool m_verificacaoEmCurso = false;
    bool m_importacaoCancelada = false;
    uint8_t m_mesEvento = SemMesEvento;
};
