/*
 * Tests reading the header of a declaration file: year, kind, declarant and receipt number. Each
 * test writes raw bytes to a temporary file, reads them back through LeCabecalhoDeclaracao and
 * checks the returned status. The header object starts with marker values, so a successful read
 * must replace them and a failed one must leave them alone.
 */
#include "domain/declaracao/CabecalhoDeclaracao.h"
#include "support/PastaPrograma.h"

#include <QDir>
#include <QFile>

namespace {
// A complete company declaration that tests extend by appending lines after FIMZELM. The accented
// letters are single Latin-1 bytes, C7 and C3, so the reader has to decode them to yield
// CONCEIÇÃO.
const QByteArray LinhasDeclarantePj =
    "ZELM|2016|2015|N|2016|\r\n"
    "RESPO|12345678909|MARIA|11|12345678|||m@x.br|\r\n"
    "DECPJ|11222333000181|CONCEI\xc7\xc3O LTDA|8|12345678909|N|N|N|N|N|N|N||\r\n"
    "FIMZELM|\r\n";

class CabecalhoDeclaracaoTest : public TesteComPasta
{
protected:
    // Opening with WriteOnly truncates the file, so a loop can call this repeatedly and each case
    // sees only its own bytes. The QFile destructor flushes and closes on return, before the
    // reader opens the path. EXPECT is used because a gtest ASSERT cannot appear in a function
    // that returns a value.
    QString arquivo(const QByteArray &bytes) const
    {
        const QString caminho = QDir(m_programa.caminho()).filePath(QStringLiteral("DECLARACAO.DEC"));
        QFile saida(caminho);
        EXPECT_TRUE(saida.open(QIODevice::WriteOnly));
        saida.write(bytes);
        return caminho;
    }

    // A header that a failed read must leave as it was.
    TCabecalhoDeclaracao m_cabecalho{9,
                                     QStringLiteral("antigo"),
                                     1999,
                                     QStringLiteral("antigo"),
                                     QStringLiteral("antigo"),
                                     QStringLiteral("X")};

    // The markers differ from the values a good read produces here (types 1 and 2, kinds O and R,
    // years 2014 and 2015), so a field written before the failure would show up.
    void esperaIntacto() const
    {
        EXPECT_EQ(m_cabecalho.TipoPessoa, 9);
        EXPECT_EQ(m_cabecalho.Ni, QStringLiteral("antigo"));
        EXPECT_EQ(m_cabecalho.AnoCalendario, 1999);
        EXPECT_EQ(m_cabecalho.TipoDeclaracao, QStringLiteral("X"));
    }
};
} // namespace

TEST_F(CabecalhoDeclaracaoTest, DeclaracaoDePessoaJuridicaComEnvelope)
{
    // The year comes from the third field of the first line, 2015, not from the 2016 before it. N
    // in the fourth field gives kind O, and DECPJ gives person type 2. The ten-digit control value
    // 1234567890 becomes the receipt number 123456789091, two digits longer.
    const QString caminho = arquivo(LinhasDeclarantePj + "<envelope>\r\n"
                                                         "<hash_arquivo valor=\"abc\"/>\r\n"
                                                         "<controle_qvt valor=\"1234567890\"/>\r\n"
                                                         "</envelope>\r\n");
    // ASSERT stops the test here, since the fields mean nothing unless the read succeeded.
    ASSERT_EQ(LeCabecalhoDeclaracao(m_cabecalho, caminho), TSituacaoCabecalho::Ok);
    EXPECT_EQ(m_cabecalho.AnoCalendario, 2015);
    EXPECT_EQ(m_cabecalho.TipoDeclaracao, QStringLiteral("O"));
    EXPECT_EQ(m_cabecalho.TipoPessoa, 2);
    EXPECT_EQ(m_cabecalho.Ni, QStringLiteral("11222333000181"));
    EXPECT_EQ(m_cabecalho.Nome, QStringLiteral("CONCEIÇÃO LTDA"));
    EXPECT_EQ(m_cabecalho.NumeroRecibo, QStringLiteral("123456789091"));
}

TEST_F(CabecalhoDeclaracaoTest, RetificadoraDePessoaFisicaSemLinhaDeControle)
{
    // Lines end in a bare LF here, which must work as well as CRLF. S gives kind R and DECPF gives
    // person type 1. The 0987654321 on the first line is not taken as the receipt number, which
    // stays empty without a control line.
    const QString caminho = arquivo("ZELM|2016|2014|S|0987654321|\n"
                                    "RESPO|12345678909|MARIA|\n"
                                    "DECPF|12345678909|MARIA DA SILVA|N|N|N|N||0|\n"
                                    "FIMZELM|\n");
    ASSERT_EQ(LeCabecalhoDeclaracao(m_cabecalho, caminho), TSituacaoCabecalho::Ok);
    EXPECT_EQ(m_cabecalho.AnoCalendario, 2014);
    EXPECT_EQ(m_cabecalho.TipoDeclaracao, QStringLiteral("R"));
    EXPECT_EQ(m_cabecalho.TipoPessoa, 1);
    EXPECT_EQ(m_cabecalho.Ni, QStringLiteral("12345678909"));
    EXPECT_EQ(m_cabecalho.Nome, QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(m_cabecalho.NumeroRecibo, QString());
}

TEST_F(CabecalhoDeclaracaoTest, NumeroDeControleQueNaoTemDezCaracteresFicaVazio)
{
    // Nine digits, eleven digits, a letter among ten characters, and a line with no value at all.
    // A bad control number does not fail the read: the status is still Ok and only the receipt
    // number is empty.
    for (const QByteArray &linha :
         {QByteArray("<controle_qvt valor=\"123456789\"/>"),
          QByteArray("<controle_qvt valor=\"12345678901\"/>"),
          QByteArray("<controle_qvt valor=\"12345X7890\"/>"), QByteArray("controle_qvt")}) {
        const QString caminho = arquivo(LinhasDeclarantePj + linha + "\r\n");
        ASSERT_EQ(LeCabecalhoDeclaracao(m_cabecalho, caminho), TSituacaoCabecalho::Ok) << linha.constData();
        EXPECT_EQ(m_cabecalho.NumeroRecibo, QString()) << linha.constData();
    }
}

TEST_F(CabecalhoDeclaracaoTest, ArquivoQueNaoAbre)
{
    EXPECT_EQ(LeCabecalhoDeclaracao(m_cabecalho, QDir(m_programa.caminho()).filePath("NAOEXISTE.DEC")),
              TSituacaoCabecalho::ArquivoNaoAberto);
    esperaIntacto();
}

TEST_F(CabecalhoDeclaracaoTest, ArquivoCurto)
{
    // Zero, one and two lines are too short; the three-line files in the next test get
    // LinhaMalformada instead.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("ZELM|2016|2015|N|\r\n"),
                                    QByteArray("ZELM|2016|2015|N|\r\nRESPO|1|\r\n")}) {
        EXPECT_EQ(LeCabecalhoDeclaracao(m_cabecalho, arquivo(bytes)), TSituacaoCabecalho::ArquivoCurto)
            << bytes.constData();
        esperaIntacto();
    }
}

TEST_F(CabecalhoDeclaracaoTest, LinhaMalformada)
{
    // Shared by the first three cases, which therefore differ only in their first line. In the
    // last case the declarant line ends right after the number, with no name field.
    const QByteArray resto = "RESPO|1|\r\nDECPF|12345678909|MARIA|\r\n";
    for (const QByteArray &bytes : {
             QByteArray("ZELM|2016|20X5|N|\r\n") + resto,                 // year not digits
             QByteArray("ZELM|2016|20\r\n") + resto,                      // line 1 too short for the year
             QByteArray("ZELM|2016|2015\r\n") + resto,                    // no rectification field
             QByteArray("ZELM|2016|2015|N|\r\nRESPO|1|\r\nFIMZELM|\r\n"), // no declarant
             QByteArray("ZELM|2016|2015|N|\r\nRESPO|1|\r\nDECPF|12345678909\r\n"),
         }) {
        EXPECT_EQ(LeCabecalhoDeclaracao(m_cabecalho, arquivo(bytes)), TSituacaoCabecalho::LinhaMalformada)
            << bytes.constData();
        esperaIntacto();
    }
}

TEST_F(CabecalhoDeclaracaoTest, ErroDeLeitura)
{
    // Reading the start of a process's own memory fails with an I/O error.
    EXPECT_EQ(LeCabecalhoDeclaracao(m_cabecalho, QStringLiteral("/proc/self/mem")),
              TSituacaoCabecalho::ErroLeitura);
    // The path opens normally, so this failure arises during the read and has its own status,
    // apart from ArquivoNaoAberto. It relies on Linux's /proc.
    esperaIntacto();
}
