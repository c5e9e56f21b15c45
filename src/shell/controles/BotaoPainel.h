#pragma once

#include "shell/controles/ZelmButton.h"

// The button of the program's own windows: a picture panel with a flat
// caption, blue while it can be pressed and grey while it cannot. It never
// takes the focus, so pressing it does not run a field's leave checks.
class TBotaoPainel : public TZelmButton
{
    Q_OBJECT

public:
    explicit TBotaoPainel(const QString &caption = QString(), QWidget *parent = nullptr);
};
