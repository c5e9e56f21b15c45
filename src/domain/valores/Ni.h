#pragma once

#include "domain/valores/DadoBasico.h"

#include <cstdint>

class TErros;

// What a taxpayer number is; 0 lets its length decide.
enum TTipoNi : uint8_t { tniPorTamanho = 0, tniCpf = 1, tniCnpj = 2, tniProcesso = 3 };

// A taxpayer identification number (CPF, CNPJ or a process number standing
// in for a taxpayer). Kept without separators and with its check digits;
// shown with separators. The routines on plain texts serve the layout
// engine, the import and the editors.
class TNi : public TDadoBasico
{
public:
    QString GetTextoExibicao() const override { return GetNiFormatado(); }
    void SetTexto(const QString &texto) override { SetNi(texto); }
    QString GetTexto() const override { return GetNi(); }

    // Strict: an invalid number raises EContribuinteInvalido and the value
    // stays as it was.
    virtual void SetNi(const QString &texto);
    // Lenient: stores whatever it is given; a failure goes to the list.
    virtual void SetNiTolerante(const QString &texto);
    virtual QString GetNiFormatado() const { return m_niFormatado; }
    virtual QString GetNi() const { return m_ni; }
    virtual QString GetBase() const { return ExtraiBase(m_ni); }
    // The CNPJ root.
    virtual QString GetRaiz() const { return m_ni.left(8); }
    virtual QString ExtraiBase(const QString &texto) const = 0;
    virtual uint16_t Valida(const QString &texto) const = 0;
    virtual QString Formata(const QString &texto) const = 0;
    virtual QString CalculaDigitos(const QString &base) const = 0;
    virtual void SetErros(TErros *lista) { m_listaErros = lista; }
    virtual void Limpa();
    // From a number without check digits.
    virtual void SetBase(const QString &base);
    virtual void SetBaseTolerante(const QString &base);

    TErros *ListaErros() const { return m_listaErros; }

    static QString RemoveSeparadores(const QString &texto);
    static TTipoNi TipoNiPorTamanho(const QString &texto);
    static QString FormataNi(const QString &texto);
    static uint16_t ValidaNi(const QString &texto, TTipoNi tipo, bool matriz, bool opcional);
    static QString CalculaDigitosNi(const QString &base);
    // A stored base (9 digits of a CPF, 12 of a CNPJ) with its check digits;
    // anything else as it is.
    static QString ComDigitos(const QString &base);
    static QString FormataCpf(const QString &texto);
    static QString FormataCnpj(const QString &texto);
    static uint16_t ValidaCpf(const QString &texto, bool opcional);
    static uint16_t ValidaCnpj(const QString &texto, bool matriz, bool opcional);
    static QString CalculaDigitosCpf(const QString &base);
    static QString CalculaDigitosCnpj(const QString &base);
    // The branch of a valid CNPJ; empty for anything else.
    static QString ObtemFilial(const QString &texto, bool opcional);
    static int ContaCaracteresNaoBrancos(const QString &texto);

private:
    QString m_niFormatado;
    QString m_ni;
    TErros *m_listaErros = nullptr;
};

class TCpf : public TNi
{
public:
    QString ExtraiBase(const QString &texto) const override;
    uint16_t Valida(const QString &texto) const override;
    QString Formata(const QString &texto) const override { return FormataCpf(texto); }
    QString CalculaDigitos(const QString &base) const override { return CalculaDigitosCpf(base); }
};

// The CPF of the person responsible before the CNPJ: every failure reads as
// its own message.
class TRespCnpj : public TCpf
{
public:
    uint16_t Valida(const QString &texto) const override;
};

class TCnpj : public TNi
{
public:
    QString ExtraiBase(const QString &texto) const override;
    uint16_t Valida(const QString &texto) const override;
    QString Formata(const QString &texto) const override { return FormataCnpj(texto); }
    QString CalculaDigitos(const QString &base) const override { return CalculaDigitosCnpj(base); }

    // The branch must be 0001.
    bool Matriz() const { return m_matriz; }
    void SetMatriz(bool matriz) { m_matriz = matriz; }

private:
    bool m_matriz = false;
};

// A legal process number standing in for a taxpayer; checked on plain texts
// only.
class TProcesso
{
public:
    TProcesso() = delete;
    static uint16_t ValidaProcesso(const QString &texto, bool opcional);
};
