#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

// Tests that look into a database file directly, on a connection of their
// own, so that they see what was committed and nothing else.

// Every row of every table of a database file, each row as text ("<NULL>"
// for a null), sorted within its table, so that two files compare row by row
// whatever their physical order.
using ConteudoBanco = QMap<QString, QStringList>;

ConteudoBanco LeConteudoBanco(const QString &arquivo);

// Every row a query returns on the file, each value by position.
QList<QVariantList> LinhasArquivo(const QString &arquivo, const QString &sql,
                                  const QVariantList &parametros = {});

// Runs a statement on the file and commits; its first output (of the first
// row, for a query), or null when it has none.
QVariant ExecutaNoArquivo(const QString &arquivo, const QString &sql, const QVariantList &parametros = {});
