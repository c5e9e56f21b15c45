/*
 * Sends the pending-items print request to ImprimePendenciasAbertas, with the preview choice
 * unchanged.
 */
#include "editing/RelatoriosComPendencias.h"

#include "editing/FoPendencias.h"

void TRelatoriosComPendencias::ImprimePendencias(bool visualizar)
{
    ImprimePendenciasAbertas(visualizar);
}
