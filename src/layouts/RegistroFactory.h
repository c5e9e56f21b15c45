#pragma once

#include "layouts/ArquivoDados.h"
#include "layouts/Registro.h"

#include <QString>

#include <memory>

// Makes the record objects of the layout held by the analysis state, each
// with its fields from the layout's field table.
namespace TRegistroFactory {
// Nothing for a layout code outside 1 to 6.
std::unique_ptr<TRegistro> CriaRegistro(TTipoRegistro tipo);
std::unique_ptr<TRegistro> CriaRegistro(TVersaoLeiaute leiaute, TTipoRegistro tipo);
} // namespace TRegistroFactory

namespace TCampoFactory {
// Adds every field of the record's type from the layout's field table.
void CriaCampos(TVersaoLeiaute leiaute, TRegistro &registro);
} // namespace TCampoFactory

// The layout of a file from its first line: both the structure identifier
// and the header's reference year must occur in it, in any case. 0 when the
// file is of no known layout; code 1 is never chosen.
TVersaoLeiaute SelecionaLeiaute(const QString &primeiraLinha);
