/*
 * Constructs the object by handing the given text to m_monetario.SetTexto.
 */
#include "domain/DragMonetario.h"

TDragMonetario::TDragMonetario(const QString &texto)
{
    m_monetario.SetTexto(texto);
}
