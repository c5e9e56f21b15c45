#include "annexes/InstalaAnexos.h"

#include "annexes/payments_abroad/FrmRemessa.h"
#include "editing/FolhasDeclaracao.h"

#include <memory>

void InstalaAnexos()
{
    TFabricasFolhas &fabricas = FabricasFolhas();
    auto substituto = fabricas.Anexo;
    fabricas.Anexo = [substituto](QWidget *pai, TJanelaAnexo janela) -> std::unique_ptr<IJanelaAnexo> {
        switch (janela) {
        case TJanelaAnexo::Remessa:
            return std::make_unique<TfrmRemessa>(pai);
        default:
            return substituto(pai, janela);
        }
    };
}
