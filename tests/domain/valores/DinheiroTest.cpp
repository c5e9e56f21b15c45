/*
 * Pins the behaviour of a fixed-point money value held as an int64_t count of ten-thousandths, so
 * 1234,56 is the count 12345600. Amounts enter through a factory, a double or comma-decimal text
 * and are compared as raw counts or as printed text. Together the tests fix where precision may be
 * lost, on conversion from double and on printing, and where it must not be, in parsing and
 * addition.
 */
#include "domain/valores/Dinheiro.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {
Dinheiro d(int64_t decimilesimos)
{
    return Dinheiro::deDecimilesimos(decimilesimos);
}
} // namespace

TEST(Dinheiro, DeReaisArredondaAoDecimilesimoMaisProximo)
{
    // The double is scaled by 10000 and rounded to the nearest count: 1234.56 gives 12345600,
    // while 0.000049 is 0.49 of a count and gives 0.
    const struct
    {
        double reais;
        int64_t esperado;
    } casos[] = {
        {0.1, 1000},         {1234.56, 12345600},
        {0.00005, 1},   // half away from zero
        {-0.00005, -1}, // likewise below zero
        {0.000049, 0},       {99999999999.99, 999999999999900},
        {-12.3456, -123456},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(Dinheiro::deReais(caso.reais).decimilesimos(), caso.esperado) << caso.reais;
}

TEST(Dinheiro, DeReaisForaDoAlcanceNaoEstoura)
{
    // Non-finite input becomes zero instead of saturating, so infinity does not end up at the
    // int64_t maximum as 1e300 does.
    EXPECT_EQ(Dinheiro::deReais(std::numeric_limits<double>::quiet_NaN()), Dinheiro());
    EXPECT_EQ(Dinheiro::deReais(std::numeric_limits<double>::infinity()), Dinheiro());
    EXPECT_EQ(Dinheiro::deReais(1e300).decimilesimos(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Dinheiro::deReais(-1e300).decimilesimos(), std::numeric_limits<int64_t>::min());
}

TEST(Dinheiro, IdaEVoltaPelaColunaDoBancoPreservaOValor)
{
    // 3333 is 0.3333, which has no exact binary form; the trip through double holds because
    // deReais rounds to the nearest count, where truncating could lose one.
    for (const int64_t valor :
         {int64_t{0}, int64_t{1}, int64_t{12345678}, int64_t{999999999999900}, int64_t{-5000}, int64_t{3333}})
        EXPECT_EQ(Dinheiro::deReais(d(valor).emReais()), d(valor)) << valor;
}

TEST(Dinheiro, LeTexto)
{
    // Accepts at most four decimals and no thousands dots or spaces. The whole part stops at
    // 922337203685476: the next one is refused even without decimals, and with ",9999" it would
    // pass the int64_t maximum.
    const struct
    {
        const char *texto;
        std::optional<int64_t> esperado;
    } casos[] = {
        {"1234,56", 12345600},
        {"12", 120000},
        {",5", 5000},
        {"5,", 50000},
        {"0,0001", 1},
        {"-1,5", -15000},
        {"007", 70000},
        {"922337203685476", 9223372036854760000},
        {"", std::nullopt},
        {",", std::nullopt},
        {"-", std::nullopt},
        {"1,23456", std::nullopt},
        {"1.234,56", std::nullopt},
        {"1,2,3", std::nullopt},
        {" 12", std::nullopt},
        {"12a", std::nullopt},
        {"922337203685477", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto &caso : casos) {
        const std::optional<Dinheiro> lido = Dinheiro::leTexto(QString::fromUtf8(caso.texto));
        // Stops the test on a mismatch, so the expected value is not dereferenced when it is
        // empty.
        ASSERT_EQ(lido.has_value(), caso.esperado.has_value()) << caso.texto;
        if (lido) {
            EXPECT_EQ(lido->decimilesimos(), *caso.esperado) << caso.texto;
        }
    }
}

TEST(Dinheiro, TextosArredondamNasCasasPedidasSemDependerDoLocale)
{
    // Rounding happens on the count before the digits are laid out: 12350 is 1,235 and prints
    // 1,24, and 9999500 at one place carries into 1000,0, which then gains a dot on display. A
    // negative that rounds to zero loses its sign, as -40 does.
    const struct
    {
        int64_t valor;
        int casas;
        const char *texto;
        const char *exibicao;
    } casos[] = {
        {12345678000, 2, "1234567,80", "1.234.567,80"},
        {0, 2, "0,00", "0,00"},
        {12345, 2, "1,23", "1,23"},
        {12350, 2, "1,24", "1,24"},
        {9999000, 1, "999,9", "999,9"},
        {9999500, 1, "1000,0", "1.000,0"},
        {999999999999900, 2, "99999999999,99", "99.999.999.999,99"},
        {1230000, 0, "123", "123"},
        {12345678, 4, "1234,5678", "1.234,5678"},
        {-12345600, 2, "-1234,56", "-1.234,56"},
        {-40, 2, "0,00", "0,00"},
        {1000000000, 2, "100000,00", "100.000,00"},
    };
    for (const auto &caso : casos) {
        EXPECT_EQ(d(caso.valor).texto(caso.casas), QString::fromUtf8(caso.texto)) << caso.valor;
        EXPECT_EQ(d(caso.valor).textoExibicao(caso.casas), QString::fromUtf8(caso.exibicao)) << caso.valor;
    }
}

TEST(Dinheiro, AritmeticaEhExata)
{
    // Ten times 0,10 is exactly 1,00, as it would not be in floating point.
    Dinheiro soma;
    for (int i = 0; i < 10; ++i)
        soma += Dinheiro::deCentavos(10);
    EXPECT_EQ(soma, Dinheiro::deInteiro(1));
    EXPECT_EQ(Dinheiro::maximo().texto(), QStringLiteral("99999999999,99"));
    // Truncates toward zero: -2,5 gives -2, where a floor would give -3.
    EXPECT_EQ(d(-25000).parteInteira(), -2);
}
