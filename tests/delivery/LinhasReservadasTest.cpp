/*
 * Stores lines under integer keys in a TLinhasReservadas and reads them back one key at a time.
 * Each case calls Abre, then adds its lines if it has some, then Conclui, and only then asks for
 * lines.
 */
#include "delivery/LinhasReservadas.h"

#include <gtest/gtest.h>

// Lines set aside by key come back whole and in order, wherever the scratch
// buffer was written out between them, and a key without lines has none.
TEST(LinhasReservadasTest, CadaChaveDevolveSuasLinhas)
{
    TLinhasReservadas reservadas;
    ASSERT_TRUE(reservadas.Abre());
    QString esperadas2;
    ASSERT_TRUE(reservadas.Acrescenta(1, u"VRPDE|um|"));
    for (int i = 0; i < 5000; ++i) {
        const QString linha = QStringLiteral("VRPDE|%1|ção|").arg(i, 8, 10, QLatin1Char('0'));
        ASSERT_TRUE(reservadas.Acrescenta(2, linha));
        // The stored text gains a CR LF after each line, so the expected text adds one too.
        esperadas2 += linha + QLatin1String("\r\n");
    }
    ASSERT_TRUE(reservadas.Acrescenta(5, u"VRPDE|cinco|"));
    ASSERT_TRUE(reservadas.Conclui());

    QString linhas;
    EXPECT_TRUE(reservadas.Linhas(5, linhas));
    EXPECT_EQ(linhas, QStringLiteral("VRPDE|cinco|\r\n"));
    EXPECT_TRUE(reservadas.Linhas(2, linhas));
    EXPECT_EQ(linhas, esperadas2);
    // Key 3 lies between used keys and 9 past the last; both succeed with an empty text that
    // replaces the one read before.
    EXPECT_TRUE(reservadas.Linhas(3, linhas));
    EXPECT_TRUE(linhas.isEmpty());
    EXPECT_TRUE(reservadas.Linhas(1, linhas));
    EXPECT_EQ(linhas, QStringLiteral("VRPDE|um|\r\n"));
    EXPECT_TRUE(reservadas.Linhas(9, linhas));
    EXPECT_TRUE(linhas.isEmpty());
}

TEST(LinhasReservadasTest, SemLinhasNenhumaChaveTemLinhas)
{
    TLinhasReservadas reservadas;
    ASSERT_TRUE(reservadas.Abre());
    ASSERT_TRUE(reservadas.Conclui());
    QString linhas = QStringLiteral("resto");
    EXPECT_TRUE(reservadas.Linhas(1, linhas));
    EXPECT_TRUE(linhas.isEmpty());
}
