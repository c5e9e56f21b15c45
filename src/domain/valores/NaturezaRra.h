#pragma once

#include "domain/valores/DadoBasico.h"

#include <cstdint>

// The nature of accumulated income received (RRA), in words.
class TNaturezaRra : public TDadoBasico
{
public:
    // Strict: the text is kept, and a text that fails its check raises
    // TErro with the text as argument.
    void SetTexto(const QString &texto) override;
    QString GetTexto() const override { return m_natureza; }
    // Stores and notifies without a check (loads, copies).
    void SetNatureza(const QString &natureza);
    const QString &GetNatureza() const { return m_natureza; }
    void Limpa();
    uint16_t Valida() const { return ValidaNatureza(m_natureza); }

    // 0 for an empty or valid text, else 282: 4 to 50 characters, no run of
    // more than three equal characters, no repeated punctuation, no "|",
    // some letter and not digits only.
    static uint16_t ValidaNatureza(const QString &texto);

private:
    QString m_natureza;
};
