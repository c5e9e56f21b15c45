#pragma once

#include <QString>

#include <array>

// The payer/beneficiary relations a company beneficiary may have, in the
// order the pick list shows them.
struct TRelacaoRemessa
{
    const char *cd;
    const char *txt;
};

const std::array<TRelacaoRemessa, 9> &RelacoesFonteBeneficiario();
// The text of a relation code; empty when the code is none of them.
QString TextoRelacao(const QString &cd);
