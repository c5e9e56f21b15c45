#pragma once

// Qt's own views and dialogs speak Brazilian Portuguese, whatever the
// system's language is.

// Qt reads the system's locale once, at its first use, and formats by it
// the sizes and dates its file lists show. Called before the application
// object exists; the environment is left as it was.
void FixaLocalidadeDoSistema();

// Qt's own dialogs (print, file, colour) speak Brazilian Portuguese: Qt's
// translations are installed once, at start, with the few texts of theirs
// that the system's catalogue lacks. Without the catalogue installed on the
// system the dialogs' other texts stay in English and nothing else changes.
void InstalaTraducoesQt();
