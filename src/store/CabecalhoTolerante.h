#pragma once

#include <QString>

class Comando;
class TZelm;

// The header row of a declaration's own database (its ZELMS row) read in
// full into a declaration through its lenient setters, so that the
// catalogue's row made from it says what the declaration holds: an unknown
// nature becomes 8, an empty type "O", and the responsible person is taken
// only with a number.
// Raises TErro for a value even those setters refuse.
void CarregaCabecalhoTolerante(const Comando &linha, TZelm &declaracao, const QString &arquivo);
