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
// What orders the items, unordered: item key, source key, code,
// beneficiary kind and name.
QString ChavesItens();
// How many rows ChavesItens gives and the bytes of their names.
QString TamanhoChavesItens();
// What orders the sources: key, source order (-1 the declarant's own, 0 a
// fund, 1 to 3 a court), kind and number.
QString ChavesFontes();
// The item given as parameter with its source and yearly sums (months 1 to
// 12 and the 13th), its suspended and exempt amounts.
QString Item();
// One row per beneficiary abroad with the sums of its payments.
QString Remessas();

} // namespace SqlListaBeneficiarios
