#pragma once

#include <QString>

class ErroBanco;

// A declaration file the engine cannot read: the declaration connection is
// let go, the user told in the program's words (the engine's text only as
// detail) and EArquivoDeclaracao thrown.
[[noreturn]] void RecusaArquivoDanificado(const QString &arquivo, const ErroBanco &erro);

// Before a catalogued declaration is opened: a file that is missing is first
// looked for in an unfinished swap, then replaced by the template only when
// the user agrees; EArquivoDeclaracao when not.
void ConfereArquivoCatalogado(const QString &arquivo);
