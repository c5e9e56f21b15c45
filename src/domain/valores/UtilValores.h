#pragma once

#include "domain/valores/Dinheiro.h"

#include <QVariant>

// a + b rounded half away from zero to the given decimals (0 to 4). A sum
// beyond what an amount can hold raises std::overflow_error with the text
// "Erro na totalização dos valores.".
Dinheiro SomaArredondada(Dinheiro a, Dinheiro b, int casasDecimais);

// a, unless it is null; then b.
QVariant ValorSeNaoNulo(const QVariant &a, const QVariant &b);
