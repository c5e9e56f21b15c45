#pragma once

#include <QString>

#include <cstdint>

// The nature of accumulated income received (RRA), in words.
class TNaturezaRra
{
public:
    void SetNatureza(const QString &natureza) { m_natureza = natureza; }
    const QString &GetNatureza() const { return m_natureza; }
    uint16_t Valida() const { return ValidaNatureza(m_natureza); }

    // 0 for an empty or valid text, else 282: 4 to 50 characters, no run of
    // more than three equal characters, no repeated punctuation, no "|",
    // some letter and not digits only.
    static uint16_t ValidaNatureza(const QString &texto);

private:
    QString m_natureza;
};
