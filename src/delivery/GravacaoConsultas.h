#pragma once

#include "delivery/Gravacao.h"
#include "store/fb/Comando.h"

// The statements of the revenue-code blocks, prepared once per run and run
// again for every code and pass.
struct TfoGravacao::Consultas
{
    explicit Consultas(Transacao &transacao);

    Comando codigos;
    Comando pessoas;
    Comando empresas;
    Comando judiciais;
};
