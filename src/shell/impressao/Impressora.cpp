/*
 * Looks up the system's default printer and prepares report output for it. The lookup is made
 * again on each call, so a changed default takes effect the next time, and a system without a
 * printer gets PDF output on letter paper. AjustaPapelRelatorio joins the printer choice with the
 * paper rule of PapelRelatorio.
 */
#include "shell/impressao/Impressora.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <array>

namespace {
// The sizes the report forms were laid out for.
constexpr std::array PapeisAceitos{
    QPageSize::Letter,    QPageSize::Tabloid, QPageSize::Ledger, QPageSize::Legal, QPageSize::Statement,
    QPageSize::Executive, QPageSize::A3,      QPageSize::A4,     QPageSize::A5,    QPageSize::B4,
    QPageSize::JisB5,     QPageSize::Folio,   QPageSize::AnsiC,  QPageSize::AnsiD, QPageSize::AnsiE,
};
} // namespace

QString ImpressoraPadrao()
{
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    return padrao.isNull() ? NomeImpressoraPdf : padrao.printerName();
}

bool ImpressoraIndisponivel()
{
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    // No default printer does not count as unavailable, because PDF output takes its place.
    return !padrao.isNull() && padrao.state() == QPrinter::Error;
}

QPageSize PapelRelatorio(const QPageSize &papelImpressora)
{
    const bool aceito =
        std::find(PapeisAceitos.begin(), PapeisAceitos.end(), papelImpressora.id()) != PapeisAceitos.end();
    // An A4 printer keeps A4, while A6, which is not in the list, becomes letter.
    return aceito ? QPageSize(papelImpressora.id()) : QPageSize(QPageSize::Letter);
}

void AjustaPapelRelatorio(QPrinter &impressora)
{
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    if (padrao.isNull()) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setPageSize(QPageSize(QPageSize::Letter));
        return;
    }
    impressora.setPrinterName(padrao.printerName());
    impressora.setPageSize(PapelRelatorio(padrao.defaultPageSize()));
}
