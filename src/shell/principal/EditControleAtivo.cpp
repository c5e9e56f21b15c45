/*
 * Stores or drops the text in a window's field in hand, and after a refused commit returns the
 * focus to the field.
 */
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
    // With no field in hand there is nothing to refuse.
    if (campo == nullptr || campo->ConfirmaCampo())
        return true;
    DevolveAoCampoDeixado(janela);
    return false;
}

void DevolveAoCampoDeixado(QWidget *janela)
{
    QWidget *deixado = TRegraSaida::FocoDeixado(janela);
    // Nothing is returned when that field already holds its window's focus or a return is under
    // way.
    if (deixado != nullptr && deixado != deixado->window()->focusWidget() && !DevolucaoFoco::EmCurso())
        DevolucaoFoco::Devolve(deixado);
}

void DescartaEdicaoControleAtivo(QWidget *janela)
{
    if (ICampoEmEdicao *campo = ICampoEmEdicao::DoFoco(janela))
        campo->DescartaCampo();
}
