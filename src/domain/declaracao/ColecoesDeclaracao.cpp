/*
 * Holds the single process-wide collection factory and calls it to build a declaration's bundle;
 * it must be installed first, and a missing factory or a null bundle raises std::logic_error.
 */
#include "domain/declaracao/ColecoesDeclaracao.h"

#include <stdexcept>
#include <utility>

namespace {
TFabricaColecoes &Fabrica()
{
    // Built on the first call, so an install made during static initialisation already finds it.
    static TFabricaColecoes fabrica;
    return fabrica;
}
} // namespace

IColecoesFonte::~IColecoesFonte() = default;

IColecoesDeclaracao::~IColecoesDeclaracao() = default;

void InstalaFabricaColecoes(TFabricaColecoes fabrica)
{
    Fabrica() = std::move(fabrica);
}

bool FabricaColecoesInstalada()
{
    return static_cast<bool>(Fabrica());
}

std::unique_ptr<IColecoesDeclaracao> CriaColecoesDeclaracao(TZelm &declaracao)
{
    if (!Fabrica())
        throw std::logic_error(
            "Nenhuma fábrica de coleções instalada: a camada de armazenamento não foi iniciada");
    auto colecoes = Fabrica()(declaracao);
    if (!colecoes)
        throw std::logic_error("A fábrica de coleções não criou as coleções da declaração");
    return colecoes;
}
