/*
 * Fills a table of window and subsystem calls with defaults, hands out one shared, changeable
 * instance of it, and can put the defaults back into that same instance.
 */
#include "shell/FoPrincipalServicos.h"

#include "shell/CopiaAutomatica.h"
#include "shell/FCalculaResumo.h"
#include "shell/FoInicial.h"
#include "shell/FoNovidade.h"
#include "shell/FoPrincipal.h"
#include "shell/Substitutos.h"

namespace {
TServicosPrincipal servicosPadrao()
{
    TServicosPrincipal servicos;
    servicos.CriaQuadroDeclaracao = [](QWidget *pai) -> std::unique_ptr<IQuadroDeclaracao> {
        return std::make_unique<TSubstitutoQuadroDeclaracao>(pai);
    };
    servicos.CriaArvore = [](QWidget *pai) -> std::unique_ptr<IArvoreNavegacao> {
        return std::make_unique<TSubstitutoArvore>(pai);
    };
    servicos.ExecutaInicial = [](TZelm &declaracao, TColecaoZelm &catalogo) {
        // Instancia() is called when the dialog runs, not when the table is filled, so filling the
        // table early does not touch that object.
        return ExecutaInicial(TZelm2016::Instancia(), declaracao, catalogo, SubstitutoImportacaoInicial);
    };
    servicos.ExecutaNovidade = [] { ExecutaNovidade(TZelm2016::Instancia()); };
    servicos.ExecutaCalculaResumo = [](TZelm &declaracao) {
        return ExecutaCalculaResumo(declaracao, TZelm2016::Instancia());
    };
    servicos.GravaCopiaAutomatica = GravaCopiaAutomatica;
    return servicos;
}
} // namespace

TServicosPrincipal &ServicosPrincipal()
{
    static TServicosPrincipal servicos = servicosPadrao();
    return servicos;
}

void RestauraServicosPrincipal()
{
    // Assigns over the same object, so a reference taken earlier stays valid and sees the defaults
    // again.
    ServicosPrincipal() = servicosPadrao();
}
