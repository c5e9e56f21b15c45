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
