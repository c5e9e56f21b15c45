/*
 * Parses the amount during construction, so a refused text leaves no drag object behind.
 */
#include "domain/valores/DragMonetario.h"

TDragMonetario::TDragMonetario(const QString &texto)
{
    m_monetario.SetTexto(texto);
}
