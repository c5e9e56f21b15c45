#pragma once

#include "delivery/Gravacao.h"
#include "store/fb/Comando.h"

#include <array>

// The statements run again for every code and pass, or for every fund,
// operator, holder and payee: prepared once per run.
struct TfoGravacao::Consultas
{
    explicit Consultas(Transacao &transacao);

    Comando codigos;
    Comando pessoas;
    Comando empresas;
    Comando judiciais;
    Comando itensFundo;
    Comando titulares;
    Comando dependentes;
    Comando valoresRemessa;
};

// Monthly series as the item rows hold them: one column per month, read
// by position.
namespace SeriesGravacao {
constexpr int Meses = 13;
constexpr int MesesSemDecimo = 12;
using Serie = std::array<Dinheiro, Meses>;

Serie LeSerie(const Comando &comando, int coluna, int quantidade = Meses);
} // namespace SeriesGravacao
