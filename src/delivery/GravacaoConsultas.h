#pragma once

#include "delivery/Gravacao.h"
#include "store/fb/Comando.h"

#include <array>
#include <optional>

// The statements run again for every code and pass, or for every fund and
// process: each prepared once per run, at its first use, so that a
// declaration without a group pays nothing for the group's statements.
struct TfoGravacao::Consultas
{
    explicit Consultas(Transacao &transacao) : m_transacao(transacao) {}

    Comando &codigos();
    // The codes whose person items have exempt rows.
    Comando &codigosIsentos();
    // The person items of a code, with their exempt columns or without.
    Comando &pessoas(bool comIsentos);
    Comando &empresas();
    Comando &judiciais();
    // The items of one fund, and those of one process.
    Comando &itensFonte();
    Comando &itensProcesso();

private:
    Comando &prepara(std::optional<Comando> &comando, const char *sql);

    Transacao &m_transacao;
    std::optional<Comando> m_codigos;
    std::optional<Comando> m_codigosIsentos;
    std::optional<Comando> m_pessoas;
    std::optional<Comando> m_pessoasTributaveis;
    std::optional<Comando> m_empresas;
    std::optional<Comando> m_judiciais;
    std::optional<Comando> m_itensFonte;
    std::optional<Comando> m_itensProcesso;
};

// Monthly series as the item rows hold them: one column per month, read
// by position.
namespace SeriesGravacao {
constexpr int Meses = 13;
constexpr int MesesSemDecimo = 12;
using Serie = std::array<Dinheiro, Meses>;

Serie LeSerie(const Comando &comando, int coluna, int quantidade = Meses);
} // namespace SeriesGravacao
