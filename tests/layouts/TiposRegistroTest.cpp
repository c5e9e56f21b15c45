/*
 * Checks the conversion between record identifiers and types, the number each type has for
 * persistence, and which marks each reset of the analyser rules clears. The first two tests use
 * plain functions without state. The last works on a singleton and runs the resets in sequence, so
 * each step starts from what the previous one left, and its order matters.
 */
#include "layouts/TiposRegistro.h"
#include "layouts/RegrasAnalisador.h"

#include <gtest/gtest.h>

TEST(TiposRegistro, IdentificadoresDoCabecalhoEDosDemais)
{
    struct Caso
    {
        const char *identificador;
        int busca;
    };
    // The header is matched as "ZELM" or "Zelm" but not "zelm", while other identifiers ignore
    // case. Blanks are not trimmed, so "RESPO " is not found, and -1 means no match.
    const Caso casos[] = {{"ZELM", 0},     {"Zelm", 0},     {"zelm", -1},  {"RZELM", -1}, {"rzelm", -1},
                          {"fimzelm", 51}, {"FIMZELM", 51}, {"bpfdec", 5}, {"XPTO", -1},  {"", -1},
                          {"DAJUD", 38},   {"QtMeses", 39}, {"RESPO ", -1}};
    for (const Caso &c : casos)
        EXPECT_EQ(BuscaTipoRegistro(QString::fromLatin1(c.identificador)), c.busca) << c.identificador;

    EXPECT_EQ(TipoRegistroDeNome(QStringLiteral("RZELM")), TTipoRegistro::RZELM);
    // The conversion also takes the type's own name in either case, which the search above refuses
    // with -1.
    EXPECT_EQ(TipoRegistroDeNome(QStringLiteral("rzelm")), TTipoRegistro::RZELM);
    EXPECT_EQ(TipoRegistroDeNome(QStringLiteral("Zelm")), TTipoRegistro::RZELM);
    EXPECT_EQ(TipoRegistroDeNome(QStringLiteral("fimZelm")), TTipoRegistro::FIMZELM);
    try {
        TipoRegistroDeNome(QStringLiteral("zelm"));
        FAIL() << "lower-case header converted";
    } catch (const EConversaoRegistro &e) {
        EXPECT_STREQ(e.what(), "erro ao converter, registro desconhecido");
    }
}

TEST(TiposRegistro, NomesEEscritores)
{
    EXPECT_EQ(NomeTipoRegistro(TTipoRegistro::RZELM), QStringLiteral("ZELM"));
    // Type 0 is checked apart because its name drops the leading R; the others must return to
    // their own index.
    for (int i = 1; i < QuantidadeTiposRegistro; ++i) {
        const auto tipo = static_cast<TTipoRegistro>(i);
        EXPECT_EQ(BuscaTipoRegistro(NomeTipoRegistro(tipo)), i);
    }
    // Two types share 0, so this number does not identify a type by itself.
    EXPECT_EQ(TipoPersistencia(TTipoRegistro::DAJUD), 0);
    EXPECT_EQ(TipoPersistencia(TTipoRegistro::QTMESES), 0);
    EXPECT_EQ(TipoPersistencia(TTipoRegistro::RIO), 18);
    EXPECT_EQ(TipoPersistencia(TTipoRegistro::FIMZELM), 20);
    EXPECT_EQ(TipoPersistencia(TTipoRegistro::BPFRRA), 9);
    EXPECT_EQ(TipoPersistencia(TTipoRegistro::IDREC), 10);
}

TEST(RegrasAnalisador, ReiniciosMarcamELimpamOsTiposDaTabela)
{
    using T = TTipoRegistro;
    TRegrasAnalisador &c = TRegrasAnalisador::ObtemInstancia();
    // Clears what earlier tests may have left in the singleton; the call at the end does the same
    // for later ones.
    c.Limpa();
    for (int i = 0; i < QuantidadeTiposRegistro; ++i)
        c.SetVisto(static_cast<T>(i), true);
    // A value other than zero makes it visible which of the two arrays a reset clears.
    c.LinhaUnico.fill(7);
    c.LinhaUnicoPorPai.fill(7);
    c.TemBeneficiarioPF = true;
    c.UltimoBloco = T::PSE;

    c.Reinicia();
    EXPECT_TRUE(c.Visto(T::RZELM));
    EXPECT_TRUE(c.Visto(T::RESPO));
    EXPECT_TRUE(c.Visto(T::RTRT));
    EXPECT_TRUE(c.Visto(T::RIO));
    EXPECT_FALSE(c.Visto(T::RRA));
    EXPECT_FALSE(c.Visto(T::BPFRRA));
    EXPECT_FALSE(c.Visto(T::FIMZELM));
    EXPECT_EQ(c.UltimoBloco, T::RZELM);
    EXPECT_EQ(c.LinhaUnico[1], 7u); // only ZeraContagens clears the once-per-file lines
    EXPECT_EQ(c.LinhaUnicoPorPai[1], 0u);
    EXPECT_FALSE(c.TemBeneficiarioPF);

    // Reinicia cleared this mark, so it is set again to show that the next reset leaves it alone.
    c.SetVisto(T::RRA, true);
    c.ReiniciaSequencia();
    EXPECT_TRUE(c.Visto(T::PSE));
    EXPECT_TRUE(c.Visto(T::RPDE));
    EXPECT_TRUE(c.Visto(T::RRA)); // not among the sequence's types
    EXPECT_FALSE(c.Visto(T::BPFRRA));

    // Clears RPDE, which the sequence reset had left as seen.
    c.ReiniciaIdRec();
    EXPECT_FALSE(c.Visto(T::RPDE));
    // Set first, so that the false results below come from the reset and not from an earlier one.
    c.SetVisto(T::TPSE, true);
    c.SetVisto(T::DTPSE, true);
    c.ReiniciaTitular();
    EXPECT_FALSE(c.Visto(T::TPSE));
    EXPECT_FALSE(c.Visto(T::DTPSE));
    c.SetVisto(T::OPSE, true);
    c.ReiniciaBlocos();
    EXPECT_FALSE(c.Visto(T::OPSE));
    c.ZeraContagens();
    EXPECT_EQ(c.LinhaUnico[1], 0u);
    c.Limpa();
    EXPECT_FALSE(c.Visto(T::RESPO));
}
