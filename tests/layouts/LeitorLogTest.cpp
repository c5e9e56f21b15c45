/*
 * Checks LeLinhaLog, which splits one line of the analysis log into number, record, field, value,
 * situation and message. Literal log lines are compared column by column, then cut or malformed
 * lines are read together with a fallback situation. The last test lets TCampo write a line into
 * the log and reads it back, so a change to the layout on one side alone is caught here.
 */
#include "layouts/LeitorLog.h"
#include "AnaliseTeste.h"
#include "layouts/Campo.h"

#include <gtest/gtest.h>

TEST(LeitorLog, ColunasPelosRotulos)
{
    struct Caso
    {
        const char *linha;
        int numero;
        const char *registro;
        const char *campo;
        const char *valor;
        const char *situacao;
        const char *mensagem;
    };
    // XXXXX in the field or value column reads back as empty, and so does a record column of
    // blanks. Padding belongs to no column: "Campo:     2" gives "2" and "Valor:  Linha 2" gives
    // "Linha 2".
    const Caso casos[] = {
        {"Linha: 12  Registro: BPFDEC  Campo: 3  Valor: 123      Erro: Tamanho máximo do campo excedido.", 12,
         "BPFDEC", "3", "123", "Erro", "Tamanho máximo do campo excedido."},
        {"Linha: 07  Registro: ZELM    Campo: XXXXX Valor: XXXXX      Erro: Linha não termina com "
         "delimitador pipe "
         "\"|\".",
         7, "Zelm", "", "", "Erro", "Linha não termina com delimitador pipe \"|\"."},
        // Colons in the value and in the message stay in their columns.
        {"Linha: 05  Registro: INF     Campo: 2  Valor: a:b:c      Erro: Mensagem: com dois pontos.", 5,
         "INF", "2", "a:b:c", "Erro", "Mensagem: com dois pontos."},
        {"Linha: 00  Registro: RTRT    Campo: 9 Valor: 77     Aviso: Não é permitido o preenchimento.", 0,
         "RTRT", "9", "77", "Aviso", "Não é permitido o preenchimento."},
        {"Linha: 05  Registro: RESPO   Campo: 1 Valor:  Linha 2      Erro: Este registro deve ser único.", 5,
         "RESPO", "1", "Linha 2", "Erro", "Este registro deve ser único."},
        {"Linha: 123  Registro:         Campo: XXXXX Valor: XXXXX      Erro: x.", 123, "", "", "", "Erro",
         "x."},
        {"Linha: 09  Registro: RRA     Campo:     2 Valor: 2      Erro: Número de processo obrigatório.", 9,
         "RRA", "2", "2", "Erro", "Número de processo obrigatório."},
        {"Linha: 04  Registro: FimZelm  Campo: 1 Valor: XXXXX      Erro: Registro não encontrado no arquivo.",
         4, "FimZelm", "1", "", "Erro", "Registro não encontrado no arquivo."},
    };
    for (const Caso &c : casos) {
        // The literals hold accented letters as UTF-8, so input and expected columns are both
        // decoded with fromUtf8; Latin-1 would turn "á" into two characters.
        const TLinhaLog l = LeLinhaLog(QString::fromUtf8(c.linha));
        EXPECT_TRUE(l.Valida) << c.linha;
        EXPECT_EQ(l.Linha, c.numero) << c.linha;
        EXPECT_EQ(l.Registro, QString::fromUtf8(c.registro)) << c.linha;
        EXPECT_EQ(l.Campo, QString::fromUtf8(c.campo)) << c.linha;
        EXPECT_EQ(l.Valor, QString::fromUtf8(c.valor)) << c.linha;
        EXPECT_EQ(l.Situacao, QString::fromUtf8(c.situacao)) << c.linha;
        EXPECT_EQ(l.Mensagem, QString::fromUtf8(c.mensagem)) << c.linha;
    }
}

TEST(LeitorLog, LinhasForaDoFormatoNaoQuebram)
{
    // None of these lines has a category, so the situation passed in must come back and the
    // message stay empty. The number in the last one does not fit in 64 bits.
    for (const char *linha :
         {"", "Linha:", "Linha: x  Registro:", "Linha: 5  Registro: A", "lixo: 1: 2: 3",
          "Linha: 5  Registro: A  Campo: 1", "Linha: 99999999999999999999  Registro: A"}) {
        const TLinhaLog l = LeLinhaLog(QString::fromLatin1(linha), QStringLiteral("Aviso"));
        EXPECT_EQ(l.Situacao, QStringLiteral("Aviso")) << linha;
        EXPECT_TRUE(l.Mensagem.isEmpty()) << linha;
    }
    // With every label in place, a number that is not numeric is still enough to make the line
    // invalid.
    EXPECT_FALSE(LeLinhaLog(QStringLiteral("Linha: x  Registro: A  Campo: 1 Valor: 2      Erro: m")).Valida);
    // The value without a category keeps the situation of the line before.
    const TLinhaLog semCategoria =
        LeLinhaLog(QStringLiteral("Linha: 1  Registro: A  Campo: 1 Valor: xyz"), QStringLiteral("Erro"));
    EXPECT_EQ(semCategoria.Valor, QStringLiteral("xyz"));
    EXPECT_EQ(semCategoria.Situacao, QStringLiteral("Erro"));
}

namespace {
class LogLidoDeVolta : public TesteAnalise
{
};
} // namespace

TEST_F(LogLidoDeVolta, OQueOEscritorPoeOLeitorSepara)
{
    // Seven counted lines make 7 the number that the log line carries.
    for (int i = 0; i < 7; ++i)
        estado().ContaLinhaLida(1);
    // The length is 3 and the class, the last argument, is 2: the 12-character value set below is
    // too long, and is logged as Aviso instead of Erro.
    TCampo campo(QStringLiteral("x"), TCampo::Livre, true, 3, QString(), false, 2);
    campo.RotuloRegistro = QStringLiteral(" Registro: BRPDE");
    campo.Numero = QStringLiteral("8");
    // The value contains " Erro: " itself, so the reader must not end the value at the first text
    // that looks like a category.
    campo.Valor = QStringLiteral("a:b: Erro: c");
    campo.Valida();
    const TLinhaLog l = LeLinhaLog(log().last());
    EXPECT_EQ(l.Linha, 7);
    EXPECT_EQ(l.Registro, QStringLiteral("BRPDE"));
    EXPECT_EQ(l.Campo, QStringLiteral("8"));
    EXPECT_EQ(l.Valor, QStringLiteral("a:b: Erro: c"));
    EXPECT_EQ(l.Situacao, QStringLiteral("Aviso"));
    EXPECT_EQ(l.Mensagem, QStringLiteral("Tamanho máximo do campo excedido."));
}
