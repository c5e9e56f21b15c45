/*
 * Stores the text and marks it changed, even when equal.
 */
#include "domain/itens/TextoItem.h"

void TTextoItem::SetTexto(const QString &texto)
{
    m_texto = texto;
    SetAlterado(true);
}
