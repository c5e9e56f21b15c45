#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TRelatorioBandas;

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

// Generates the report into its page store and answers each page's texts
// in the order they were laid out.
QList<QStringList> TextosGerados(TRelatorioBandas &relatorio);
// The top of the last text on page 1 of the last generation that starts
// with `inicio`; -1 when none.
double TopoNaPrimeira(const TRelatorioBandas &relatorio, const QString &inicio);
// Where the body of page 1 ends: the footers of the declaration's reports
// open with "Declarante: " 5 below their top.
double PeDaPrimeira(const TRelatorioBandas &relatorio);
