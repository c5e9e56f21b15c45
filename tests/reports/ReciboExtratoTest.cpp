/*
 * Checks how a declaration file is summed up into the extract printed on a receipt: totals and
 * counts by item, fund list, special situation, control number and receipt number. Each test joins
 * record lines from the fixture's helpers, le() writes them to a file, and LeExtratoDeclaracao
 * walks that file and returns the extract. Records are sensitive to order, since the block a line
 * stands in can decide which item it feeds. Malformed numbers and sums out of range are expected
 * as a TErro with code 7, not as a partial extract.
 */
#include "reports/recibo/ExtratoRecibo.h"

#include "delivery/Envelope.h"
#include "domain/mensagens/Erro.h"
#include "domain/valores/NumeroRecibo.h"
#include "support/PastaPrograma.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {
class ReciboExtratoTest : public TesteComPasta
{
protected:
    TExtratoDeclaracao le(const QStringList &linhas)
    {
        const QString caminho = QDir(m_programa.caminho()).filePath(QStringLiteral("X.DEC"));
        QFile arquivo(caminho);
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Each line ends in CR LF, the last one too, and the text is stored as Latin-1, one byte
        // for each character.
        arquivo.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        // Closing flushes the buffered text; without it the reader could find a file that is still
        // incomplete.
        arquivo.close();
        TDigestosDeclaracao digestos;
        return LeExtratoDeclaracao(caminho, digestos);
    }

    // The two years choose the kind of declaration: different years, as in the defaults, make an
    // ordinary one, while equal years allow a special situation.
    static QString cabecalho(const QString &referencia = QStringLiteral("2016"),
                             const QString &calendario = QStringLiteral("2015"))
    {
        return QStringLiteral("ZELM|%1|%2|N||L35QJS2|").arg(referencia, calendario);
    }
    // The date is written as year, month and day without separators, so 20150301 comes out as
    // 01/03/2015. The defaults give an ordinary company with no event.
    static QString empresa(const QString &natureza = QStringLiteral("0"),
                           const QString &especial = QStringLiteral("N"), const QString &data = QString())
    {
        return QStringLiteral("DECPJ|11222333000181|DECLARANTE LTDA|%1|98765432100|N|N|N|N|N|N|N|%2|%3|")
            .arg(natureza, especial, data);
    }
    // With the special flag at S, type 1 is the closing of an estate and type 2 the final
    // departure from the country.
    static QString pessoa(const QString &especial, const QString &data, const QString &tipo)
    {
        return QStringLiteral("DECPF|44455566619|PAULO PEREIRA|N|S|N|%1|%2|%3|").arg(especial, data, tipo);
    }
    static QString envelope() { return QStringLiteral("<controle_qvt valor=\"1234567890\"/>"); }
};

// The argument is in cents in spite of the name: reais(350) is R$ 3,50.
Dinheiro reais(int64_t centavos)
{
    return Dinheiro::deCentavos(centavos);
}

// Every record kind feeds its item once; the fund block holds from "FCI"
// to the next "PROC" or "RRA"; records are counted, not persons.
TEST_F(ReciboExtratoTest, TotaisEContagensPorBloco)
{
    // The same CPF appears under five beneficiary records of different blocks to show that records
    // are counted. The second FCI repeats a fund already listed, and PROC then closes its block,
    // so the RTRT of 200 goes back to the general item.
    const TExtratoDeclaracao e = le({
        cabecalho(),
        QStringLiteral("RESPO|123456789|JOSE DA SILVA|61|912345678|12|33334444|RESP@EXEMPLO.COM.BR|"),
        empresa(),
        QStringLiteral("IDREC|0561|"),
        QStringLiteral("BPFDEC|11122233396|ANA SOUZA||"),
        QStringLiteral("RTRT|100||||||||||||50|"),
        QStringLiteral("RTPO|1000|1000|||||||||||"),
        QStringLiteral("IDREC|3208|"),
        QStringLiteral("BPFDEC|11122233396|ANA SOUZA||"),
        QStringLiteral("RTIRF|700|||||||||||||"),
        QStringLiteral("RIP65|100|100|100|100|100|100|100|100|100|100|100|100|100|"),
        QStringLiteral("RIO|500|PREMIO|"),
        QStringLiteral("RIPTS||"),
        QStringLiteral("DAJUD|40|||||||||||||"),
        QStringLiteral("BPJDEC|99887766000105|ZETA LTDA|"),
        QStringLiteral("CJAC|11|||||||||||||"),
        QStringLiteral("FCI|33344455000183|FUNDO ALFA|"),
        QStringLiteral("BPFFCI|11122233396|ANA SOUZA||"),
        QStringLiteral("RTRT|1000|||||||||||||"),
        QStringLiteral("RTPP|5|||||||||||||"),
        QStringLiteral("ESDJ|9|||||||||||||"),
        QStringLiteral("BPJFCI|99887766000105|ZETA LTDA|"),
        QStringLiteral("FCI|33344455000183|FUNDO ALFA|"),
        QStringLiteral("PROC|1|10000000000000000001||||"),
        QStringLiteral("BPFPROC|11122233396|ANA SOUZA||"),
        QStringLiteral("RTRT|200|||||||||||||"),
        QStringLiteral("ESIR|3|||||||||||||"),
        QStringLiteral("RRA|"),
        QStringLiteral("BPFRRA|11122233396|ANA SOUZA||"),
        QStringLiteral("BRPDE|2|X|"),
        QStringLiteral("BRPDE|1|Y|"),
        QStringLiteral("VRPDE|249|0473|20150101|100000|15000|"),
        QStringLiteral("OPSE|12345678000195|123456|"),
        QStringLiteral("TPSE|11122233396|ANA SOUZA|50000|"),
        QStringLiteral("DTPSE|11122233396|20000101|PEDRO|03|12000|"),
        QStringLiteral("DTPSE|11122233396|20000101|JOAO|03||"),
        QStringLiteral("FIMZELM|"),
        QStringLiteral("<?xml version=\"1.0\"?>"),
        envelope(),
        QStringLiteral("<fim/>"),
    });
    // Item 1 is 5 from two BPFDEC and one each of BPFFCI, BPFPROC and BPFRRA. Item 2 is 2 from
    // BPJDEC and BPJFCI. Items 26 and 27 count again the two beneficiaries inside the fund block.
    const std::pair<int, int64_t> contagens[] = {{1, 5}, {2, 2}, {20, 1}, {21, 2}, {26, 1}, {27, 1}};
    for (const auto &[item, quantidade] : contagens)
        EXPECT_EQ(e.contagens[item], quantidade) << "item " << item;
    // Item 3 is 100 + 50 + 200 = 350, because the RTRT of 1000 inside the fund block goes to item
    // 28 instead. Item 9 is 13 x 100 from RIP65 plus 500 from RIO, and the empty RIPTS adds
    // nothing. RTPP still feeds item 5 although it stands in the fund block.
    const std::pair<int, int64_t> valores[] = {
        {3, 350},    {4, 2000},   {5, 5},       {8, 700},    {9, 1800},  {10, 40}, {11, 11}, {18, 3},
        {22, 50000}, {23, 12000}, {24, 100000}, {25, 15000}, {28, 1000}, {34, 9},  {12, 0},  {33, 0},
    };
    for (const auto &[item, centavos] : valores)
        EXPECT_EQ(e.valores[item], reais(centavos)) << "item " << item;

    ASSERT_EQ(e.fundos.size(), 1);
    EXPECT_EQ(e.fundos[0], QStringList{QStringLiteral("33.344.455/0001-83")});
    EXPECT_TRUE(e.Empresa());
    EXPECT_EQ(e.niFormatado, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(e.natureza, u'0');
    // The record holds only nine digits, 123456789; the check digits 09 are worked out when the
    // number is formatted.
    EXPECT_EQ(e.cpfResponsavel, QStringLiteral("123.456.789-09"));
    EXPECT_EQ(e.ddd, QStringLiteral("(61)"));
    // Nine digits are split five and four, while the eight of the fax below are split four and
    // four.
    EXPECT_EQ(e.fone, QStringLiteral("91234-5678"));
    EXPECT_EQ(e.fax, QStringLiteral("3333-4444"));
    EXPECT_EQ(e.ramal, QStringLiteral("12"));
    EXPECT_EQ(e.exercicio, QStringLiteral("2016"));
    EXPECT_EQ(e.Tipo(), QStringLiteral("Tipo: Original"));
    EXPECT_EQ(e.controle, QStringLiteral("1234567890"));
    EXPECT_EQ(e.numeroRecibo, QStringLiteral("12.34.56.78.90-") +
                                  TNumeroRecibo::CalculaDigitos(QStringLiteral("1234567890")));
    // Ten digits, four dots and a hyphen make 15 characters, and the two check digits bring them
    // to 17.
    EXPECT_EQ(e.numeroRecibo.size(), 17);
}

TEST_F(ReciboExtratoTest, FundosCincoPorLinhaSemRepetir)
{
    QStringList linhas = {cabecalho(), empresa()};
    const QStringList cnpjs = {QStringLiteral("33344455000183"), QStringLiteral("44455566000183"),
                               QStringLiteral("55566677000183"), QStringLiteral("11222333000181"),
                               QStringLiteral("99887766000105"), QStringLiteral("12345678000195")};
    // The first fund is repeated after every fund, itself included, so repeats are met both next
    // to each other and far apart. Twelve FCI lines leave six funds: one full row of five and a
    // second row with the sixth. One of them has the declarant's own number and is listed like the
    // others.
    for (const QString &cnpj : cnpjs)
        linhas << QStringLiteral("FCI|%1|F|").arg(cnpj) << QStringLiteral("FCI|%1|F|").arg(cnpjs.first());
    linhas << QStringLiteral("FIMZELM|") << envelope();
    const TExtratoDeclaracao e = le(linhas);
    ASSERT_EQ(e.fundos.size(), 2);
    EXPECT_EQ(e.fundos[0].size(), 5);
    EXPECT_EQ(e.fundos[1], QStringList{QStringLiteral("12.345.678/0001-95")});
    EXPECT_EQ(e.TotalFundos(), 6);
}

TEST_F(ReciboExtratoTest, SituacaoEspecialEExercicio)
{
    struct TCaso
    {
        const char *nome;
        QString cabecalho;
        QString declarante;
        QString situacao;
        QString evento;
        QString exercicio;
    };
    // In the last case the flag and the date ask for a special situation, but the years 2016 and
    // 2015 differ, so both are ignored. In the one before it the years are equal but the flag is
    // N, which leaves the texts empty and the exercise at 2015. The event label is spelled with a
    // capital E for persons and a small one for companies.
    const TCaso casos[] = {
        {"espolio", cabecalho(QStringLiteral("2015")),
         pessoa(QStringLiteral("S"), QStringLiteral("20150615"), QStringLiteral("1")),
         QStringLiteral("Encerramento de espólio"), QStringLiteral("Data do Evento: 15/06/2015"),
         QStringLiteral("2015")},
        {"saida", cabecalho(QStringLiteral("2015")),
         pessoa(QStringLiteral("S"), QStringLiteral("20150615"), QStringLiteral("2")),
         QStringLiteral("Saída definitiva do país"), QStringLiteral("Data do Evento: 15/06/2015"),
         QStringLiteral("2015")},
        {"extincao", cabecalho(QStringLiteral("2015")),
         empresa(QStringLiteral("0"), QStringLiteral("S"), QStringLiteral("20150301")),
         QStringLiteral("Extinção"), QStringLiteral("Data do evento: 01/03/2015"), QStringLiteral("2015")},
        {"especial sem data", cabecalho(QStringLiteral("2015")),
         pessoa(QStringLiteral("N"), QString(), QString()), QString(), QString(), QStringLiteral("2015")},
        {"ordinaria", cabecalho(),
         pessoa(QStringLiteral("S"), QStringLiteral("20150615"), QStringLiteral("1")), QString(), QString(),
         QStringLiteral("2016")},
    };
    for (const TCaso &caso : casos) {
        const TExtratoDeclaracao e =
            le({caso.cabecalho, caso.declarante, QStringLiteral("FIMZELM|"), envelope()});
        EXPECT_EQ(e.situacaoEspecial, caso.situacao) << caso.nome;
        EXPECT_EQ(e.linhaEvento, caso.evento) << caso.nome;
        EXPECT_EQ(e.exercicio, caso.exercicio) << caso.nome;
    }
}

// Only the 13 months count, whatever follows them; digits are read as the
// whole number they write, up to the largest amount.
TEST_F(ReciboExtratoTest, SoOsTrezeMesesSomam)
{
    // The first line sums thirteen ones and ignores both 999 and the x after them; in the second
    // the 5 is the thirteenth month. The fourth goes one cent above the largest single amount,
    // which shows that this limit holds for a field and not for the sum. The last has 21
    // characters but is worth 1, so the length alone does not refuse a number.
    const std::pair<const char *, int64_t> casos[] = {
        {"RTRT|1|1|1|1|1|1|1|1|1|1|1|1|1|999|x|", 13},
        {"RTRT|||||||||||||5|x9", 5},
        {"RTRT|0001||||||||||||0|", 1},
        {"RTRT|9999999999999|1|", 9999999999999 + 1},
        {"RTRT|000000000000000000001|", 1},
    };
    for (const auto &[linha, centavos] : casos) {
        const TExtratoDeclaracao e =
            le({cabecalho(), empresa(), QString::fromLatin1(linha), QStringLiteral("FIMZELM|")});
        EXPECT_EQ(e.valores[3], reais(centavos)) << linha;
    }
}

// What the writer never makes is refused, not guessed.
TEST_F(ReciboExtratoTest, ValorOuNumeroInvalidoRecusaADeclaracao)
{
    // In order: a letter inside an amount, a CPF whose check digits should be 19 and not 10, a
    // fund CNPJ ending in 00 where 83 is right, the first amount above 9999999999999, and 10 to
    // the 19th power, which no longer fits a signed 64-bit integer and must not wrap into a value
    // that looks valid.
    const QStringList casos[] = {
        {cabecalho(), empresa(), QStringLiteral("RTRT|1x0|||||||||||||"), QStringLiteral("FIMZELM|")},
        {cabecalho(), QStringLiteral("DECPF|44455566610|PAULO|N|S|N|N|||"), QStringLiteral("FIMZELM|")},
        {cabecalho(), empresa(), QStringLiteral("FCI|33344455000100|F|"), QStringLiteral("FIMZELM|")},
        {cabecalho(), empresa(), QStringLiteral("RTRT|10000000000000|"), QStringLiteral("FIMZELM|")},
        {cabecalho(), empresa(), QStringLiteral("RTRT|10000000000000000000|"), QStringLiteral("FIMZELM|")},
    };
    for (const QStringList &linhas : casos) {
        try {
            le(linhas);
            // Reached only when the reading did not throw; the lines are shown to tell which case
            // was let through.
            ADD_FAILURE() << linhas.join(u'\n').toStdString();
        } catch (const TErro &erro) {
            EXPECT_EQ(erro.Codigo(), 7);
        }
    }
}

// Totals a file can reach only when altered after it was written: a
// thousand lines of thirteen months at the largest amount, and payments
// abroad at the largest amount until their sum leaves the money type.
TEST_F(ReciboExtratoTest, SomaForaDoAlcanceRecusaADeclaracao)
{
    // Each amount is valid alone, so only the running sum can cause the refusal. A thousand lines
    // of thirteen months come to about 1.3 x 10^17 cents and ten thousand payments to about 10^17.
    // Both are below the 64-bit limit of about 9.2 x 10^18, so waiting for an integer overflow
    // would not catch them.
    const QString maximo = QStringLiteral("9999999999999");
    QStringList meses = {cabecalho(), empresa()};
    for (int i = 0; i < 1000; ++i)
        meses << QStringLiteral("RTRT|") + QStringList(13, maximo).join(u'|') + u'|';
    QStringList exterior = {cabecalho(), empresa()};
    // Both places marked %1 take the amount, so the two value fields grow together.
    for (int i = 0; i < 10000; ++i)
        exterior << QStringLiteral("VRPDE|1|0473|X|%1|%1|").arg(maximo);
    // The list is taken by value because the elements of the braced list are constant and the end
    // record is still to be added.
    for (QStringList linhas : {meses, exterior}) {
        linhas << QStringLiteral("FIMZELM|");
        try {
            le(linhas);
            ADD_FAILURE() << linhas.value(2).toStdString();
        } catch (const TErro &erro) {
            EXPECT_EQ(erro.Codigo(), 7);
        }
    }
}

// A file cut before its trailer is walked to its end, record kinds in any
// case; with nothing after the records there is no control number.
TEST_F(ReciboExtratoTest, SemTrailerLeAteOFim)
{
    // The lower-case line and the upper-case one go to the same item: 100 + 50 = 150.
    const TExtratoDeclaracao e =
        le({cabecalho(), empresa(), QStringLiteral("rtrt|100|||||||||||||"), QStringLiteral("RTRT|||50|")});
    EXPECT_EQ(e.valores[3], reais(150));
    EXPECT_EQ(e.controle, QString());
    EXPECT_EQ(e.numeroRecibo, QString());
}

// Without a control line the last line read gives what it holds, and a
// number of other than ten digits is left as it is.
TEST_F(ReciboExtratoTest, SemLinhaDeControle)
{
    // The number is taken from between the quotes although the line has no control tag. With five
    // digits it gets neither dots nor check digits.
    const TExtratoDeclaracao e =
        le({cabecalho(), empresa(), QStringLiteral("FIMZELM|"), QStringLiteral("x=\"12345\"/>")});
    EXPECT_EQ(e.controle, QStringLiteral("12345"));
    EXPECT_EQ(e.numeroRecibo, QStringLiteral("12345"));
}
} // namespace
