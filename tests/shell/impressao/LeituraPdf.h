#pragma once

#include <QString>
#include <QStringList>

// A PDF read back with poppler's tools, as a reviewer would.
// The text of each page (pdftotext -layout).
QStringList PaginasPdf(const QString &arquivo);
// The page count pdfinfo reports, -1 when it cannot read the file.
int ContaPaginasPdf(const QString &arquivo);
