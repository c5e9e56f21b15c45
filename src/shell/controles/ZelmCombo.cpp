#include "shell/controles/ZelmCombo.h"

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
    QComboBox::focusOutEvent(evento);
    // Its own list, a menu or another window takes the focus for a while.
    if (!view()->isVisible() && TRegraSaida::Deixado(this, evento))
        ConfirmaCampo();
}
