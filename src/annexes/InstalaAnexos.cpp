/*
 * Registers the factory that turns a TJanelaAnexo value into a new annex window, which the caller
 * owns through the unique_ptr. The two RRA values share one window class and differ only in the
 * number passed, 1 or 2.
 */
#include "annexes/InstalaAnexos.h"

#include "annexes/health_plans/FrmPlanoSaude.h"
#include "annexes/payments_abroad/FrmRemessa.h"
#include "annexes/rra/FrmRra.h"
#include "editing/FolhasDeclaracao.h"

#include <memory>

void InstalaAnexos()
{
    FabricasFolhas().Anexo = [](QWidget *pai, TJanelaAnexo janela) -> std::unique_ptr<IJanelaAnexo> {
        switch (janela) {
        case TJanelaAnexo::Remessa:
            return std::make_unique<TfrmRemessa>(pai);
        case TJanelaAnexo::PlanoSaude:
            return std::make_unique<TfrmPlanoSaude>(pai);
        case TJanelaAnexo::RraDeclarante:
            return std::make_unique<TfrmRra>(pai, 1);
        case TJanelaAnexo::RraJustica:
            return std::make_unique<TfrmRra>(pai, 2);
        }
        Q_UNREACHABLE();
        return nullptr;
    };
}
