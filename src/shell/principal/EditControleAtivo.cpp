#include "shell/principal/EditControleAtivo.h"

#include "shell/controles/ZelmCustomEdit.h"
#include "shell/controles/ZelmCustomGrid.h"
#include "shell/controles/ZelmMemo.h"

#include <QWidget>

bool ConfirmaEdicaoControleAtivo(QWidget *janela)
{
    QWidget *controle = janela ? janela->window()->focusWidget() : nullptr;
    for (QWidget *atual = controle; atual != nullptr; atual = atual->parentWidget()) {
        if (auto *edit = qobject_cast<TZelmCustomEdit *>(atual))
            return edit->ConfirmaEdicao();
        if (auto *memo = qobject_cast<TZelmMemo *>(atual))
            return memo->ConfirmaEdicao();
        if (auto *grade = qobject_cast<TZelmCustomGrid *>(atual))
            return grade->FechaEditor();
    }
    return true;
}
