#include "annexes/InstalaAnexos.h"

#include "annexes/health_plans/FrmPlanoSaude.h"
#include "editing/FolhasDeclaracao.h"

#include <memory>

void InstalaAnexos()
{
    TFabricasFolhas &fabricas = FabricasFolhas();
    auto substituto = fabricas.Anexo;
    fabricas.Anexo = [substituto](QWidget *pai, TJanelaAnexo janela) -> std::unique_ptr<IJanelaAnexo> {
        switch (janela) {
        case TJanelaAnexo::PlanoSaude:
            return std::make_unique<TfrmPlanoSaude>(pai);
        default:
            return substituto(pai, janela);
        }
    };
}
