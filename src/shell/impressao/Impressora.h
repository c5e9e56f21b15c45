#pragma once

#include <QPageSize>
#include <QString>

class QPrinter;

// Where the system has no printer, reports go to a PDF file; that output
// counts as the installed default printer and goes by this name.
inline const QString NomeImpressoraPdf = QStringLiteral("PDF");

// The default printer's name, or NomeImpressoraPdf when the system has none.
QString ImpressoraPadrao();
// True when the default printer reports an error state; callers then show
// message 304.
bool ImpressoraIndisponivel();

// The paper a report takes on a printer whose paper is papelImpressora:
// that paper when it is one of the common office and engineering sizes,
// letter otherwise.
QPageSize PapelRelatorio(const QPageSize &papelImpressora);
// Points the printer at the default printer (or PDF output) and gives it the
// report's paper.
void AjustaPapelRelatorio(QPrinter &impressora);
