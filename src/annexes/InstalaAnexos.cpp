#include "annexes/InstalaAnexos.h"

#include "editing/FolhasDeclaracao.h"

#include <memory>

void InstalaAnexos()
{
    TFabricasFolhas &fabricas = FabricasFolhas();
    auto substituto = fabricas.Anexo;
    fabricas.Anexo = [substituto](QWidget *pai, TJanelaAnexo janela) -> std::unique_ptr<IJanelaAnexo> {
        switch (janela) {
        default:
            return substituto(pai, janela);
        }
    };
}
