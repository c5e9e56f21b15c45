#pragma once

#include <QString>

// Whether the description of other exempt income reads like one: not empty,
// no run of four equal characters, no doubled punctuation, no "|", at least
// one letter and not made of digits only.
bool NomePlausivel(const QString &texto);
