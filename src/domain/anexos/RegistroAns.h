#pragma once

#include "domain/valores/DadoBasico.h"

#include <QString>

#include <cstdint>

// 0 for an empty text; 256 for a registration that is not six characters
// ending in the check digit of the first five.
uint16_t ValidaRegistroAns(const QString &texto);
// Weights 6 to 2 over the first five digits, modulus 11.
QString CalculaDigitoRegistroAns(const QString &texto);
// "123455" as "12345-5"; any other length unchanged.
QString FormataRegistroAns(const QString &texto);
QString RemoveHifen(const QString &texto);

// The operator's registration at the national health-plan agency, kept as
// given (a "-" before the check digit included).
class TRegistroAns : public TDadoBasico
{
public:
    // Strict: checked without blanks and "-"; a failure raises TErro 256
    // with the text and stores nothing.
    void SetTexto(const QString &texto) override;
    QString GetTexto() const override { return m_registro; }
    // Stores without check (stored rows, the walk).
    void SetRegistro(const QString &texto);

private:
    QString m_registro;
};
