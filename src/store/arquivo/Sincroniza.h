#pragma once

#include <QString>

// Puts a file's bytes, or a folder's entries, on the disk before a rename
// relies on them: a crash after the rename then finds the whole new file.
// False when the file or folder could not be opened or flushed.
bool SincronizaArquivo(const QString &caminho);
bool SincronizaPasta(const QString &pasta);
// The file, then the folder that holds it.
bool SincronizaArquivoEPasta(const QString &caminho);
// Starts writing the bytes of an open file to the disk without waiting for
// them, so that a writer that syncs at the end waits only for what it wrote
// last; nothing where the system has no such request.
void AdiantaGravacaoArquivo(int descritor);
