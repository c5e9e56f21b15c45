#pragma once

#include <QString>

class TabelaMemoria;

// Saves the pending-items list as an XML data packet: the five columns with
// their types, then one ROW per row with the columns as attributes, in
// Windows-1252. Nothing in the program reads it back; a failure to write
// leaves the check as it was and answers false.
bool GravaListaVerificacao(const TabelaMemoria &lista, const QString &caminho);
