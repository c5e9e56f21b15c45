#pragma once

#include "domain/valores/NiContribuinte.h"
#include "domain/valores/NomeContribuinte.h"

// A taxpayer of the declaration: a number with a name. The name's rules
// follow the number's kind, so a declarant that turns from a CPF into a
// CNPJ gets company name rules at once.
class TContribuinte : public TNiContribuinte
{
public:
    explicit TContribuinte(TTipoNi tipo = tniPorTamanho) : TNiContribuinte(tipo), m_nome(tipo) {}
    explicit TContribuinte(TSomenteCnpj somente) : TNiContribuinte(somente), m_nome(tniCnpj) {}

    TNomeContribuinte &Nome() { return m_nome; }
    const TNomeContribuinte &Nome() const { return m_nome; }

    void SetNi(const QString &texto) override;
    void SetNiTolerante(const QString &texto) override;
    void SetErros(TErros *lista) override;
    void SetTipo(TTipoNi tipo) override;
    void Limpa() override;
    bool Alterado() const override { return TNiContribuinte::Alterado() || m_nome.Alterado(); }
    void SetAlterado(bool alterado) override;

    // The number, then the name; the first failure or 0.
    using TNiContribuinte::Valida;
    virtual uint16_t Valida() const;
    using TNiContribuinte::ValidaNi;
    uint16_t ValidaNi() const;
    uint16_t ValidaNome() const;

    // Findings for the pending-items list: the number's failure with the
    // number as argument, the name's with the name and the formatted number.
    void AdicionaErroNi(TErros *lista, const QString &aQuemPertence, const QString &quemEh,
                        uint8_t objeto) const;
    void AdicionaErroNome(TErros *lista, const QString &aQuemPertence, const QString &quemEh,
                          uint8_t objeto) const;

    // Copies number and name leniently, so the copy keeps any fault.
    void CopiaPara(TContribuinte &outro) const;

private:
    TNomeContribuinte m_nome;
};
