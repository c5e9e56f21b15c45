#pragma once

#include <QString>

#include <optional>

// The declaration's sources asked whether a fund or club's CNPJ begins with
// the root (first 8 characters) of a number.
class IBuscaFundoRaiz
{
public:
    virtual ~IBuscaFundoRaiz() = default;
    // The name of a fund with that root, which may be empty; nothing when
    // there is none.
    virtual std::optional<QString> FundoComRaizIgual(const QString &ni) = 0;
};
