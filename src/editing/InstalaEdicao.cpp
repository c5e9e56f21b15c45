/*
 * Replaces three entries of the shared services table, taken by reference, with the editing code;
 * the two factory entries build their widget only when called and hand the caller a unique_ptr.
 */
#include "editing/InstalaEdicao.h"

#include "editing/FoPendencias.h"
#include "editing/FrDeclaracao.h"
#include "editing/TkroTree.h"
#include "shell/principal/FoPrincipalServicos.h"

#include <memory>

void InstalaEdicao()
{
    TServicosPrincipal &servicos = ServicosPrincipal();
    servicos.CriaQuadroDeclaracao = [](QWidget *pai) -> std::unique_ptr<IQuadroDeclaracao> {
        return std::make_unique<TFrDeclaracao>(pai);
    };
    servicos.CriaArvore = [](QWidget *pai) -> std::unique_ptr<IArvoreNavegacao> {
        return TTkroTree::CriaPrincipal(pai);
    };
    servicos.ExecutaPendencias = ExecutaPendencias;
}
