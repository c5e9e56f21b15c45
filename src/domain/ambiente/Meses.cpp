/*
 * Turns a month number into its Portuguese name through a fixed table; a number outside 1 to 12
 * gives a null text.
 */
#include "domain/ambiente/Meses.h"

#include <array>

namespace {
const std::array<const char *, 12> NomesMeses{"Janeiro",  "Fevereiro", "Março",    "Abril",
                                              "Maio",     "Junho",     "Julho",    "Agosto",
                                              "Setembro", "Outubro",   "Novembro", "Dezembro"};
} // namespace

QString NomeMes(int mes)
{
    // Month 3 reads index 2, "Março", whose ç needs the UTF-8 decoding.
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(NomesMeses.at(static_cast<size_t>(mes - 1))) : QString();
}
