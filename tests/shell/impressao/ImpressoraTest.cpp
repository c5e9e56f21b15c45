/*
 * Checks which paper sizes a report keeps, with Letter replacing the others tried, and how
 * printing falls back to PDF on a system without a default printer.
 */
#include "shell/impressao/Impressora.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <gtest/gtest.h>

TEST(ImpressoraTest, PapelDoRelatorio)
{
    for (const QPageSize::PageSizeId aceito : {QPageSize::A4, QPageSize::Letter, QPageSize::Legal,
                                               QPageSize::A3, QPageSize::JisB5, QPageSize::AnsiE})
        EXPECT_EQ(PapelRelatorio(QPageSize(aceito)).id(), aceito) << aceito;
    // B5 here is the ISO size, refused although JisB5 is accepted above.
    for (const QPageSize::PageSizeId outro : {QPageSize::A6, QPageSize::B5, QPageSize::Envelope10})
        EXPECT_EQ(PapelRelatorio(QPageSize(outro)).id(), QPageSize::Letter) << outro;
    // A default-constructed, invalid size falls back to Letter too.
    EXPECT_EQ(PapelRelatorio(QPageSize()).id(), QPageSize::Letter);
}

TEST(ImpressoraTest, SemImpressoraOPdfEhAPadrao)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this system has a printer";
    EXPECT_EQ(ImpressoraPadrao(), NomeImpressoraPdf);
    EXPECT_FALSE(ImpressoraIndisponivel());
    QPrinter impressora;
    // A5 is expected to be replaced, which shows the adjustment reached the printer.
    impressora.setPageSize(QPageSize(QPageSize::A5));
    AjustaPapelRelatorio(impressora);
    EXPECT_EQ(impressora.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(impressora.pageLayout().pageSize().id(), QPageSize::Letter);
}
