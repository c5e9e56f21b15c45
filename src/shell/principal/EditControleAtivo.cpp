#include "shell/principal/EditControleAtivo.h"

#include "shell/controles/EditData.h"
#include "shell/controles/ZelmCustomEdit.h"
#include "shell/controles/ZelmCustomGrid.h"
#include "shell/controles/ZelmMemo.h"

#include <QWidget>

namespace {
// The edit, memo or value grid that holds the window's focus, or nullptr.
QWidget *controleEditado(QWidget *janela)
{
    QWidget *controle = janela ? janela->window()->focusWidget() : nullptr;
    for (QWidget *atual = controle; atual != nullptr; atual = atual->parentWidget())
        if (qobject_cast<TZelmCustomEdit *>(atual) || qobject_cast<TZelmMemo *>(atual) ||
            qobject_cast<TZelmCustomGrid *>(atual))
            return atual;
    return nullptr;
}
} // namespace

bool ConfirmaEdicaoControleAtivo(QWidget *janela)
{
    QWidget *controle = controleEditado(janela);
    if (auto *edit = qobject_cast<TZelmCustomEdit *>(controle))
        return edit->ConfirmaEdicao();
    if (auto *memo = qobject_cast<TZelmMemo *>(controle))
        return memo->ConfirmaEdicao();
    if (auto *grade = qobject_cast<TZelmCustomGrid *>(controle))
        return grade->FechaEditor();
    return true;
}

void RetomaTextoRecusadoAtivo(QWidget *janela)
{
    if (auto *edit = qobject_cast<TZelmCustomEdit *>(controleEditado(janela)))
        edit->RetomaTextoRecusado();
}

void DescartaEdicaoControleAtivo(QWidget *janela)
{
    QWidget *controle = controleEditado(janela);
    // A date field is pending while its text is not its date: it shows its
    // date again.
    if (auto *data = qobject_cast<TEditData *>(controle))
        data->SetData(data->Data());
    else if (auto *edit = qobject_cast<TZelmCustomEdit *>(controle))
        edit->setModified(false);
    else if (auto *memo = qobject_cast<TZelmMemo *>(controle))
        memo->document()->setModified(false);
    else if (auto *grade = qobject_cast<TZelmCustomGrid *>(controle))
        grade->DescartaEditor();
}
