#pragma once

#include "domain/verificacao/VerificaAnexos.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TCodigoRetencao;
class TZelm;
class TkroErro;
struct TkroFormaTributacao;
struct TkroTipoRendimento;

// What a payments view offers the payments' controller. Amounts are texts
// in their shortest form, never floating point.
class IkroValoresRemessaVisao
{
public:
    using Acao = std::function<void()>;
    using ValidacaoCampo = std::function<void(uint8_t campo)>;

    virtual ~IkroValoresRemessaVisao() = default;

    virtual void LimpaValores() = 0;
    // Limits the payment dates to the calendar year.
    virtual void AjustaPeriodo() = 0;
    // The beneficiary's payments by date, as read: a sheet of thousands is
    // handed over whole instead of a record at a time.
    virtual void AdicionaValores(std::vector<TLinhaValorRemessa> valores) = 0;
    virtual void AdicionaCdRetencao(const TCodigoRetencao &codigo) = 0;
    virtual void AdicionaTipoRendimento(const TkroTipoRendimento &tipo) = 0;
    virtual void AdicionaFormaTributacao(const TkroFormaTributacao &forma) = 0;
    virtual void MostraErro(const TkroErro &erro) = 0;
    // Offers only the codes for persons ("F") or companies ("J"), and those
    // for both.
    virtual void FiltraCdRetencao(const QString &tipo) = 0;
    virtual void SetAoIncluir(Acao acao) = 0;
    virtual void SetAoAlterar(Acao acao) = 0;
    virtual void SetAoExcluir(Acao acao) = 0;
    virtual void SetAoValidarCampo(ValidacaoCampo acao) = 0;
    virtual void HabilitaValores(bool habilita) = 0;

    virtual QString GetCdFormaTributacao() const = 0;
    virtual QString GetCdRetencao() const = 0;
    virtual QString GetCdTipoRendimento() const = 0;
    virtual QString GetData() const = 0;
    virtual int32_t GetId() const = 0;
    virtual QString GetIrrf() const = 0;
    virtual QString GetValorPago() const = 0;
    // The key of the payment just inserted.
    virtual void SetId(int32_t id) = 0;
    virtual TZelm *GetDeclaracao() const = 0;
    virtual void SetDeclaracao(TZelm *declaracao) = 0;
};
