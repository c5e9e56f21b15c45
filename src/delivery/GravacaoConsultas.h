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

// A view's rows in the given order, where only the keys are sorted and the
// wide rows follow them one by one through the key: the engine never sorts
// whole rows, so memory stays flat however many rows the file holds. The
// key list is the outer stream of the left join, so its order is kept.
QString PorChavesOrdenadas(const QString &visao, const QString &chave, const QString &filtro,
                           const QString &ordem);

// Monthly series as the item rows hold them: one column per month, read
// by position.
namespace SeriesGravacao {
constexpr int Meses = 13;
constexpr int MesesSemDecimo = 12;
using Serie = std::array<Dinheiro, Meses>;

Serie LeSerie(const Comando &comando, int coluna, int quantidade = Meses);
} // namespace SeriesGravacao
