/*
 * Tells a passing loss of focus from a real one, and finds the field in hand by climbing from the
 * widget TRegraSaida reports.
 */
#include "shell/controles/CampoEmEdicao.h"

#include "shell/controles/RegraSaida.h"

#include <QWidget>

bool FocoSaiPorUmTempo(Qt::FocusReason razao)
{
    return razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason ||
           razao == Qt::MenuBarFocusReason;
}

ICampoEmEdicao *ICampoEmEdicao::DoFoco(const QWidget *janela)
{
    for (QWidget *atual = TRegraSaida::FocoDeixado(janela); atual != nullptr; atual = atual->parentWidget()) {
        if (auto *campo = dynamic_cast<ICampoEmEdicao *>(atual))
            return campo;
        // Tested after the cast, so a window that is itself a field still counts.
        if (atual->isWindow())
            break;
    }
    return nullptr;
}
