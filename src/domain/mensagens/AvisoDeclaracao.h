#pragma once

#include <QString>

// Which filter of a declaration list matched nothing.
enum class TFiltroDeclaracao { Ni = 0, Nome = 1, AnoCalendario = 2 };

// "Não consta declaração para este CPF/CNPJ." and its kin, as a warning.
QString TextoDeclaracaoNaoEncontrada(TFiltroDeclaracao filtro);
void AvisaDeclaracaoNaoEncontrada(TFiltroDeclaracao filtro);
