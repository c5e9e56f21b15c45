#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Every row of every table of a database file, each row as text ("<NULL>"
// for a null), sorted within its table, so that two files compare row by row
// whatever their physical order.
using ConteudoBanco = QMap<QString, QStringList>;

ConteudoBanco LeConteudoBanco(const QString &arquivo);
