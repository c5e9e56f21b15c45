/*
 * Tests how declaration text is read, from single tokens up to whole files. Separa cuts a line at
 * each "|" outside quotes, TLinha checks the identifier and the final delimiter, and TArquivoA
 * reads a file line by line into one TLinha while the shared state counts lines and progress. The
 * calls go Abre, then LeLinha and GetLinha in turn until LeLinha returns false. Faults are looked
 * for in the log that the fixture exposes, so several tests compare its size before and after a
 * check.
 */
#include "layouts/Linha.h"
#include "AnaliseTeste.h"
#include "layouts/ArquivoDeclaracao.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
class Linhas : public TesteAnalise
{
};

// Records what CarregaAmostra writes into a grid, so that the sample can be checked without a
// window.
struct GradeFalsa : IGradeAmostra
{
    void DefineLarguraColuna(int coluna, int largura) override { larguras[coluna] = largura; }
    void DefineTextoCelula(int coluna, int linha, const QString &texto) override
    {
        // The sample has to stay in column 0. A failed ASSERT leaves just this method, so the text
        // is not stored and the test goes on to its own checks.
        ASSERT_EQ(coluna, 0);
        // Lets a row be written before the rows above it; the gap is filled with empty strings.
        if (linhas.size() <= linha)
            linhas.resize(linha + 1);
        linhas[linha] = texto;
    }
    QMap<int, int> larguras;
    QStringList linhas;
};
} // namespace

TEST(Separa, TokensEQuantidade)
{
    struct Caso
    {
        QString texto;
        QStringList tokens;
        // Counts fields, not tokens: the empty token after a final "|" is left out. "A|B|" has
        // three tokens and "A|B" two, but both give 2, and "||" gives 2 out of three.
        qsizetype quantidade;
    };
    // Inside quotes a "|" is plain text and a doubled quote stands for one, so the four quotes in
    // """" become a token holding a single quote.
    const Caso casos[] = {
        {QStringLiteral("A|B|"), {"A", "B", ""}, 2},
        {QStringLiteral("A|B"), {"A", "B"}, 2},
        {QStringLiteral("|"), {"", ""}, 1},
        {QString(), {}, 0},
        {QStringLiteral("||"), {"", "", ""}, 2},
        {QStringLiteral("   "), {"   "}, 1},
        {QStringLiteral("A|\"x|y\"|"), {"A", "x|y", ""}, 2},
        {QStringLiteral("A|\"a\"\"b\"|"), {"A", "a\"b", ""}, 2},
        // An unclosed quote runs to the end of the line.
        {QStringLiteral("A|\"x|y"), {"A", "x|y"}, 2},
        // Text after a closing quote is a token of its own.
        {QStringLiteral("\"x\"y|"), {"x", "y", ""}, 2},
        {QStringLiteral("ZELM|2016|2015|N||L35QJS2|"), {"ZELM", "2016", "2015", "N", "", "L35QJS2", ""}, 6},
        // Quoted tokens with and without doubled quotes side by side.
        {QStringLiteral("A|\"p\"\"q\"|\"r\"|\"\"\"\"|s|"), {"A", "p\"q", "r", "\"", "s", ""}, 5},
        {QStringLiteral("INF|Informação|\"Ação\"\"é\"|"), {"INF", "Informação", "Ação\"é", ""}, 3},
    };
    for (const Caso &c : casos) {
        TLinhaStringList lista;
        lista.Separa(c.texto);
        EXPECT_EQ(lista.Tokens(), c.tokens) << c.texto.toStdString();
        EXPECT_EQ(lista.Quantidade(), c.quantidade) << c.texto.toStdString();
    }
}

TEST_F(Linhas, RegrasDaLinha)
{
    struct Caso
    {
        QString texto;
        bool valida;
        QString logContem;
    };
    const Caso casos[] = {
        {QStringLiteral("ZELM|2016|2015|N||L35QJS2|"), true, QString()},
        {QStringLiteral("ZELM|2016|2015|N||L35QJS2"), false,
         QStringLiteral(
             " Registro: ZELM    Campo: XXXXX Valor: XXXXX      Erro: Linha não termina com delimitador "
             "pipe \"|\".")},
        {QStringLiteral("XPTO|1|"), false, QStringLiteral(" Registro: XPTO    Campo: XXXXX Valor: XXXXX")},
        // An unknown identifier is not also reported as a delimiter fault.
        {QStringLiteral("XPTO|1"), false, QStringLiteral("Indicador de registro não reconhecido.")},
        {QStringLiteral("    "), false,
         QStringLiteral(" Registro: XXXXX   Campo: XXXXX Valor: XXXXX      Erro: Indicador de registro não "
                        "reconhecido.")},
        {QStringLiteral("bpfdec|12345678909|NOME|"), true, QString()},
    };
    for (const Caso &c : casos) {
        TLinha linha;
        const qsizetype antes = log().size();
        // The second argument is the size of the line in the file, here with two bytes added for
        // CR LF.
        linha.SetTexto(c.texto, c.texto.size() + 2);
        EXPECT_EQ(linha.Valida(), c.valida) << c.texto.toStdString();
        const QStringList depois = log();
        if (c.valida) {
            EXPECT_EQ(depois.size(), antes);
            EXPECT_TRUE(linha.RotuloRegistro.isEmpty());
        } else {
            // One fault gives one log line, even where a line has both an unknown identifier and
            // no final "|".
            ASSERT_EQ(depois.size(), antes + 1) << c.texto.toStdString();
            EXPECT_TRUE(depois.last().contains(c.logContem)) << depois.last().toStdString();
            // The log line may name the record, as in "Registro: ZELM", but the label left on the
            // line after the fault is the placeholder.
            EXPECT_EQ(linha.RotuloRegistro, QStringLiteral(" Registro: XXXXX"));
        }
    }
    TLinha minuscula;
    // Nine characters plus CR LF make 11.
    minuscula.SetTexto(QStringLiteral("bpfdec|1|"), 11);
    EXPECT_TRUE(minuscula.Valida());
    EXPECT_EQ(minuscula.Tipo, TTipoRegistro::BPFDEC);
    // A lower-case identifier is recognised and handed out in capitals.
    EXPECT_EQ(minuscula.GetCampo(0), QStringLiteral("BPFDEC"));
    // The identifier does not count here: "bpfdec|1|" has one field, where Separa would count two.
    EXPECT_EQ(minuscula.GetQuantidadeCampos(), 1);
    // An index past the last field gives an empty string, so callers need not check the range
    // first.
    EXPECT_TRUE(minuscula.GetCampo(9).isEmpty());
}

TEST_F(Linhas, ArquivoEmWindows1252ComCrLfEProgressoEmBytes)
{
    // \xe9 is "é" in Windows-1252, one byte where UTF-8 would need two. The third line is empty
    // and the last has no line end.
    QByteArray conteudo = "ZELM|2016|2015|N||L35QJS2|\r\nRESPO|Jos\xe9|\r\n\r\nFIMZELM|";
    const QString caminho = escreveArquivo(QStringLiteral("dec.txt"), conteudo);
    EXPECT_EQ(TArquivoA::LePrimeiraLinha(caminho), QStringLiteral("ZELM|2016|2015|N||L35QJS2|"));
    TArquivoA arquivo(caminho);
    ASSERT_TRUE(arquivo.Abre());
    EXPECT_EQ(estado().MaximoProgresso(), conteudo.size());
    QStringList lidas;
    int64_t bytes = 0;
    while (!arquivo.FimDeArquivo() && arquivo.LeLinha()) {
        lidas << arquivo.GetLinha().GetTexto();
        bytes += arquivo.GetLinha().GetTamanho();
    }
    arquivo.Fecha();
    EXPECT_EQ(lidas,
              QStringList({"ZELM|2016|2015|N||L35QJS2|", QStringLiteral("RESPO|José|"), "", "FIMZELM|"}));
    // The sizes include the line ends and count file bytes, not characters: 28 + 13 + 2 + 8 = 51.
    // If they did not add up, progress would stop short of its maximum or run past it.
    EXPECT_EQ(bytes, conteudo.size());
    // The empty line counts too; otherwise the line numbers in the log would drift from those in
    // the file.
    EXPECT_EQ(estado().GetNumeroLinha(), 4u);
}

// A line longer than the reader keeps is told as too long for its record,
// whatever it ends with; a short line without its final "|" after it is
// still told as unended.
TEST_F(Linhas, LinhaLongaDemaisCortadaNuncaPassa)
{
    // The line ends with a proper "|", so its length is the only reason to refuse it.
    QByteArray longa = "BPFDEC|" + QByteArray(1024 * 1024, 'A') + "||";
    const QByteArray conteudo = longa + "\r\nRESPO|1\r\nFIMZELM|\r\n";
    TArquivoA arquivo(escreveArquivo(QStringLiteral("longo.txt"), conteudo));
    ASSERT_TRUE(arquivo.Abre());
    ASSERT_TRUE(arquivo.LeLinha());
    EXPECT_EQ(arquivo.GetLinha().GetTexto().size(), TLeitorLinhas::MaximoLinha);
    // The text is cut at MaximoLinha, but the size still covers the whole line and its CR LF,
    // which keeps the progress right.
    EXPECT_EQ(arquivo.GetLinha().GetTamanho(), longa.size() + 2);
    EXPECT_FALSE(arquivo.GetLinha().Valida());
    ASSERT_EQ(log().size(), 1);
    EXPECT_TRUE(log().last().startsWith(QStringLiteral("Linha: 01  Registro: BPFDEC")));
    EXPECT_TRUE(log().last().endsWith(QStringLiteral(" Erro: ") + TLinha::TextoLinhaLonga + u'.'))
        << log().last().toStdString();
    ASSERT_TRUE(arquivo.LeLinha());
    EXPECT_FALSE(arquivo.GetLinha().Valida());
    EXPECT_TRUE(log().last().startsWith(QStringLiteral("Linha: 02")));
    EXPECT_TRUE(log().last().endsWith(QStringLiteral("Linha não termina com delimitador pipe \"|\".")))
        << log().last().toStdString();
    // Reading the next records intact shows that the rest of the cut line was skipped and not
    // returned as a line of its own.
    ASSERT_TRUE(arquivo.LeLinha());
    EXPECT_EQ(arquivo.GetLinha().GetTexto(), QStringLiteral("FIMZELM|"));
    EXPECT_TRUE(arquivo.GetLinha().Valida());
    // The CR LF at the very end closes the last line and does not open an empty one.
    EXPECT_FALSE(arquivo.LeLinha());
}

TEST_F(Linhas, ArquivoInexistenteNaoTemLinhas)
{
    TArquivoA arquivo(QStringLiteral("/nao/existe.txt"));
    // A missing file still opens and is at its end at once. Callers can tell it by the size of -1,
    // not by the result of Abre.
    EXPECT_TRUE(arquivo.Abre());
    EXPECT_TRUE(arquivo.FimDeArquivo());
    EXPECT_FALSE(arquivo.LeLinha());
    EXPECT_EQ(arquivo.TamanhoArquivo(), -1);
    EXPECT_TRUE(TArquivoA::LePrimeiraLinha(QStringLiteral("/nao/existe.txt")).isEmpty());
}

// Only a regular file is read, and its first line only as far as the longest
// line a layout allows: a pipe nobody writes to and an endless device are
// answered at once.
TEST_F(Linhas, PrimeiraLinhaSoDeArquivoComumEAteALinhaMaisLonga)
{
    // The empty file is written just to learn the folder that the fixture uses.
    const QString pasta = QFileInfo(escreveArquivo(QStringLiteral("vazio.txt"), {})).absolutePath();
    const QString fila = pasta + QStringLiteral("/fila.txt");
    // Opening a named pipe for reading normally blocks until someone opens it for writing, so the
    // kind of file must be checked before it is opened.
    ASSERT_EQ(mkfifo(fila.toLocal8Bit().constData(), 0600), 0);
    QElapsedTimer relogio;
    relogio.start();
    for (const QString &caminho : {fila, QStringLiteral("/dev/zero")}) {
        EXPECT_TRUE(TArquivoA::LePrimeiraLinha(caminho).isEmpty()) << caminho;
        TArquivoA arquivo(caminho);
        EXPECT_FALSE(arquivo.Abre()) << caminho;
        EXPECT_FALSE(arquivo.LeLinha()) << caminho;
    }
    EXPECT_LT(relogio.elapsed(), 1000);

    const QString longo =
        escreveArquivo(QStringLiteral("longo.txt"), "ZELM|2016|" + QByteArray(8 * 1024 * 1024, 'A'));
    const QString linha = TArquivoA::LePrimeiraLinha(longo);
    EXPECT_TRUE(linha.startsWith(QStringLiteral("ZELM|2016|AAA")));
    // Of the 8 MiB without a line end, less than 64 KiB may come back.
    EXPECT_LT(linha.size(), 64 * 1024);
}

TEST_F(Linhas, PrimeiraLinhaDeveSerOCabecalho)
{
    TArquivoA arquivo(escreveArquivo(QStringLiteral("a.txt"), "RESPO|x|\r\n"));
    ASSERT_TRUE(arquivo.Abre());
    ASSERT_TRUE(arquivo.LeLinha());
    EXPECT_TRUE(arquivo.GetLinha().Valida());
    // RESPO is valid as a line by itself; it is ExecutaRegras that demands ZELM as the first
    // record.
    EXPECT_FALSE(arquivo.ExecutaRegras());
    EXPECT_TRUE(log().last().endsWith(QStringLiteral("Este registro não é o registro ZELM.")));
}

TEST_F(Linhas, AmostraDasPrimeirasLinhas)
{
    QByteArray conteudo;
    for (int i = 1; i <= 25; ++i)
        conteudo += "L" + QByteArray::number(i) + "|\r\n";
    TArquivo arquivo(escreveArquivo(QStringLiteral("amostra.txt"), conteudo));
    GradeFalsa grade;
    arquivo.CarregaAmostra(grade);
    // The heading takes row 0 of the 20, so the sample ends with L19 although the file has 25
    // lines.
    ASSERT_EQ(grade.linhas.size(), 20);
    EXPECT_EQ(grade.linhas[0], QStringLiteral("Amostra das 20 primeiras linhas do arquivo."));
    EXPECT_EQ(grade.linhas[1], QStringLiteral("L1|"));
    EXPECT_EQ(grade.linhas[19], QStringLiteral("L19|"));
    EXPECT_EQ(grade.larguras.value(0), 600);
    // CarregaAmostra opens the file by itself and must not leave it open.
    EXPECT_FALSE(arquivo.Aberto());
}
