/*
 * Decides whether a report date counts as absent, from the text Apara returns.
 */
#include "domain/itens/DadosItem.h"

bool TDataLaudo::SemData() const
{
    const QString texto = Apara(GetTexto());
    return texto.isEmpty() || texto == u"30/12/1899";
}
