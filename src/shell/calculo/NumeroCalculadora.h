#pragma once

#include "domain/valores/Dinheiro.h"

#include <QString>

#include <optional>

// A number of the desk calculator: a whole count of trillionths in 128 bits,
// so sums, products and the decimals shown are exact where a binary float
// would drift. An operation that cannot be held answers empty.
class TNumeroCalculadora
{
public:
    static constexpr int Casas = 12;

    TNumeroCalculadora() = default;
    static TNumeroCalculadora deDinheiro(Dinheiro valor);

    // Typed text: an optional "-", digits, an optional "," and decimals.
    // Empty text and a lone "," read as zero; decimals past the twelfth are cut.
    static std::optional<TNumeroCalculadora> leTexto(const QString &texto);

    // At most 15 significant digits, "," for decimals, no trailing zeros.
    QString textoGeral() const;
    // Without sign, rounded half away from zero: "1234,500000000".
    QString textoFixo(int casas) const;

    bool Negativo() const { return m_valor < 0; }
    bool operator==(const TNumeroCalculadora &outro) const { return m_valor == outro.m_valor; }
    bool Excede(const TNumeroCalculadora &limite) const { return m_valor > limite.m_valor; }
    TNumeroCalculadora operator-() const;

    // "+", "-", "x" or "/"; empty on overflow or division by zero.
    std::optional<TNumeroCalculadora> Opera(QChar operacao, const TNumeroCalculadora &direita) const;

private:
    __extension__ typedef __int128 Inteiro;
    explicit TNumeroCalculadora(Inteiro valor) : m_valor(valor) {}

    Inteiro m_valor = 0;
};

// Fills a display mask such as "ZZZ.ZZZ.ZZZ.ZZ9,999999999": "9" and "Z" take
// digits, unused "9" show 0, unused "Z" and their points show blanks. Integer
// digits beyond the mask are dropped, leaving a digit in the first position.
QString FormataMascara(const QString &mascara, const TNumeroCalculadora &valor);
