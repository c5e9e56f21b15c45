#include "shell/principal/EditControleAtivo.h"

#include "shell/controles/CampoEmEdicao.h"

bool ConfirmaEdicaoControleAtivo(QWidget *janela)
{
    ICampoEmEdicao *campo = ICampoEmEdicao::DoFoco(janela);
    return campo == nullptr || campo->ConfirmaCampo();
}

void DescartaEdicaoControleAtivo(QWidget *janela)
{
    if (ICampoEmEdicao *campo = ICampoEmEdicao::DoFoco(janela))
        campo->DescartaCampo();
}
