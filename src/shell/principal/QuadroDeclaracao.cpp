/*
 * Turns the page and beneficiary-frame enums into component names by table lookup, and holds the
 * one pointer through which the navigation tree is registered and found.
 */
#include "shell/principal/QuadroDeclaracao.h"

#include <array>

QString NomePagina(TPaginaDeclaracao pagina)
{
    // The order must match TPaginaDeclaracao: tsRemessa is 5 and takes the sixth name; at() throws
    // past the end.
    static const std::array<const char *, 11> nomes{"TsInformacoes",   "tsResponsavel", "TsBeneficiariosZelm",
                                                    "TsFundos",        "TsAdvogado",    "tsRemessa",
                                                    "TsResumo",        "TsComprovante", "tsPlanoSaude",
                                                    "tsRraDeclarante", "tsRraJustica"};
    return QString::fromLatin1(nomes.at(static_cast<size_t>(pagina)));
}

QString NomeQuadro(TQuadroBeneficiarios quadro)
{
    static const std::array<const char *, 3> nomes{"FrBeneficiariosZelm", "FrBeneficiariosAnexo",
                                                   "FrBeneficiariosAdv"};
    return QString::fromLatin1(nomes.at(static_cast<size_t>(quadro)));
}

namespace {
// Not owned here, and null until a tree is registered.
IArvoreNavegacao *arvoreRegistrada = nullptr;
}

void IArvoreNavegacao::RegistraArvore(IArvoreNavegacao *arvore)
{
    arvoreRegistrada = arvore;
}

IArvoreNavegacao *IArvoreNavegacao::ArvoreRegistrada()
{
    return arvoreRegistrada;
}
