#pragma once

#include <QColor>

#include <cstdint>

// The palette every window of the program shares.
namespace CoresZelm {
inline constexpr QColor Janela(242, 242, 242);
inline constexpr QColor Moldura(185, 208, 222);
inline constexpr QColor Texto(82, 82, 82);
// The windows' own heading blue (87, 135, 159), darkened to read at 4.5:1
// on the window and panel colours.
inline constexpr QColor Titulo(65, 101, 119);
inline constexpr QColor PainelEntrada(223, 232, 237);
inline constexpr QColor LegendaAtiva(51, 110, 177);
inline constexpr QColor LegendaInativa(198, 198, 198);
inline constexpr QColor EditDesabilitado(225, 225, 225);
inline constexpr QColor LinhaImpar(209, 220, 226);
inline constexpr QColor LinhaPar(220, 229, 236);

// Window descriptions give colours as one number with blue in the high byte.
constexpr QColor DeValor(uint32_t valor)
{
    return QColor(static_cast<int>(valor & 0xFFu), static_cast<int>((valor >> 8) & 0xFFu),
                  static_cast<int>((valor >> 16) & 0xFFu));
}
} // namespace CoresZelm
