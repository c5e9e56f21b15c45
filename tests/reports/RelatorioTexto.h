#pragma once

#include <QString>
#include <QStringList>

// The pages of a printed report as lines: each line of every page with its
// runs of blanks made one, empty lines left out.
QStringList LinhasDasPaginas(const QStringList &paginas);
// The lines of an expected file in tests/reports/esperados, in order.
QStringList LinhasEsperadas(const QString &nome);
// Empty when `esperadas` appear in `linhas` in this order (others may lie
// between them); otherwise the first one missing and what followed the
// last one found.
QString FaltaEmOrdem(const QStringList &linhas, const QStringList &esperadas);
// The only file in the folder, empty when there is none or more.
QString UnicoArquivo(const QString &pasta);
