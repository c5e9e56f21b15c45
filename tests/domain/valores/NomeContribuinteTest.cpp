/*
 * Pins down how a taxpayer's name is cleaned and judged, and how a refusal reaches the caller. The
 * table tests run verifica over ValidaNome, which edits the string it is given and returns a code,
 * 0 meaning accepted. The later tests go through an object: SetTexto throws and keeps nothing,
 * while SetTextoTolerante stores the name and notes the error in a list. The kind of identifier
 * chosen decides which rules apply.
 */
#include "domain/valores/NomeContribuinte.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/Erros.h"

#include <gtest/gtest.h>

namespace {

QString q(const char *texto)
{
    return QString::fromUtf8(texto);
}

struct CasoNome
{
    const char *texto;
    uint16_t esperado;
    const char *limpo;
};

// ValidaNome cleans its argument in place, so it gets a local copy and the text is compared after
// the call. The literal is printed on failure to tell which row broke.
void verifica(TTipoNi tipo, const CasoNome &caso)
{
    QString texto = q(caso.texto);
    EXPECT_EQ(TNomeContribuinte::ValidaNome(texto, tipo, false), caso.esperado) << caso.texto;
    EXPECT_EQ(texto, q(caso.limpo)) << caso.texto;
}

} // namespace

TEST(NomeContribuinte, RegrasDePessoa)
{
    // The rows sit on both sides of each limit: 2 characters pass and 1 gives 75, a word of 20
    // letters passes and 21 give 78, 15 words pass and 16 give 76, three equal letters in a row
    // pass and four give 79. A digit has its own code, 80, apart from the 81 of other characters.
    const CasoNome casos[] = {
        {"  JOSÉ  DA   SILVA ", 0, "JOSÉ DA SILVA"},
        {"Conceição Müller", 0, "Conceição Müller"},
        {"JO", 0, "JO"},
        {"J", 75, "J"},
        {"", 75, ""},
        {"J O", 0, "J O"},
        {"MARIA D'ÁVILA", 81, "MARIA D'ÁVILA"},
        {"ANA-MARIA", 81, "ANA-MARIA"},
        {"SILVA, ANA", 81, "SILVA, ANA"},
        {"ANA\tMARIA", 81, "ANA\tMARIA"},
        {"ANA MARIA 2", 80, "ANA MARIA 2"},
        {"ANA Ñ", 81, "ANA Ñ"},
        {"ABCDEFGHIJKLMNOPQRST", 0, "ABCDEFGHIJKLMNOPQRST"},
        {"ANA ABCDEFGHIJKLMNOPQRSTU", 78, "ANA ABCDEFGHIJKLMNOPQRSTU"},
        {"A B C D E F G H I J K L M N O", 0, "A B C D E F G H I J K L M N O"},
        {"A B C D E F G H I J K L M N O P", 76, "A B C D E F G H I J K L M N O P"},
        {"ANA MAAAAR", 79, "ANA MAAAAR"},
        {"ANA MAAAR", 0, "ANA MAAAR"},
        {"AAAA", 79, "AAAA"},
        {"ANA MAAR", 0, "ANA MAAR"},
        {"ANA MAaAR", 0, "ANA MAaAR"},
    };
    for (const CasoNome &caso : casos)
        verifica(tniCpf, caso);
}

TEST(NomeContribuinte, RegrasDeEmpresa)
{
    // A company name needs four characters with a letter among them: A123 passes, A12 is too
    // short, and 1234 and ---- have no letter. An accented letter counts, as in É 1 2.
    const CasoNome casos[] = {
        {"A123", 0, "A123"},
        {"A12", 50, "A12"},
        {"1234", 50, "1234"},
        {" ACME   S/A ", 0, "ACME S/A"},
        {"ACME & FILHOS LTDA.", 0, "ACME & FILHOS LTDA."},
        {"A!&'()*+,-./:<>?_`@", 0, "A!&'()*+,-./:<>?_`@"},
        {"ACME; LTDA", 81, "ACME; LTDA"},
        {"ACME \"LTDA\"", 81, "ACME \"LTDA\""},
        {"É 1 2", 0, "É 1 2"},
        {"----", 50, "----"},
        {"", 50, ""},
    };
    for (const CasoNome &caso : casos) {
        verifica(tniCnpj, caso);
        verifica(tniPorTamanho, caso);
    }
}

TEST(NomeContribuinte, SemRegrasOuOpcional)
{
    QString texto = q("  1;2  ");
    // A kind without name rules leaves even the outer blanks alone.
    EXPECT_EQ(TNomeContribuinte::ValidaNome(texto, tniProcesso, false), 0);
    EXPECT_EQ(texto, q("  1;2  "));
    texto = q("   ");
    EXPECT_EQ(TNomeContribuinte::ValidaNome(texto, tniCpf, true), 0);
    EXPECT_TRUE(texto.isEmpty());
}

TEST(NomeContribuinte, SetterEstritoListaOsCaracteresRecusados)
{
    TNomeContribuinte pessoa(tniCpf);
    try {
        pessoa.SetTexto(q("ANA-MARIA D'ÁVILA, F"));
        FAIL();
    } catch (const EContribuinteInvalido &erro) {
        // The strict setter turns the 81 of ValidaNome into 82 for a person and 83 for a company,
        // with the refused characters as argument.
        EXPECT_EQ(erro.Codigo(), 82);
        EXPECT_EQ(erro.Argumentos(), q(" - ' , "));
    }
    TNomeContribuinte empresa(tniCnpj);
    try {
        empresa.SetTexto(q("ACME; LTDA"));
        FAIL();
    } catch (const EContribuinteInvalido &erro) {
        EXPECT_EQ(erro.Codigo(), 83);
        EXPECT_EQ(erro.Argumentos(), q(" ; "));
    }
    try {
        pessoa.SetTexto(q(" ANA  2 "));
        FAIL();
    } catch (const EContribuinteInvalido &erro) {
        EXPECT_EQ(erro.Codigo(), 80);
        // Other refusals carry the cleaned name instead of a character list.
        EXPECT_EQ(erro.Argumentos(), q("ANA 2"));
    }
    EXPECT_TRUE(pessoa.GetTexto().isEmpty());
    EXPECT_FALSE(pessoa.Alterado());
}

TEST(NomeContribuinte, SetterEstritoAceitaVazioEGuardaLimpo)
{
    TNomeContribuinte nome(tniCpf);
    EXPECT_FALSE(nome.Opcional());
    nome.SetTexto(QString());
    // An empty text, which ValidaNome refuses with 75 when the name is not optional, is accepted
    // here and switches the name to optional.
    EXPECT_TRUE(nome.Opcional()) << "the name stays optional";
    EXPECT_TRUE(nome.Alterado());
    nome.SetTexto(q("  MARIA   JOSÉ "));
    EXPECT_EQ(nome.GetTexto(), q("MARIA JOSÉ"));
}

TEST(NomeContribuinte, SetterTolerantGuardaEAnota)
{
    TErros erros;
    TNomeContribuinte nome(tniCpf);
    nome.SetErros(&erros);
    nome.SetTextoTolerante(q(" ANA-MARIA  "));
    EXPECT_EQ(nome.GetTexto(), q("ANA-MARIA"));
    nome.SetTextoTolerante(QString());
    ASSERT_EQ(erros.Count(), 2);
    EXPECT_EQ(erros.GetItem(0).Codigo(), 81);
    // Here the code stays 81 and the argument is the whole name.
    EXPECT_EQ(erros.GetItem(0).Argumentos(), q("ANA-MARIA"));
    EXPECT_EQ(erros.GetItem(1).Codigo(), 75);
    EXPECT_NE(dynamic_cast<const EContribuinteInvalido *>(&erros.GetItem(1)), nullptr);
}

TEST(NomeContribuinte, ListaCaracteresInvalidosSegueOTipo)
{
    TNomeContribuinte nome(tniCpf);
    EXPECT_EQ(nome.ListaCaracteresInvalidos(q(" A1.B ")), q(" 1 . "));
    nome.SetTipo(tniCnpj);
    // With nothing to list, the result is still the leading blank, not an empty string.
    EXPECT_EQ(nome.ListaCaracteresInvalidos(q(" A1.B ")), q(" "));
}
