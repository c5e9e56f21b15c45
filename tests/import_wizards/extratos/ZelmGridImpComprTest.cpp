#include "import_wizards/extratos/ZelmGridImpCompr.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// A line of the file with an amount of 1.234,56 in field 5, a letter in
// field 6 and texts in fields 11 and 13.
QString Linha(const QString &cpf)
{
    QString linha = cpf;
    for (int campo = 2; campo <= 10; ++campo)
        linha += campo == 5   ? QStringLiteral("000000000123456")
                 : campo == 6 ? QStringLiteral("00000000000A000")
                              : QString(15, QLatin1Char('0'));
    linha += QStringLiteral("BOLSA").leftJustified(60, QLatin1Char(' '));
    linha += QStringLiteral("000000000000099");
    linha += QStringLiteral("INFORMAÇÃO");
    return linha;
}

QPoint Centro(const TZelmGridImpCompr &grade, int coluna, int linha)
{
    return grade.visualRect(grade.model()->index(linha, coluna)).center();
}
} // namespace

// The titles, one line per row with its fields in their columns (amounts as
// amounts when they convert), rows added up to row 20 and no further, and
// empty texts past the last line shown.
TEST(ZelmGridImpComprTest, MostraLinhasAteAVigesima)
{
    TZelmGridImpCompr grade;
    grade.resize(900, 300);
    grade.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));
    EXPECT_EQ(grade.ColCount(), 13);
    EXPECT_EQ(grade.RowCount(), 2);
    EXPECT_EQ(grade.ObtemTextoCelula(0, 0), QStringLiteral("Beneficiario"));
    EXPECT_EQ(grade.ObtemTextoCelula(10, 0), QStringLiteral("Desc. Outros Rend. Isentos"));
    EXPECT_EQ(grade.ObtemTextoCelula(12, 0), QStringLiteral("Informações Complementares"));

    grade.MostraLinha(1, Linha(QStringLiteral("12345678909")));
    grade.MostraLinha(3, Linha(QStringLiteral("98765432100")));
    EXPECT_EQ(grade.RowCount(), 4);
    EXPECT_EQ(grade.ObtemTextoCelula(0, 1), QStringLiteral("12345678909"));
    EXPECT_EQ(grade.ObtemTextoCelula(1, 1), QString()) << "the pension contributions are not read";
    EXPECT_EQ(grade.ObtemTextoCelula(4, 1), QStringLiteral("1234,56"));
    EXPECT_EQ(grade.ObtemTextoCelula(5, 1), QStringLiteral("00000000000A000"));
    EXPECT_EQ(grade.ObtemTextoCelula(10, 1), QStringLiteral("BOLSA").leftJustified(60));
    EXPECT_EQ(grade.ObtemTextoCelula(11, 1), QStringLiteral("0,99"));
    EXPECT_EQ(grade.ObtemTextoCelula(12, 1), QStringLiteral("INFORMAÇÃO"));
    EXPECT_EQ(grade.ObtemTextoCelula(0, 2), QString());
    EXPECT_EQ(grade.ObtemTextoCelula(0, 3), QStringLiteral("98765432100"));

    for (int linha = 1; linha <= 21; ++linha)
        grade.MostraLinha(linha, Linha(QStringLiteral("12345678909")));
    EXPECT_EQ(grade.RowCount(), 21);
    EXPECT_EQ(grade.ObtemTextoCelula(0, 20), QStringLiteral("12345678909"));
    EXPECT_EQ(grade.ObtemTextoCelula(0, 21), QString());
}

// Read-only under the mouse and the keyboard: a click and a double click
// select the cell, typing and F2 open no editor, the arrows move.
TEST(ZelmGridImpComprTest, SomenteLeituraComMouseETeclado)
{
    TZelmGridImpCompr grade;
    grade.resize(900, 300);
    grade.MostraLinha(1, Linha(QStringLiteral("12345678909")));
    grade.MostraLinha(2, Linha(QStringLiteral("98765432100")));
    grade.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));

    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, Centro(grade, 4, 2));
    EXPECT_EQ(grade.Col(), 4);
    EXPECT_EQ(grade.Row(), 2);
    QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, Centro(grade, 4, 2));
    EXPECT_EQ(grade.EditorAberto(), nullptr);
    QTest::keyClicks(&grade, QStringLiteral("55"));
    QTest::keyClick(&grade, Qt::Key_F2);
    EXPECT_EQ(grade.EditorAberto(), nullptr);
    EXPECT_EQ(grade.ObtemTextoCelula(4, 2), QStringLiteral("1234,56"));
    QTest::keyClick(&grade, Qt::Key_Up);
    EXPECT_EQ(grade.Row(), 1);
    // Above the first line the title row is passed over for the last line
    // of the column before.
    QTest::keyClick(&grade, Qt::Key_Up);
    EXPECT_EQ(grade.Col(), 3);
    EXPECT_EQ(grade.Row(), 2);
    // Every column holds its title whole.
    const QFontMetrics medidas(grade.font());
    for (int coluna = 0; coluna < grade.ColCount(); ++coluna)
        EXPECT_GE(grade.columnWidth(coluna), medidas.horizontalAdvance(grade.ObtemTextoCelula(coluna, 0)))
            << coluna;
}
