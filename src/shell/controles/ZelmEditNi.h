#pragma once

#include "shell/controles/ZelmCustomEdit.h"

class TNi;

// A field for a taxpayer number: digits only, at most 14. The host assigns
// the number and clears it before the number goes; the field does not watch
// it.
class TZelmEditNi : public TZelmCustomEdit
{
    Q_OBJECT

public:
    explicit TZelmEditNi(QWidget *parent = nullptr);

    TNi *Ni = nullptr;

protected:
    bool TemDado() const override { return Ni != nullptr; }
    QString ObtemTexto(bool formatado) const override;
    void AtribuiTexto(const QString &texto) override;
};
