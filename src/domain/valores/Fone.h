#pragma once

#include "domain/valores/DadoBasico.h"

#include <cstdint>

class TErros;

// One part of a phone: a text with its own error list. Clearing a part
// tells nobody.
class TParteFone : public TDadoBasico
{
public:
    QString GetTexto() const override { return m_texto; }
    // Lenient: stores whatever it is given; a failure goes to the list.
    virtual void SetTextoTolerante(const QString &texto);
    virtual uint16_t Valida(const QString &texto) const = 0;
    void SetErros(TErros *lista) { m_listaErros = lista; }
    void Limpa() { m_texto.clear(); }

protected:
    void Guarda(const QString &texto);

private:
    QString m_texto;
    TErros *m_listaErros = nullptr;
};

// Area code: two digits, the first not 0, kept trimmed. Shown in
// parentheses.
class TFoneDDD : public TParteFone
{
public:
    // Strict: a refused code empties the part before the error is raised.
    void SetTexto(const QString &texto) override;
    void SetTextoTolerante(const QString &texto) override;
    QString GetTextoExibicao() const override;
    uint16_t Valida(const QString &texto) const override { return ValidaDdd(texto); }
    uint16_t ValidaDdd(const QString &texto) const;
};

// Eight digits or more, not beginning with 0. Shown with "-" before the
// last four digits.
class TFoneNumero : public TParteFone
{
public:
    // Strict: a refused number empties the part before the error is raised.
    void SetTexto(const QString &texto) override;
    // An optional number of zeros only is no number.
    void SetTextoTolerante(const QString &texto) override;
    QString GetTextoExibicao() const override;
    uint16_t Valida(const QString &texto) const override { return ValidaNumeroFone(texto); }
    uint16_t ValidaNumeroFone(const QString &texto) const;
};

// Extension: digits only, or nothing.
class TFoneRamal : public TParteFone
{
public:
    // Strict: a refused extension leaves the part as it was.
    void SetTexto(const QString &texto) override;
    uint16_t Valida(const QString &texto) const override { return ValidaRamal(texto); }
    static uint16_t ValidaRamal(const QString &texto);
};

// A phone (or fax) of area code, number and extension.
class TFone
{
public:
    TFoneDDD &Ddd() { return m_ddd; }
    const TFoneDDD &Ddd() const { return m_ddd; }
    TFoneNumero &Numero() { return m_numero; }
    const TFoneNumero &Numero() const { return m_numero; }
    TFoneRamal &Ramal() { return m_ramal; }
    const TFoneRamal &Ramal() const { return m_ramal; }

    void SetErros(TErros *lista);
    // Empties the three parts without telling their observers.
    void Limpa();

    // Findings for the pending-items list, with the part's text as argument.
    void AdicionaErroDdd(TErros *lista, const QString &aQuemPertence, const QString &quemEh,
                         uint8_t objeto) const;
    void AdicionaErroNumero(TErros *lista, const QString &aQuemPertence, const QString &quemEh,
                            uint8_t objeto) const;

private:
    TFoneDDD m_ddd;
    TFoneNumero m_numero;
    TFoneRamal m_ramal;
};
