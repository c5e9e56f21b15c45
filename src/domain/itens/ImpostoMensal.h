#pragma once

#include "domain/valores/Dinheiro.h"

#include <QString>

// The monthly withholding tax of the progressive table of a calendar year
// ("2013", "2014" or "2015"): the base times the bracket's rate, cut to whole
// cents, minus the bracket's deduction. A base equal to a bracket's upper
// limit falls in that bracket. The tax is never below 0; any other year
// gives 0.
Dinheiro CalculaImpostoMensal(const QString &anoCalendario, Dinheiro base);
