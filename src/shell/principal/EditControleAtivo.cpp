#include "shell/principal/EditControleAtivo.h"

#include "shell/controles/AposEvento.h"
#include "shell/controles/CampoEmEdicao.h"

bool ConfirmaEdicaoControleAtivo(QWidget *janela)
{
    // A refusal whose message waits is the answer: never a second message.
    if (AposEvento::MensagemPendente())
        return false;
    ICampoEmEdicao *campo = ICampoEmEdicao::DoFoco(janela);
    return campo == nullptr || campo->ConfirmaCampo();
}

void DescartaEdicaoControleAtivo(QWidget *janela)
{
    if (ICampoEmEdicao *campo = ICampoEmEdicao::DoFoco(janela))
        campo->DescartaCampo();
}
