#include "domain/ambiente/Win1252.h"

#include <gtest/gtest.h>

TEST(Win1252Test, TodosOsBytesIdaEVolta)
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(static_cast<char>(i));
    EXPECT_EQ(Win1252::codifica(Win1252::decodifica(bytes)), bytes);
}

TEST(Win1252Test, LetrasAcentuadasESinais)
{
    EXPECT_EQ(Win1252::codifica(u"ação €"), QByteArray("a\xe7\xe3o \x80"));
    EXPECT_EQ(Win1252::decodifica("CONCEI\xc7\xc3O \x93x\x94"), QStringLiteral("CONCEIÇÃO “x”"));
}

TEST(Win1252Test, CaractereForaDaTabelaViraInterrogacao)
{
    EXPECT_EQ(Win1252::codifica(u"a中b"), QByteArray("a?b"));
    // A character outside the basic plane is one character, so one "?".
    EXPECT_EQ(Win1252::codifica(QString::fromUtf8("x\xf0\x9f\x98\x80y")), QByteArray("x?y"));
    // The converter's own substitute must not pass for a refused character.
    EXPECT_EQ(Win1252::codifica(QStringLiteral("\x1a")), QByteArray("\x1a"));
}
