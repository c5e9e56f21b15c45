#pragma once

#include <QString>

class Comando;
class TResumo;
class Transacao;

// A whole declaration's totals from its database: items, exempt amounts,
// suspended amounts, payments abroad and the health-plan sheet. Each
// amount is added in whole ten-thousandths, as the store rounds it, so
// the sums are exact.
//
// The FROM part of one statement that reads them all in a single row
// (derived tables of one row each, columns named RES_*), for a caller that
// joins more counts of its own to the same row.
QString OrigemResumo();
// Reads the totals from a row of such a statement. The beneficiary count
// and the Ok flag are left as they are.
void LeResumo(TResumo &resumo, const Comando &linha);
// Runs that statement alone, in the given transaction; it only reads, and
// a failure reaches the caller.
void RecalculaResumo(TResumo &resumo, Transacao &transacao);
