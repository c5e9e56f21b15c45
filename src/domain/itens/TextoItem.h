#pragma once

#include "domain/valores/DadoBasico.h"

// A plain text of a judicial-process item, kept as typed: never refused and
// never notified. Setting it marks it changed; the owner clears the mark
// after a save.
class TTextoItem : public TDadoBasico
{
public:
    void SetTexto(const QString &texto) override;
    QString GetTexto() const override { return m_texto; }
    // Copies the text only; the other's changed mark is left alone.
    void CopiaPara(TTextoItem &outro) const { outro.m_texto = m_texto; }
    // Empties the text without marking it changed.
    void Limpa() { m_texto.clear(); }

private:
    QString m_texto;
};

// The process number of an item (not the process number that stands as a
// taxpayer number).
class TProcessoItem : public TTextoItem
{
};

// The court ("vara").
class TVara : public TTextoItem
{
};

class TMunicipio : public TTextoItem
{
};
