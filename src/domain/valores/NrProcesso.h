#pragma once

#include "domain/valores/DadoBasico.h"

#include <cstdint>

// The number of the judicial or administrative process of an accumulated
// income item; optional while the optional flag is set.
class TNrProcesso : public TDadoBasico
{
public:
    // Strict: the text is kept, and a text that fails its check raises
    // TErro with the text as argument.
    void SetTexto(const QString &texto) override;
    QString GetTexto() const override { return m_numero; }
    // Stores and notifies without a check (loads, copies).
    void SetNumero(const QString &numero);
    void Limpa();
    uint16_t Valida() const { return ValidaNumero(m_numero, Opcional()); }

    // 0, 40 (empty and required), 37 (over 20 characters), 176 (a
    // character other than a letter or digit) or 177 (fewer digits than
    // letters).
    static uint16_t ValidaNumero(const QString &texto, bool opcional);

private:
    QString m_numero;
};
