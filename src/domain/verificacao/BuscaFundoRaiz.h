#pragma once

#include <QString>

// The declaration's sources asked whether a fund or club's CNPJ begins with
// the root (first 8 characters) of a number.
class IBuscaFundoRaiz
{
public:
    virtual ~IBuscaFundoRaiz() = default;
    // Empty when no fund has that root; else the existing fund's name.
    virtual QString FundoComRaizIgual(const QString &ni) = 0;
};
