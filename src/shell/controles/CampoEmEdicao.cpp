#include "shell/controles/CampoEmEdicao.h"

#include <QWidget>

bool FocoSaiPorUmTempo(Qt::FocusReason razao)
{
    return razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason ||
           razao == Qt::MenuBarFocusReason;
}

ICampoEmEdicao *ICampoEmEdicao::DoFoco(const QWidget *janela)
{
    QWidget *foco = janela != nullptr ? janela->window()->focusWidget() : nullptr;
    for (QWidget *atual = foco; atual != nullptr; atual = atual->parentWidget()) {
        if (auto *campo = dynamic_cast<ICampoEmEdicao *>(atual))
            return campo;
        if (atual->isWindow())
            break;
    }
    return nullptr;
}
