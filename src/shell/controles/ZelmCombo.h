#pragma once

#include "shell/controles/CampoEmEdicao.h"

#include <QComboBox>

#include <functional>

// A combo box that is a field like the program's edits: its check runs when
// the leave rule says it is left, and the gate and every way out ask it as
// the field in hand. A refusal shows its one message and the focus comes
// back to the combo with what it holds.
class TZelmCombo : public QComboBox, public ICampoEmEdicao
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;

    // Stores what the combo shows; false when it was refused, its message
    // shown. Unset: there is nothing to check.
    std::function<bool()> AoConfirmar;
    // Shows the stored value again.
    std::function<void()> AoDescartar;

    bool ConfirmaCampo() override;
    void DescartaCampo() override;

protected:
    void focusOutEvent(QFocusEvent *evento) override;

private:
    bool m_confirmando = false;
};
