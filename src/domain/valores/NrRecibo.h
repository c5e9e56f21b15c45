#pragma once

#include "domain/valores/DadoBasico.h"

#include <cstdint>

// The receipt number of the declaration a rectifying one replaces.
class TNrRecibo : public TDadoBasico
{
public:
    // Strict: empty, or twelve digits with their check digits; anything else
    // empties the value and raises EZelmError 42 with the text.
    void SetTexto(const QString &texto) override;
    QString GetTexto() const override { return m_texto; }
    // Stores without any check (the header as it was saved).
    void SetTextoTolerante(const QString &texto);
    void SetInteiro(int32_t inteiro) { m_inteiro = inteiro; }

private:
    QString m_texto;
    int32_t m_inteiro = 0;
};
