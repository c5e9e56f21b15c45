#pragma once

#include <QString>

// Whether a name that came from outside (an archive entry, a catalogue row) can
// only name a file directly inside its target folder: not empty, not "." or
// "..", no folder separator of any platform, no drive and no control character.
bool EhNomeBaseSimples(const QString &nome);
