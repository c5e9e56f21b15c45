#pragma once

#include "domain/valores/Contribuinte.h"
#include "domain/valores/Email.h"
#include "domain/valores/Fone.h"

// The person responsible for the declaration: a CPF with name, phone, fax
// and e-mail.
class TResponsavel : public TContribuinte
{
public:
    TResponsavel() : TContribuinte(tniCpf) {}

    TFone &Fone() { return m_fone; }
    const TFone &Fone() const { return m_fone; }
    TFone &Fax() { return m_fax; }
    const TFone &Fax() const { return m_fax; }
    TEmail &Email() { return m_email; }
    const TEmail &Email() const { return m_email; }

    void Limpa() override;
    void SetErros(TErros *lista) override;

    // The pending-items checks, each finding keyed by the formatted CPF:
    // number, name, phone area code and number required; fax number and
    // e-mail optional (an empty e-mail is a warning).
    void ValidaResponsavel(TErros *lista);

private:
    TFone m_fone;
    TFone m_fax;
    TEmail m_email;
};
