#pragma once

class TResumo;
class Transacao;

// Recomputes a whole declaration's totals from its database: items,
// exempt amounts, suspended amounts, payments abroad and the health-plan
// sheet. The beneficiary count and the Ok flag are left as they are. The
// queries only read, in the given transaction; a failure reaches the caller.
void RecalculaResumo(TResumo &resumo, Transacao &transacao);
