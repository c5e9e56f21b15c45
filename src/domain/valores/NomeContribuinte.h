#pragma once

#include "domain/valores/DadoBasico.h"
#include "domain/valores/Ni.h"

class TErros;

// The name of a taxpayer. Its kind follows the taxpayer number: 1 person
// rules, 0 or 2 company rules, 3 no rules.
class TNomeContribuinte : public TDadoBasico
{
public:
    explicit TNomeContribuinte(TTipoNi tipo = tniPorTamanho) : m_tipo(tipo) {}

    // Strict. The name becomes optional first, so an empty name is taken.
    void SetTexto(const QString &texto) override;
    QString GetTexto() const override { return m_nome; }
    void SetTextoTolerante(const QString &texto);
    virtual void SetErros(TErros *lista) { m_listaErros = lista; }

    TTipoNi Tipo() const { return m_tipo; }
    void SetTipo(TTipoNi tipo) { m_tipo = tipo; }
    void Limpa();

    // A blank, then every character the kind's rules refuse followed by a
    // blank.
    QString ListaCaracteresInvalidos(const QString &texto) const;

    // Checks a name and cleans it in place: trimmed, runs of blanks made one.
    static uint16_t ValidaNome(QString &texto, TTipoNi tipo, bool opcional);

private:
    QString m_nome;
    TTipoNi m_tipo;
    TErros *m_listaErros = nullptr;
};
