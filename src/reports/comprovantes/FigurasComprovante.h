#pragma once

#include <QImage>
#include <QString>

// What the income statements show of the authority: its web address and
// its two pictures, drawn by the program.
namespace FigurasComprovante {
inline const QString EnderecoSitio = QStringLiteral("http://www.varnelia.gov.br");
// The national emblem: a green disc with a yellow star and a blue band.
QImage Brasao();
// The agency's mark: its initials on the agency's green.
QImage Orgao();
} // namespace FigurasComprovante
