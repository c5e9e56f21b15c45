#pragma once

#include "domain/itens/TextoItem.h"

// The serious-illness indication of an item; "S" means yes.
class TInMolestia : public TTextoItem
{
public:
    bool Sim() const { return GetTexto() == u"S"; }
};

// The date of the medical report, "dd/mm/yyyy"; empty or "30/12/1899" is
// no date.
class TDataLaudo : public TTextoItem
{
public:
    bool SemData() const;
};
