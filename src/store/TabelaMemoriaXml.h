#pragma once

#include <QList>
#include <QString>

class TabelaMemoria;

// A column's type in the saved packet ("string", "i2", "dateTime"...) and,
// for text, its width.
struct TCampoXml
{
    QString tipo;
    int largura = 0;
};

// Saves an in-memory table as an XML data packet: the columns with their
// types, then one ROW per row seen with its non-null values as attributes,
// in Windows-1252, replacing the file whole. `campos` follows the table's
// columns. False when the file could not be written (it is then as it was).
bool GravaTabelaXml(const TabelaMemoria &tabela, const QList<TCampoXml> &campos, const QString &caminho);
