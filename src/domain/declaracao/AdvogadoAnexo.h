#pragma once

#include "domain/declaracao/BeneficiarioZelm.h"

// The lawyer (CPF) or law firm (CNPJ) of a judicial process source.
class TAdvogadoAnexo : public TBeneficiarioZelm
{
public:
    explicit TAdvogadoAnexo(TZelm *declaracao) : TBeneficiarioZelm(declaracao) {}

    // The editor's strict set: EAnexoInvalido 175 for an empty number, 137
    // for a law firm on the declarant's CNPJ root (the value then stays as
    // it was), else the base's strict set.
    void SetNiVerificado(const QString &texto, const TZelm &declaracao);

    // A number has been given.
    bool Preenchido() const { return !GetNi().isEmpty(); }
};
