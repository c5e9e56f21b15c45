#pragma once

#include "domain/anexos/ErroRemessa.h"
#include "domain/valores/Dinheiro.h"

#include <optional>
#include <vector>

class TkroRemessa;
struct TLinhaValorRemessa;

// A dated payment to a beneficiary abroad, with the checks of its fields.
// Amounts are texts in their shortest form ("0", "1500", "0,29"), read and
// written exactly.
class TkroValorRemessa
{
public:
    // Field numbers of the payments.
    enum Campo : uint8_t {
        CampoData = 0,
        CampoValorPago = 1,
        CampoCdRetencao = 2,
        CampoCdRetencaoImportacao = 3,
        CampoFormaTributacao = 4,
        CampoFormaTributacaoImportacao = 5,
        CampoIrrf = 6,
        CampoTipoRendimento = 7,
        CampoTipoRendimentoCodigo = 8,
    };

    void SetId(int32_t id) { m_id = id; }
    void SetIdRemessa(int32_t id) { m_idRemessa = id; }
    void SetData(const QString &texto) { m_data = texto; }
    void SetCdRetencao(const QString &texto) { m_cdRetencao = texto; }
    void SetCdTipoRendimento(const QString &texto) { m_cdTipoRendimento = texto; }
    void SetCdFormaTributacao(const QString &texto) { m_cdFormaTributacao = texto; }
    void SetVlRendimentoPago(const QString &texto) { m_vlRendimentoPago = texto; }
    void SetVlIrrf(const QString &texto) { m_vlIrrf = texto; }
    void CarregaLinha(const TLinhaValorRemessa &linha);
    // The row's texts taken over: the walk loads every payment read.
    void CarregaLinha(TLinhaValorRemessa &&linha);
    TLinhaValorRemessa Linha() const;

    int32_t GetId() const { return m_id; }
    int32_t GetIdRemessa() const { return m_idRemessa; }
    const QString &GetData() const { return m_data; }
    const QString &GetCdRetencao() const { return m_cdRetencao; }
    const QString &GetCdTipoRendimento() const { return m_cdTipoRendimento; }
    const QString &GetCdFormaTributacao() const { return m_cdFormaTributacao; }
    const QString &GetVlRendimentoPago() const { return m_vlRendimentoPago; }
    const QString &GetVlIrrf() const { return m_vlIrrf; }

    // The owning beneficiary, bound to its declaration and lookups.
    void SetRemessa(const TkroRemessa *remessa) { m_remessa = remessa; }
    const TkroRemessa *Remessa() const { return m_remessa; }

    // Numbers above 8 check nothing.
    void ValidaCampo(uint8_t campo);
    void ValidaTodos();
    bool SemErros() const { return !m_erroCampo && m_erros.empty(); }
    const TkroErro *PrimeiroErro() const;
    const std::vector<TkroErro> &Erros() const { return m_erros; }

    // "0", "1500", "0,29": no thousands separator, only the decimals needed.
    static QString TextoValor(Dinheiro valor);

private:
    std::optional<TkroErro> Verifica(uint8_t campo) const;
    uint16_t VerificaCdRetencao() const;
    uint16_t VerificaFormaTributacao() const;
    uint16_t VerificaTipoRendimento() const;
    uint16_t VerificaTipoRendimentoCodigo() const;

    int32_t m_idRemessa = 0;
    int32_t m_id = 0;
    QString m_data;
    QString m_vlRendimentoPago;
    QString m_cdRetencao;
    QString m_cdFormaTributacao;
    QString m_vlIrrf;
    QString m_cdTipoRendimento;
    std::optional<TkroErro> m_erroCampo;
    std::vector<TkroErro> m_erros;
    const TkroRemessa *m_remessa = nullptr;
};
