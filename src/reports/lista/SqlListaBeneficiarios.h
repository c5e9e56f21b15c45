#pragma once

#include <QString>

// The beneficiary list's own queries on the declaration database. Sums add
// amounts cast to NUMERIC(18,2).
namespace SqlListaBeneficiarios {

// The CODRET rows of the year given as parameter, in the columns
// TLinhaCodRet takes.
QString CodigosAno();
// A row when any item exists.
QString ExisteItem();
// Every item with its source and yearly sums (months 1 to 12 and the 13th),
// its suspended and exempt amounts: source order, code, source number,
// beneficiary name.
QString Itens();
// One row per beneficiary abroad with the sums of its payments.
QString Remessas();

} // namespace SqlListaBeneficiarios
