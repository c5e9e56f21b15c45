#pragma once

// Qt's own dialogs (print, file, colour) speak Brazilian Portuguese: Qt's
// translations are installed once, at start. Without them installed on the
// system the dialogs stay in English and nothing else changes.
void InstalaTraducoesQt();
