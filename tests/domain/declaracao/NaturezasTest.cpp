/*
 * Checks the table of natures: lookup by code, the option flags of each entry and the texts
 * offered for the permitted ones. A code is also the position of its entry in the list, which lets
 * expected values be paired with entries by index. The permitted list is separate from the table;
 * it starts empty and holds just what is added to it.
 */
#include "domain/declaracao/Naturezas.h"

#include <gtest/gtest.h>

TEST(Naturezas, NaturezaPorCodigo)
{
    const TNaturezas naturezas;
    EXPECT_EQ(naturezas.NaturezaPorCodigo(10), nullptr);
    EXPECT_EQ(naturezas.NaturezaPorCodigo(-1), nullptr);
    ASSERT_NE(naturezas.NaturezaPorCodigo(5), nullptr);
    // Code 5 exists but has an empty description, so finding an entry does not mean there is a
    // text to show.
    EXPECT_TRUE(naturezas.NaturezaPorCodigo(5)->GetDescricao().isEmpty());
    EXPECT_EQ(naturezas.NaturezaPorCodigo(9)->GetDescricao(), QStringLiteral("Pessoa Física"));
    for (int codigo = 0; codigo < TNaturezas::Quantidade; ++codigo)
        EXPECT_EQ(naturezas.Lista()[codigo].GetCodigo(), codigo);
}

TEST(Naturezas, OpcoesDeCadaNatureza)
{
    // Notarial, plano de saúde, fundo ou clube, depositário, remessa, sócio
    // ostensivo, Copa, Olimpíada.
    const char *esperadas[TNaturezas::Quantidade] = {"01111111", "01001000", "01001000", "01111000",
                                                     "01111000", "00000000", "00000000", "00000000",
                                                     "01111111", "11001000"};
    const TNaturezas naturezas;
    for (const TNatureza &natureza : naturezas.Lista()) {
        // Each flag becomes one character, 0 or 1, in the order given above: nature 9 reads
        // 11001000, with notarial, health plan and remittance on.
        const QString opcoes = QString::number(natureza.Notarial()) + QString::number(natureza.PlanoSaude()) +
                               QString::number(natureza.FundoClube()) +
                               QString::number(natureza.Depositario()) + QString::number(natureza.Remessa()) +
                               QString::number(natureza.SocioOstensivo()) + QString::number(natureza.Copa()) +
                               QString::number(natureza.Olimpiada());
        EXPECT_EQ(opcoes, QString::fromLatin1(esperadas[natureza.GetCodigo()])) << int(natureza.GetCodigo());
    }
}

TEST(Naturezas, TextosPermitidosPulamNaturezasSemTexto)
{
    TNaturezas naturezas;
    EXPECT_TRUE(naturezas.TextosPermitidos().isEmpty());
    // Seven natures are added and six texts come back, because code 5 has no description.
    for (int codigo : {0, 1, 2, 3, 4, 5, 8})
        naturezas.AdicionaPermitida(naturezas.NaturezaPorCodigo(codigo));
    const QStringList textos = naturezas.TextosPermitidos();
    ASSERT_EQ(textos.size(), 6);
    EXPECT_EQ(textos.first(), QStringLiteral("Pessoa jurídica de direito privado"));
    EXPECT_EQ(textos.last(), QStringLiteral("Entidade com alteração de natureza jurídica (uso restrito)"));

    naturezas.LimpaPermitidas();
    naturezas.AdicionaPermitida(naturezas.NaturezaPorCodigo(TNaturezas::PessoaFisica));
    EXPECT_EQ(naturezas.TextosPermitidos(), QStringList{QStringLiteral("Pessoa Física")});
}
