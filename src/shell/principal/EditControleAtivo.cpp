#include "shell/principal/EditControleAtivo.h"

#include "shell/controles/AposEvento.h"
#include "shell/controles/CampoEmEdicao.h"
#include "shell/controles/DevolucaoFoco.h"
#include "shell/controles/RegraSaida.h"

#include <QWidget>

bool ConfirmaEdicaoControleAtivo(QWidget *janela)
{
    // A refusal whose message waits is the answer: never a second message.
    if (AposEvento::MensagemPendente())
        return false;
    ICampoEmEdicao *campo = ICampoEmEdicao::DoFoco(janela);
    if (campo == nullptr || campo->ConfirmaCampo())
        return true;
    // A field refused while the menu bar, a menu or a toolbar holds the
    // focus gets it back, unless its refusal sent it elsewhere.
    QWidget *deixado = TRegraSaida::FocoDeixado(janela);
    if (deixado != nullptr && deixado != deixado->window()->focusWidget() && !DevolucaoFoco::EmCurso())
        DevolucaoFoco::Devolve(deixado);
    return false;
}

void DescartaEdicaoControleAtivo(QWidget *janela)
{
    if (ICampoEmEdicao *campo = ICampoEmEdicao::DoFoco(janela))
        campo->DescartaCampo();
}
