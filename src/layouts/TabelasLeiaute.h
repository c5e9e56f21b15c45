#pragma once

#include "layouts/ArquivoDados.h"
#include "layouts/TiposRegistro.h"

#include <array>
#include <cstdint>
#include <vector>

// The tables of the yearly layouts, as data: per record type its field
// count, once-only flag and record rules, and the list of its fields. Rule
// lists are names separated by blanks, resolved when they are attached.

struct TDefinicaoCampo
{
    const char *Nome;
    uint8_t Formato;
    bool TamanhoVariavel;
    uint16_t Tamanho;
    const char *ValoresPermitidos;
    bool PermiteBranco;
    uint8_t Classe;
    const char *Regras;
};

using TCamposRegistro = std::vector<TDefinicaoCampo>;
using TTabelaCampos = std::array<TCamposRegistro, QuantidadeTiposRegistro>;

struct TDefinicaoRegistro
{
    uint8_t QuantidadeCampos = 0;
    bool Unico = false;
    const char *Regras = "";
};

using TTabelaRegistros = std::array<TDefinicaoRegistro, QuantidadeTiposRegistro>;

constexpr TVersaoLeiaute PrimeiroLeiaute = 1;
constexpr TVersaoLeiaute LeiauteAtual = 6;

// Layouts 1 to 6; any other code has empty tables.
const TTabelaCampos &TabelaCampos(TVersaoLeiaute leiaute);
const TTabelaRegistros &TabelaRegistros(TVersaoLeiaute leiaute);

// The tables of the current layout, from which the earlier ones are told as
// their differences.
TTabelaCampos TabelaCamposL35QJS2();
TTabelaRegistros TabelaRegistrosL35QJS2();
