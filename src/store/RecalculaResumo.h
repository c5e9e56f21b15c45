#pragma once

#include <QString>

class TResumo;
class Transacao;

// A whole declaration's totals from its database: items, exempt amounts,
// suspended amounts, payments abroad and the health-plan sheet. Each
// amount is added in whole ten-thousandths, as the store rounds it, so
// the sums are exact.
//
// A caller that shows nothing of the health-plan sheet leaves its three
// tables unread: on a file just attached, the first statement to read a
// table pays for loading its description and the leaving for dropping it,
// which for a small declaration costs more than summing its rows. The
// sheet's counts and amounts then read as zero.
enum class PartesResumo { Todas, SemPlanosSaude };

// Reads the totals in the given transaction, one plain aggregate statement
// per table: joined into a single statement they cost the engine more to
// prepare than to run. It only reads; a failure reaches the caller. The
// beneficiary count and the Ok flag are left as they are.
void RecalculaResumo(TResumo &resumo, Transacao &transacao, PartesResumo partes = PartesResumo::Todas);
