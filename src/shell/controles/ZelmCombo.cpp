#include "shell/controles/ZelmCombo.h"

#include "shell/controles/CampoEmEdicao.h"
#include "shell/controles/DevolucaoFoco.h"
#include "shell/controles/RegraSaida.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>

bool TZelmCombo::ConfirmaCampo()
{
    if (!AoConfirmar || m_confirmando)
        return !m_confirmando;
    const QScopedValueRollback confirmando(m_confirmando, true);
    if (AoConfirmar())
        return true;
    QPointer<TZelmCombo> combo(this);
    const auto seleciona = [combo] {
        if (combo && combo->lineEdit() != nullptr)
            combo->lineEdit()->selectAll();
    };
    if (hasFocus())
        seleciona();
    else
        DevolucaoFoco::Devolve(this, seleciona);
    return false;
}

void TZelmCombo::DescartaCampo()
{
    if (AoDescartar)
        AoDescartar();
}

void TZelmCombo::focusOutEvent(QFocusEvent *evento)
{
    // Another window, a menu or its own list takes the keyboard for a while:
    // the text is not finished, so its edit is not told, and no choice is
    // made from it (a message opening over a save would otherwise start
    // that save again).
    if (FocoSaiPorUmTempo(evento->reason())) {
        QWidget::focusOutEvent(evento);
        return;
    }
    QComboBox::focusOutEvent(evento);
    if (!view()->isVisible() && TRegraSaida::Deixado(this, evento))
        ConfirmaCampo();
}
