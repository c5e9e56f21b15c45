/*
 * Pins down the text helpers by literal input and output: words, digits, padding, field
 * extraction, name clean-up, rounding and paths. Most cases are free functions without shared
 * state, so they can run in any order; the folder tests at the end need the fixture's program
 * folder. Helpers that look alike differ on purpose in the cases shown, for example in when they
 * trim, whether they cut and which accents they remove. Those differences are what a change is
 * most likely to break.
 */
#include "domain/ambiente/UtilTexto.h"
#include "domain/ambiente/NormalizacaoTexto.h"
#include "domain/ambiente/Pastas.h"
#include "domain/valores/UtilValores.h"
#include "support/PastaPrograma.h"

#include <QDir>

// Words are numbered from 1, and a run of blanks counts as one separator. A number past the last
// word gives an empty string rather than an error.
TEST(UtilTextoTest, Palavras)
{
    EXPECT_EQ(ContaPalavras(QStringLiteral("   ")), 0);
    EXPECT_EQ(ObtemPalavra(QStringLiteral("   "), 1), QString());
    EXPECT_EQ(ContaPalavras(QStringLiteral("  JOSÉ  DA SILVA ")), 3);
    EXPECT_EQ(ObtemPalavra(QStringLiteral("  JOSÉ  DA SILVA "), 3), QStringLiteral("SILVA"));
    EXPECT_EQ(ObtemPalavra(QStringLiteral("JOSÉ"), 2), QString());
    EXPECT_EQ(ObtemPalavraCapitalizada(QStringLiteral("JOSÉ DA SILVA"), 1), QStringLiteral("José"));
    // The connective DA becomes lower case, while the single letter E at the start stays a
    // capital. Accented letters follow the same rule: the É inside JOSÉ is lowered, the one that
    // opens ÉDEN is kept.
    EXPECT_EQ(ObtemPalavraCapitalizada(QStringLiteral("JOSÉ DA SILVA"), 2), QStringLiteral("da"));
    EXPECT_EQ(ObtemPalavraCapitalizada(QStringLiteral("E ÉDEN"), 1), QStringLiteral("E"));
    EXPECT_EQ(ObtemPalavraCapitalizada(QStringLiteral("E ÉDEN"), 2), QStringLiteral("Éden"));
}

TEST(UtilTextoTest, DigitosEZeros)
{
    // The second argument is the answer for empty text. It has no say otherwise: "RUA 7" is true
    // despite false, and "RUA SETE" is false despite true.
    EXPECT_TRUE(ContemDigito(QString(), true));
    EXPECT_FALSE(ContemDigito(QString(), false));
    EXPECT_TRUE(ContemDigito(QStringLiteral("RUA 7"), false));
    EXPECT_FALSE(ContemDigito(QStringLiteral("RUA SETE"), true));
    // Empty text passes here and in SomenteZeros, so a caller that needs a value must test for
    // emptiness itself.
    EXPECT_TRUE(SomenteDigitos(QString()));
    EXPECT_TRUE(SomenteDigitos(QStringLiteral("0123456789")));
    EXPECT_FALSE(SomenteDigitos(QStringLiteral("12.3")));
    // Digits of other scripts are not the digits of a number field.
    EXPECT_FALSE(SomenteDigitos(QStringLiteral("١٢")));
    // Dot, slash and hyphen pass as separators; a blank does not.
    EXPECT_TRUE(SomenteDigitosSeparadores(QStringLiteral("11.222.333/0001-81")));
    EXPECT_FALSE(SomenteDigitosSeparadores(QStringLiteral("11 222")));
    EXPECT_TRUE(SomenteZeros(QString()));
    EXPECT_TRUE(SomenteZeros(QStringLiteral("0000")));
    EXPECT_FALSE(SomenteZeros(QStringLiteral("0010")));
}

TEST(UtilTextoTest, CompletaEAlinha)
{
    // The width is a minimum: five digits asked to fill three places are not cut.
    EXPECT_EQ(CompletaZerosNumero(12345, 3), QStringLiteral("12345"));
    EXPECT_EQ(CompletaZerosNumero(45, 5), QStringLiteral("00045"));
    // CompletaZeros trims before it measures, so "  45" with width 3 becomes 45 and then 045.
    EXPECT_EQ(CompletaZeros(QStringLiteral(" 45 "), 5), QStringLiteral("00045"));
    EXPECT_EQ(CompletaZeros(QStringLiteral("  45"), 3), QStringLiteral("045"));
    // Already wide enough: kept as it is, blanks and all.
    EXPECT_EQ(CompletaZerosEsquerda(QStringLiteral("  45"), 3), QStringLiteral("  45"));
    // CompletaZerosEsquerda measures with the blanks included. Here 4 characters are fewer than 6,
    // so the blanks go and 45 is filled up to 000045.
    EXPECT_EQ(CompletaZerosEsquerda(QStringLiteral(" 45 "), 6), QStringLiteral("000045"));
    // The last argument set to true puts the filler on the left: 7 characters and 3 blanks make
    // 10.
    EXPECT_EQ(AlinhaTexto(QStringLiteral("R$ 1,00"), 10, u' ', true), QStringLiteral("   R$ 1,00"));
    EXPECT_EQ(AlinhaTexto(QStringLiteral("CPF"), 6, u'.', false), QStringLiteral("CPF..."));
    // AlinhaTexto does cut text that is too long, and keeps its beginning even when aligning to
    // the right.
    EXPECT_EQ(AlinhaTexto(QStringLiteral("NOME LONGO"), 4, u' ', true), QStringLiteral("NOME"));
}

// Both helpers split at the last separator, which stays with the cut part. Without a separator the
// cut part is empty and the extracted part is the whole text, so in both cases the two halves join
// up to the input. The name has 154 characters to show that none are lost.
TEST(UtilTextoTest, CortaEExtraiGuardamONomeInteiro)
{
    const QString nome = QString(150, u'a') + QStringLiteral(".dbk");
    const QString caminho = QStringLiteral("/home/u/") + nome;
    EXPECT_EQ(CortaAposUltimo(caminho, u'/'), QStringLiteral("/home/u/"));
    EXPECT_EQ(ExtraiAposUltimo(caminho, u'/'), nome);
    EXPECT_EQ(CortaAposUltimo(nome, u'/'), QString());
    EXPECT_EQ(ExtraiAposUltimo(nome, u'/'), nome);
}

TEST(UtilTextoTest, ExtraiValorCampo)
{
    // Positions count from 1. The 15 characters from position 3 are 000000000012345; leading zeros
    // go and the last two digits become cents, giving 123,45.
    EXPECT_EQ(ExtraiValorCampo(QStringLiteral("XX000000000012345YY"), 3, 15), QStringLiteral("123,45"));
    EXPECT_EQ(ExtraiValorCampo(QStringLiteral("12345"), 1, 5), QStringLiteral("123,45"));
    // A field that runs past the end of the text uses what is there, and a lone 7 is filled up to
    // 0,07.
    EXPECT_EQ(ExtraiValorCampo(QStringLiteral("7"), 1, 5), QStringLiteral("0,07"));
    // At most 15 characters of the field count.
    EXPECT_EQ(ExtraiValorCampo(QStringLiteral("9999999999999999"), 1, 16),
              QStringLiteral("9999999999999,99"));
    // A field that is not made of digits comes back unchanged instead of as an amount. A start
    // beyond the text gives an empty string.
    EXPECT_EQ(ExtraiValorCampo(QStringLiteral("ABC 12"), 1, 6), QStringLiteral("ABC 12"));
    EXPECT_EQ(ExtraiValorCampo(QStringLiteral("ABC"), 5, 3), QString());
}

TEST(UtilTextoTest, NormalizaNome)
{
    EXPECT_EQ(NormalizaNome(QStringLiteral("  joão  da   conceição "), false, 0),
              QStringLiteral("JOAO DA CONCEICAO"));
    // Ñ is kept although Ú and Ü lose their marks.
    EXPECT_EQ(NormalizaNome(QStringLiteral("Úrsula Müller Ñandú"), false, 0),
              QStringLiteral("URSULA MULLER ÑANDU"));
    // Accented letters outside the list stay as they are.
    EXPECT_EQ(NormalizaNome(QStringLiteral("àèìòù"), false, 0), QStringLiteral("Aèìòù"));
    // With true, kinds 0, 2 and 10 turn the apostrophe into a blank, while 1, 3 and 9 keep it;
    // with false it is kept for kind 0. The blank is put in before runs are collapsed, so "D'
    // ÁVILA" does not end up with two.
    EXPECT_EQ(NormalizaNome(QStringLiteral("D'ÁVILA"), true, 0), QStringLiteral("D AVILA"));
    EXPECT_EQ(NormalizaNome(QStringLiteral("D' ÁVILA"), true, 2), QStringLiteral("D AVILA"));
    EXPECT_EQ(NormalizaNome(QStringLiteral("D'ÁVILA"), false, 0), QStringLiteral("D'AVILA"));
    for (const int tipo : {1, 3, 9})
        EXPECT_EQ(NormalizaNome(QStringLiteral("D'ÁVILA"), true, tipo), QStringLiteral("D'AVILA")) << tipo;
    EXPECT_EQ(NormalizaNome(QStringLiteral("D'ÁVILA"), true, 10), QStringLiteral("D AVILA"));
    EXPECT_EQ(NormalizaNome(QStringLiteral("   "), false, 0), QString());
    EXPECT_EQ(NormalizaNome(QStringLiteral("a ' b"), true, 0), QStringLiteral("A B"));
}

TEST(UtilTextoTest, RemoveAcentos)
{
    // Goes further than NormalizaNome: È and Ñ lose their marks here as well.
    EXPECT_EQ(RemoveAcentos(QStringLiteral("Ação Èxito Ñoño Ÿves ýÿ 12")),
              QStringLiteral("ACAO EXITO NONO YVES YY 12"));
    // Characters with no plain letter become one blank each, so five go in and five come out.
    EXPECT_EQ(RemoveAcentos(QStringLiteral("ÆØß€ª")), QStringLiteral("     "));
    EXPECT_EQ(RemoveAcentos(QStringLiteral("a-b/c")), QStringLiteral("A-B/C"));
}

TEST(UtilTextoTest, SeparaPalavras)
{
    // Besides blanks, the apostrophe, comma, hyphen, slash, colon, semicolon and dot part words.
    // With true, connectives such as DAS, EM and DE are left out, but the lone D is kept.
    const QString nome = QStringLiteral("MARIA DAS DORES D'AVILA,SILVA-DOS SANTOS/EM:DE;DO.DA");
    EXPECT_EQ(SeparaPalavras(nome, false), QStringList({"MARIA", "DAS", "DORES", "D", "AVILA", "SILVA", "DOS",
                                                        "SANTOS", "EM", "DE", "DO", "DA"}));
    EXPECT_EQ(SeparaPalavras(nome, true), QStringList({"MARIA", "DORES", "D", "AVILA", "SILVA", "SANTOS"}));
    // Two blanks inside make a single break, yet a closing blank leaves an empty last word when
    // connectives are kept. With true that empty word goes too.
    EXPECT_EQ(SeparaPalavras(QStringLiteral("JOSE  SILVA "), false), QStringList({"JOSE", "SILVA", ""}));
    EXPECT_EQ(SeparaPalavras(QStringLiteral("JOSE  SILVA "), true), QStringList({"JOSE", "SILVA"}));
    // Connectives are recognised in lower case, and the remaining word keeps its case.
    EXPECT_EQ(SeparaPalavras(QStringLiteral("de silva"), true), QStringList({"silva"}));
    EXPECT_TRUE(SeparaPalavras(QString(), false).isEmpty());
}

TEST(UtilTextoTest, SomaArredondada)
{
    // Amounts are in ten-thousandths: 12345 is 1,2345. Adding 1,0000 gives 2,2345, which two
    // places round to 2,23, or 22300. A half goes away from zero on both sides, so 1,2350 becomes
    // 1,24 and -1,2350 becomes -1,24. Four places leave the sum as it is.
    const auto d = Dinheiro::deDecimilesimos;
    EXPECT_EQ(SomaArredondada(d(12345), d(10000), 2), d(22300));
    EXPECT_EQ(SomaArredondada(d(12350), d(0), 2), d(12400));
    EXPECT_EQ(SomaArredondada(d(-12350), d(0), 2), d(-12400));
    EXPECT_EQ(SomaArredondada(d(12349), d(0), 2), d(12300));
    EXPECT_EQ(SomaArredondada(d(12349), d(1), 4), d(12350));
    // A sum beyond 64 bits must throw instead of wrapping round to a negative amount.
    EXPECT_THROW(SomaArredondada(d(INT64_MAX), d(1), 2), std::overflow_error);
}

TEST(UtilTextoTest, Caminhos)
{
    // A whole run of closing separators goes, but a path that is just the root keeps its slash,
    // since an empty path would mean something else.
    EXPECT_EQ(RemoveBarraFinal(QStringLiteral("C:\\Zelm\\\\")), QStringLiteral("C:\\Zelm"));
    EXPECT_EQ(RemoveBarraFinal(QStringLiteral("/home/u//")), QStringLiteral("/home/u"));
    EXPECT_EQ(RemoveBarraFinal(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(ExtraiNomeArquivoDados(QStringLiteral("/opt/zelm/DADOS/ZELM20161122233300018120150.FDB")),
              QStringLiteral("ZELM20161122233300018120150.FDB"));
    // Backslashes part the file name on every platform, so a path stored under Windows can still
    // be read elsewhere.
    EXPECT_EQ(ExtraiNomeArquivoDados(QStringLiteral("C:\\Zelm\\DADOS\\ZELM.FDB")),
              QStringLiteral("ZELM.FDB"));
}

class PastasTest : public TesteComPasta
{
};

TEST_F(PastasTest, PastaTemporariaEUnidade)
{
    EXPECT_EQ(DiretorioTemp(), QDir(m_programa.caminho()).filePath(QStringLiteral("DADOS/TEMP")));
    EXPECT_TRUE(UnidadeDisponivel(m_programa.caminho()));
    // A folder still to be made lies on a drive that can be reached.
    EXPECT_TRUE(UnidadeDisponivel(QDir(m_programa.caminho()).filePath(QStringLiteral("nova/pasta"))));
    EXPECT_FALSE(UnidadeDisponivel(QString()));
}
