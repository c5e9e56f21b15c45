/*
 * Runs a table of years and monthly bases through CalculaImpostoMensal and compares the tax to the
 * cent. Each row becomes a test of its own, and many rows sit on or next to a bracket limit, where
 * a wrong comparison or rounding would show.
 */
#include "domain/itens/ImpostoMensal.h"

#include <gtest/gtest.h>

namespace {
// Amounts are whole cents, which avoids binary fractions: 200000 is 2.000,00 and its tax of 1592
// is 15,92.
struct CasoImposto
{
    const char *ano;
    int64_t baseCentavos;
    int64_t impostoCentavos;
};

class ImpostoMensalTest : public ::testing::TestWithParam<CasoImposto>
{
};
} // namespace

TEST_P(ImpostoMensalTest, Tabela)
{
    const CasoImposto caso = GetParam();
    EXPECT_EQ(CalculaImpostoMensal(QString::fromLatin1(caso.ano), Dinheiro::deCentavos(caso.baseCentavos)),
              Dinheiro::deCentavos(caso.impostoCentavos))
        << caso.ano << " " << caso.baseCentavos;
}

// The tax is base times rate, cut to cents, less a fixed deduction. For 2.000,13 in 2015, 7,5% cut
// to 150,00 less 134,08 leaves 15,92; rounding up would give 15,93. In 2013 a base of 1.710,50
// gives 128,28, below the deduction of 128,31, hence zero. The years tested without a table, and
// an empty year, give zero and no error.
INSTANTIATE_TEST_SUITE_P(Anos, ImpostoMensalTest,
                         ::testing::Values(
                             // 2015: a base equal to a limit stays in the lower bracket.
                             CasoImposto{"2015", 178777, 0}, CasoImposto{"2015", 178778, 0},
                             CasoImposto{"2015", 200000, 1592},
                             // Cut, not rounded: 150,00975 gives 150,00.
                             CasoImposto{"2015", 200013, 1592}, CasoImposto{"2015", 267929, 6686},
                             CasoImposto{"2015", 267930, 6686}, CasoImposto{"2015", 357243, 20083},
                             CasoImposto{"2015", 357244, 20083}, CasoImposto{"2015", 446381, 40139},
                             CasoImposto{"2015", 446382, 40140}, CasoImposto{"2015", 1000000, 192385},
                             // 2014 has the same table.
                             CasoImposto{"2014", 200000, 1592}, CasoImposto{"2014", 1000000, 192385},
                             // 2013; just above its exemption limit the deduction is larger than
                             // the tax, and no tax is due.
                             CasoImposto{"2013", 171018, 0}, CasoImposto{"2013", 171050, 0},
                             CasoImposto{"2013", 200000, 2169}, CasoImposto{"2013", 256391, 6398},
                             CasoImposto{"2013", 256392, 6398}, CasoImposto{"2013", 341859, 19218},
                             CasoImposto{"2013", 427159, 38410}, CasoImposto{"2013", 1000000, 195942},
                             // Other years.
                             CasoImposto{"2016", 1000000, 0}, CasoImposto{"2012", 1000000, 0},
                             CasoImposto{"", 1000000, 0}));
