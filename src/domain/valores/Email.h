#pragma once

#include "domain/valores/DadoBasico.h"

#include <cstdint>

class TErros;

// An e-mail address: a local part of atoms or quoted strings, an at sign and
// a domain of at least two labels, 50 characters at most.
class TEmail : public TDadoBasico
{
public:
    // Strict: a refused address empties the value before the error is raised.
    void SetTexto(const QString &texto) override;
    QString GetTexto() const override { return m_texto; }
    // Lenient: stores whatever it is given; a failure goes to the list.
    void SetTextoTolerante(const QString &texto);
    void SetErros(TErros *lista) { m_listaErros = lista; }
    // Empties the value without telling its observers.
    void Limpa() { m_texto.clear(); }

    uint16_t ValidaEmail(const QString &texto) const;

    // Finding for the pending-items list: the failure as an error, or a
    // warning when the address passes only because it is empty.
    void AdicionaErro(TErros *lista, const QString &aQuemPertence, const QString &quemEh,
                      uint8_t objeto) const;

private:
    void Guarda(const QString &texto);

    QString m_texto;
    TErros *m_listaErros = nullptr;
};
