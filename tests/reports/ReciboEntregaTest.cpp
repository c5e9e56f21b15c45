/*
 * Checks which delivery receipts are accepted, which are refused and with what status. The
 * fixture's generator makes good lines, a test may alter them, and le() writes them to a file in
 * the program folder and reads it back through LeReciboEntrega. The reader consults a test double
 * of the verifier, so a test sets its state and answer before le() and looks at its recorded calls
 * afterwards. Lines are altered once their control values are already computed, so a change to the
 * text also breaks the chain of controls.
 */
#include "reports/recibo/ReciboEntrega.h"

#include "reports/ReciboTeste.h"
#include "reports/recibo/VerificadorRecibo.h"
#include "support/BancoTeste.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace {
// Answers as told and keeps what it was asked.
class TVerificadorDuplo : public IVerificadorRecibo
{
public:
    TEstado estado = TEstado::Pronto;
    bool resposta = true;
    QStringList chamadas;

    TEstado Estado() override { return estado; }
    bool VA5(const QString &codigo, const QString &ni, const QString &controle, int32_t dia, int32_t mes,
             int32_t ano, int32_t hora, int32_t minuto, int32_t segundo) override
    {
        // The three texts go in through one arg() call, so a percent sign inside one of them is
        // not taken for a later place marker. Numbers are not padded: 09:05:07 is kept as 9|5|7.
        chamadas << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                        .arg(codigo, ni, controle)
                        .arg(dia)
                        .arg(mes)
                        .arg(ano)
                        .arg(hora)
                        .arg(minuto)
                        .arg(segundo);
        return resposta;
    }
};

// Given both to the generator and to the reader, so the numbers agree unless a test changes one of
// them.
const QString Ni = QStringLiteral("11222333000181");
const QString Controle = QStringLiteral("1234567890");

class ReciboEntregaTest : public TesteComBanco
{
protected:
    QString caminho() const { return QDir(m_programa.caminho()).filePath(QStringLiteral("X.REC")); }
    TReciboEntrega le(const QStringList &linhas)
    {
        TGeradorRecibo::Grava(caminho(), linhas);
        return LeReciboEntrega(caminho(), Ni, Controle, m_verificador);
    }

    TGeradorRecibo m_gerador{Ni};
    TVerificadorDuplo m_verificador;
};

// The control values are zlib's CRC-32 of the text so far.
TEST(ReciboControleTest, CrcDoTextoAcumulado)
{
    const QByteArray texto("HC11222333000181");
    // The largest CRC-32, 4294967295, has ten digits; smaller values are filled with zeros on the
    // left to that width.
    EXPECT_EQ(ControleRecibo(QString::fromLatin1(texto)),
              QString::number(crc32(0, reinterpret_cast<const Bytef *>(texto.constData()),
                                    static_cast<uInt>(texto.size())))
                  .rightJustified(10, u'0'));
    // This is 0xCBF43926 in decimal, the standard check value of CRC-32 for these nine digits.
    EXPECT_EQ(ControleRecibo(QStringLiteral("123456789")), QStringLiteral("3421780262"));
}

TEST_F(ReciboEntregaTest, SemNotificacaoComPendencias)
{
    // The lists stand in the order of the indexes BatimentoDarf, BatimentoMoxal and Rejeitadas.
    // The empty one must keep its place, or 2013 would come back under the wrong index.
    m_gerador.pendencias = {QStringList{QStringLiteral("2015"), QStringLiteral("2014")}, QStringList{},
                            QStringList{QStringLiteral("2013")}};
    const TReciboEntrega recibo = le(m_gerador.Linhas());
    ASSERT_EQ(recibo.status, TStatusRecibo::Imprime);
    EXPECT_EQ(recibo.TextoData(), QStringLiteral("14/03/2016"));
    EXPECT_EQ(recibo.TextoHora(), QStringLiteral("09:05:07"));
    EXPECT_EQ(recibo.codigoAutenticacao, QStringLiteral("A1B2C3D4E5"));
    EXPECT_TRUE(recibo.linhaNotificacao.isEmpty());
    EXPECT_EQ(recibo.pendencias[BatimentoDarf],
              (QStringList{QStringLiteral("2015"), QStringLiteral("2014")}));
    EXPECT_TRUE(recibo.pendencias[BatimentoMoxal].isEmpty());
    EXPECT_EQ(recibo.pendencias[Rejeitadas], QStringList{QStringLiteral("2013")});
    EXPECT_EQ(m_verificador.chamadas,
              QStringList{QStringLiteral("A1B2C3D4E5|11222333000181|1234567890|14|3|2016|9|5|7")});
}

TEST_F(ReciboEntregaTest, NotificacaoEntraNaCadeia)
{
    m_gerador.notificacao = LinhaNotificacao(u'1');
    QStringList linhas = m_gerador.Linhas();
    // A receipt without notice has four lines: HC, RC, VC and TC. The notice becomes the third,
    // which moves VC and TC down by one.
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_EQ(le(linhas).linhaNotificacao, linhas[2]);
    linhas[2][20] = u'9';
    EXPECT_EQ(le(linhas).status, TStatusRecibo::Corrompido);
}

// Each change is refused with the status the user is told about.
TEST_F(ReciboEntregaTest, Recusas)
{
    const QStringList boas = m_gerador.Linhas();
    struct TCaso
    {
        const char *nome;
        std::function<void(QStringList &)> muda;
        TStatusRecibo status;
    };
    // The control values are not recomputed after a change, yet a foreign number must give
    // NiDiferente and not Corrompido. The replacements keep the field's 14 characters, a CPF being
    // filled with three spaces, so that the number differs but the layout holds. The TC case swaps
    // 0 and 1 to be sure the character really changes.
    const TCaso casos[] = {
        {"um caractere de RC", [](QStringList &l) { l[1][40] = u'X'; }, TStatusRecibo::Corrompido},
        {"controle de TC", [](QStringList &l) { l[3][50] = l[3][50] == u'0' ? u'1' : u'0'; },
         TStatusRecibo::Corrompido},
        {"sem HC", [](QStringList &l) { l[0][0] = u'X'; }, TStatusRecibo::Corrompido},
        {"RC curto", [](QStringList &l) { l[1].chop(3); }, TStatusRecibo::Corrompido},
        {"sem VC", [](QStringList &l) { l.removeAt(2); }, TStatusRecibo::Corrompido},
        {"contagem nao digito", [](QStringList &l) { l[2][3] = u'X'; }, TStatusRecibo::Corrompido},
        {"lista alem da linha", [](QStringList &l) { l[2][3] = u'9'; }, TStatusRecibo::Corrompido},
        {"outro CPF no HC", [](QStringList &l) { l[0].replace(2, 14, QStringLiteral("44455566619   ")); },
         TStatusRecibo::NiDiferente},
        {"outro numero no RC", [](QStringList &l) { l[1].replace(2, 14, QStringLiteral("99887766000105")); },
         TStatusRecibo::NiDiferente},
        {"data nao numerica", [](QStringList &l) { l[1][17] = u'x'; }, TStatusRecibo::Corrompido},
    };
    for (const TCaso &caso : casos) {
        QStringList linhas = boas;
        caso.muda(linhas);
        EXPECT_EQ(le(linhas).status, caso.status) << caso.nome;
    }
}

TEST_F(ReciboEntregaTest, AutenticacaoRecusadaOuInutilizavel)
{
    m_verificador.resposta = false;
    EXPECT_EQ(le(m_gerador.Linhas()).status, TStatusRecibo::Corrompido);
    m_verificador.estado = IVerificadorRecibo::TEstado::Inutilizavel;
    EXPECT_EQ(le(m_gerador.Linhas()).status, TStatusRecibo::BibliotecaInutilizavel);
    m_verificador.estado = IVerificadorRecibo::TEstado::Ausente;
    // The first read left a call in the record. The answer is still false here, so Imprime shows
    // that an absent library is not asked at all.
    m_verificador.chamadas.clear();
    EXPECT_EQ(le(m_gerador.Linhas()).status, TStatusRecibo::Imprime);
    EXPECT_TRUE(m_verificador.chamadas.isEmpty());
}

// The retry question answered No: refused, and the user was asked.
TEST_F(ReciboEntregaTest, ArquivoQueNaoAbre)
{
    // Calls the reader directly, because le() would create the file that has to be missing.
    EXPECT_EQ(LeReciboEntrega(caminho(), Ni, Controle, m_verificador).status, TStatusRecibo::Corrompido);
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens()[0].endsWith(QStringLiteral(". Tentar Novamente?")));
}
} // namespace
