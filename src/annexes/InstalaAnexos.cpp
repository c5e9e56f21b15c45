#include "annexes/InstalaAnexos.h"

#include "annexes/health_plans/FrmPlanoSaude.h"
#include "annexes/rra/FrmRra.h"
#include "editing/FolhasDeclaracao.h"

#include <memory>

void InstalaAnexos()
{
    TFabricasFolhas &fabricas = FabricasFolhas();
    auto substituto = fabricas.Anexo;
    fabricas.Anexo = [substituto](QWidget *pai, TJanelaAnexo janela) -> std::unique_ptr<IJanelaAnexo> {
        switch (janela) {
        case TJanelaAnexo::RraDeclarante:
            return std::make_unique<TfrmRra>(pai, 1);
        case TJanelaAnexo::RraJustica:
            return std::make_unique<TfrmRra>(pai, 2);
        case TJanelaAnexo::PlanoSaude:
            return std::make_unique<TfrmPlanoSaude>(pai);
        default:
            return substituto(pai, janela);
        }
    };
}
