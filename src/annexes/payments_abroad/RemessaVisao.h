#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class IkroValoresRemessaVisao;
class TZelm;
class TkroErro;
struct TkroPais;

// What the beneficiaries window offers its controller, and the handlers the
// controller gives it. Field checks take the sheet's field number.
class IkroRemessaVisao
{
public:
    using Acao = std::function<void()>;
    using ValidacaoCampo = std::function<void(uint8_t campo)>;
    using Verificacao = std::function<bool()>;

    virtual ~IkroRemessaVisao() = default;

    // Positions on a stored beneficiary and focuses a field.
    virtual void Posicionar(const QString &chave, const QString &tipoItem, const QString &campo) = 0;
    virtual void AdicionaPais(const TkroPais &pais) = 0;
    // Starts a new beneficiary.
    virtual void IncluiRemessa() = 0;

    virtual QString GetBairro() const = 0;
    virtual QString GetCdPais() const = 0;
    virtual QString GetCidade() const = 0;
    virtual QString GetComplemento() const = 0;
    virtual QString GetCxPostal() const = 0;
    virtual int32_t GetId() const = 0;
    virtual QString GetCdRelFonteBeneficiario() const = 0;
    virtual QString GetInTipoBeneficiario() const = 0;
    virtual QString GetLogradouro() const = 0;
    virtual QString GetNif() const = 0;
    virtual QString GetInBenefDispensaNif() const = 0;
    virtual QString GetInPaisDispensaNif() const = 0;
    virtual QString GetNumero() const = 0;
    virtual QString GetNi() const = 0;
    virtual QString GetNome() const = 0;
    virtual QString GetTelefone() const = 0;
    virtual QString GetEstado() const = 0;

    virtual void SetAoSalvar(Acao acao) = 0;
    virtual void SetAoExcluir(Acao acao) = 0;
    virtual void SetAoIncluir(Acao acao) = 0;
    virtual void SetAoHabilitarValores(Acao acao) = 0;
    virtual void SetAoMudarRegistro(Acao acao) = 0;
    virtual void SetAoLimparValores(Acao acao) = 0;
    virtual void SetAoValidarCampo(ValidacaoCampo acao) = 0;
    virtual void SetAoVerificarExistencia(Verificacao acao) = 0;

    virtual TZelm *GetDeclaracao() const = 0;
    // The payments' view the controller made; the window keeps nothing of it.
    virtual void SetFormValores(IkroValoresRemessaVisao *valores) = 0;
    // Shows an error and focuses its field.
    virtual void MostraErro(const TkroErro &erro) = 0;
    virtual void IrPara(int32_t codigo) = 0;
};

// Set by the beneficiaries' controller after each field check; cleared when
// the field is invalid. The window sets it before asking and reads it after.
extern bool CampoValido;
