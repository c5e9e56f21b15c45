#pragma once

#include "domain/valores/Ni.h"

// Whether a number must be a CNPJ, and then whether of the head office.
enum class TSomenteCnpj : uint8_t { Qualquer, Matriz };

// The number of a taxpayer whose kind is fixed or follows the length.
class TNiContribuinte : public TNi
{
public:
    // Kind 0 takes the kind from the length; kind 1 is a CPF.
    explicit TNiContribuinte(TTipoNi tipo = tniPorTamanho) : m_tipo(tipo) {}
    // Always a CNPJ (of the head office, with Matriz).
    explicit TNiContribuinte(TSomenteCnpj somente)
        : m_tipo(tniCnpj), m_matriz(somente == TSomenteCnpj::Matriz), m_somenteCnpj(true)
    {
    }

    using TNi::Valida;
    QString ExtraiBase(const QString &texto) const override;
    uint16_t Valida(const QString &texto) const override;
    QString Formata(const QString &texto) const override;
    QString CalculaDigitos(const QString &base) const override;

    // A number fixed as a CNPJ turns free again as soon as it is asked about
    // a text too short for one.
    virtual TTipoNi ObtemTipo(const QString &texto) const;
    virtual TTipoNi GetTipo() const { return ObtemTipo(GetNi()); }
    virtual void SetTipo(TTipoNi tipo) { m_tipo = tipo; }

    bool Matriz() const { return m_matriz; }
    void SetMatriz(bool matriz) { m_matriz = matriz; }
    bool SomenteCnpj() const { return m_somenteCnpj; }

    // Checks the event date and type of a special-situation declaration of
    // this declarant; the findings go to the list. An empty date or
    // "30/12/1899" is no date.
    void ValidaDataEvento(TErros *lista, const QString &aQuemPertence, const QString &quemEh, uint8_t objeto,
                          const QString &dataEvento, int16_t tipoEvento, bool situacaoEspecial) const;

private:
    mutable TTipoNi m_tipo;
    bool m_matriz = false;
    bool m_somenteCnpj = false;
};
