#pragma once

#include "domain/valores/Monetario.h"

#include <QMimeData>

// An amount carried by drag and drop between amount edits, grid cells and the
// calculator's display. Drop targets recognise it with
// qobject_cast<const TDragMonetario *>(mimeData).
class TDragMonetario : public QMimeData
{
    Q_OBJECT

public:
    // Reads the text through the strict setter, so an amount that does not
    // read raises EMonetarioInvalido and no drag starts.
    explicit TDragMonetario(const QString &texto);

    const TMonetario &Monetario() const { return m_monetario; }

private:
    TMonetario m_monetario;
};
