#pragma once

#include <QString>

#include <cstdint>

class TErros;

// The pending-items frame as the verification walks write to it.
class IQuadroVerifica
{
public:
    virtual ~IQuadroVerifica() = default;
    // "09", the formatted number, the name and the fund section's title.
    virtual void AdicionaTituloFundo(const QString &niFormatado, const QString &nome) = 0;
    // "11", the process number and "Processo " with the court text.
    virtual void AdicionaTituloProcesso(const QString &numero, const QString &justica) = 0;
    virtual void AdicionaLinha(const QString &texto) = 0;
    // Moves the list's entries into the frame (warnings only when shown).
    virtual void TransfereErros(TErros &lista) = 0;
    virtual void SetVerificados(int32_t quantidade) = 0;
    // Busy cursor and pending events, so that the user can stop the walk.
    virtual void ProcessaMensagens() = 0;
    virtual bool MostraAvisos() const = 0;
    // The user stopped the walk.
    virtual bool Interrompida() const = 0;
};

// The frame as the walk of a whole declaration writes to it: besides the
// rows of the source walks, the headings of the annex sheets, the end of
// the walk and the frame's own count of errors listed.
class IQuadroVerificaDeclaracao : public IQuadroVerifica
{
public:
    // "09" heading of the payments abroad.
    virtual void AdicionaTituloExterior() = 0;
    // "10Beneficiário - " and a payee abroad's name.
    virtual void AdicionaTituloBeneficiario(const QString &nome) = 0;
    // "30", the operator's formatted number and the health-plan title.
    virtual void AdicionaTituloPlanoSaude(const QString &texto) = 0;
    // "11" heading of accumulated income: "Declarante" or "Justiça".
    virtual void AdicionaTituloRra(const QString &texto) = 0;
    // "13", the beneficiary's formatted number, " - " and the name.
    virtual void AdicionaSubtituloRra(const QString &texto) = 0;
    virtual void SetConcluida(bool concluida) = 0;
    // Enables the result list once the first walk has ended.
    virtual void LiberaTeclas() = 0;
    // Errors counted by TransfereErros in this run.
    virtual int32_t NumErros() const = 0;
};
