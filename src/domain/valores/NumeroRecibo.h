#pragma once

#include <QString>

#include <cstdint>

// The receipt number of a delivered declaration: twelve digits, the last two
// modulus-11 check digits of the first ten; shown as 99.99.99.99.99-99.
namespace TNumeroRecibo {
// 0, or 42 for a text that is not twelve digits with the right check digits
// (separators are not accepted: remove them first). Twelve zeros are refused.
uint16_t Valida(const QString &texto);
// The two check digits of a 10-digit base; empty for any other base.
QString CalculaDigitos(const QString &base);
QString RemoveSeparadores(const QString &texto);
// Separators inserted into a 12-character text; any other length unchanged.
QString Formata(const QString &texto);
} // namespace TNumeroRecibo
