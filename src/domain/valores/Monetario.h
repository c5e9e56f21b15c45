#pragma once

#include "domain/valores/DadoBasico.h"
#include "domain/valores/Dinheiro.h"

#include <cstdint>

// An amount of the declaration, typed and shown with two decimals (one for a
// number of months), capped at 99.999.999.999,99 when typed. A negative
// amount, possible after a subtraction, reads and shows as zero.
class TMonetario : public TDadoBasico
{
public:
    // "1.234.567,80"
    QString GetTextoExibicao() const override;
    // Strict: cleans the typed text, cuts it to two decimals and refuses with
    // 108 what does not read or exceeds the maximum.
    void SetTexto(const QString &texto) override;
    // "1234567,80"
    QString GetTexto() const override;

    // Stores and notifies only when the amount differs; no limit check.
    virtual void SetValor(Dinheiro valor);
    Dinheiro GetValor() const;
    virtual Dinheiro GetValorComSinal() const;
    // Always notifies.
    virtual void Limpa();

    // Raises EMonetarioInvalido 108 (no argument) above the maximum.
    static void VerificaLimite(Dinheiro valor);
    static bool ExcedeLimite(Dinheiro valor) { return valor > Dinheiro::maximo(); }

    // Add or subtract the other's amount (read as zero when negative);
    // nobody is notified and the limit is not checked.
    void Soma(const TMonetario &outro);
    void Subtrai(const TMonetario &outro);
    bool Zerado() const { return GetValor() == Dinheiro(); }

    // An import field of digits with two implied decimals ("0000012345" is
    // 123,45; a lone digit reads as tenths). Answers 0, 71 for a text that is
    // not all digits, or 108 above the maximum; the amount changes only on 0.
    uint16_t ConverteValorArquivo(const QString &texto);

    bool UmaCasaDecimal() const { return m_umaCasaDecimal; }
    void SetUmaCasaDecimal(bool umaCasaDecimal) { m_umaCasaDecimal = umaCasaDecimal; }

protected:
    int CasasDecimais() const { return m_umaCasaDecimal ? 1 : 2; }
    // The limit a typed amount must respect; an amount with a narrower cap
    // adds its own before the general maximum.
    virtual void VerificaLimiteDigitado(Dinheiro valor) const { VerificaLimite(valor); }

private:
    Dinheiro m_valor;
    bool m_umaCasaDecimal = false;
};

// A count of things (beneficiaries, operators...) kept as whole units of an
// amount and shown without decimals.
class TNumero : public TMonetario
{
public:
    QString GetTextoExibicao() const override;
    QString GetTexto() const override;
};

// The cleaning step of TMonetario::SetTexto: keeps the digits, the first ","
// and at most three digits after it; drops everything else ("." thousands
// separators, blanks, letters, a minus sign).
QString LimpaTextoValor(const QString &texto);
