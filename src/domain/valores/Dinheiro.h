#pragma once

#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

// An amount of money: a whole number of ten-thousandths of a real, so every
// sum is exact. Texts use "," for decimals and "." for thousands whatever the
// system locale is. The databases keep reais as floating point; deReais and
// emReais are for that boundary only, never for arithmetic.
class Dinheiro
{
public:
    static constexpr int64_t Escala = 10000;

    constexpr Dinheiro() = default;
    static constexpr Dinheiro deDecimilesimos(int64_t valor) { return Dinheiro(valor); }
    static constexpr Dinheiro deCentavos(int64_t centavos) { return Dinheiro(centavos * 100); }
    // A whole number of units (reais, or things counted by TNumero).
    static constexpr Dinheiro deInteiro(int64_t inteiro) { return Dinheiro(inteiro * Escala); }
    // 99.999.999.999,99, the largest amount the program accepts as typed.
    static constexpr Dinheiro maximo() { return Dinheiro(9'999'999'999'999 * 100); }

    // Reais read from a database column, rounded to the nearest ten-thousandth.
    static Dinheiro deReais(double reais);
    double emReais() const;

    // "1234,56", "-0,5", "12": digits with an optional "-" and at most four
    // decimals after ","; nothing else. Empty when the text does not read.
    static std::optional<Dinheiro> leTexto(const QString &texto);

    constexpr int64_t decimilesimos() const { return m_valor; }
    // The whole units, cut towards zero.
    constexpr int64_t parteInteira() const { return m_valor / Escala; }

    // Rounded half away from zero to 0 to 4 decimals: "1234567,80" or, with
    // thousands separators, "1.234.567,80".
    QString texto(int casasDecimais = 2) const;
    QString textoExibicao(int casasDecimais = 2) const;

    constexpr Dinheiro operator-() const { return Dinheiro(-m_valor); }
    constexpr Dinheiro operator+(Dinheiro outro) const { return Dinheiro(m_valor + outro.m_valor); }
    constexpr Dinheiro operator-(Dinheiro outro) const { return Dinheiro(m_valor - outro.m_valor); }
    constexpr Dinheiro &operator+=(Dinheiro outro)
    {
        m_valor += outro.m_valor;
        return *this;
    }
    constexpr Dinheiro &operator-=(Dinheiro outro)
    {
        m_valor -= outro.m_valor;
        return *this;
    }
    constexpr auto operator<=>(const Dinheiro &) const = default;

private:
    constexpr explicit Dinheiro(int64_t valor) : m_valor(valor) {}
    QString formata(int casasDecimais, bool separaMilhares) const;

    int64_t m_valor = 0;
};
