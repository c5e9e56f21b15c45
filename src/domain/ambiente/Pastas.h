#pragma once

#include <QString>

// Folders beyond those of PastaPrograma, and the path helpers every
// subsystem shares.

// The temporary folder: DADOS/TEMP in the program folder.
QString DiretorioTemp();

// The path without any trailing "/" or "\"; the root "/" stays.
QString RemoveBarraFinal(const QString &caminho);

// The file name of a database path in the data folder, whichever separator
// the path was written with.
QString ExtraiNomeArquivoDados(const QString &caminho);

// True when the storage that holds the path (or its nearest existing folder)
// is mounted and ready.
bool UnidadeDisponivel(const QString &caminho);
