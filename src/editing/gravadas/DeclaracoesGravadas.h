#pragma once

#include <QString>
#include <QStringList>

class TabelaMemoria;

// The list of delivery files already written: one row per file found, read
// from its header.
namespace DeclaracoesGravadas {
enum Coluna {
    CpfCnpj,     // the NI with its check digits, formatted
    Ano,         // calendar year
    DataGera,    // the file's time stamp
    Hash,        // receipt number (12 digits) or empty
    Tipo,        // "Original" or "Retificadora"
    NomeArquivo, // file name
    Caminho,     // the file's folder
    Nome,        // declarant's name
    InPfPj,      // "1" person, "2" company
    NrPfPj,      // the NI as written in the file
};
// The list's columns, in the order above.
const QStringList &Colunas();

// Appends a row for every delivery file of `pasta` (and, with `subpastas`,
// of every folder below it) named as the generation wizard names them, of
// extension ".DEC" in any case, whose receipt (the same name with ".REC", in
// any case) exists exactly when `comRecibo`. A file whose header does not
// read is left out; symbolic links to folders are not followed. Answers the
// rows added.
int Busca(TabelaMemoria &lista, const QString &pasta, bool subpastas, bool comRecibo);
} // namespace DeclaracoesGravadas
