#pragma once

#include <QString>

#include <cstdint>

// The fixed table of message texts, numbers 0 ("Sem erro") to 320.
namespace CatalogoMensagens {
constexpr uint16_t Quantidade = 321;

// The unformatted text of a number; empty for a number past the table.
QString Texto(uint16_t codigo);
} // namespace CatalogoMensagens
