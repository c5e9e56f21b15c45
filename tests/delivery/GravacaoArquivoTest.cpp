#include "delivery/Envelope.h"
#include "delivery/GravacaoTeste.h"

namespace {
class GravacaoArquivoTest : public TesteGravacao
{
protected:
    GravacaoArquivoTest()
    {
        declarante(QStringLiteral("112223330001"), QStringLiteral("Declarante Ltda"));
        registra();
        for (const QString &base :
             {QStringLiteral("111222333"), QStringLiteral("222333444"), QStringLiteral("333444555")})
            salvaSimples(QStringLiteral("0561"), base, QStringLiteral("Nome Qualquer"), 1,
                         Dinheiro::deInteiro(10));
    }

    // Every file left in the target folder, by name.
    QStringList arquivos() const { return QDir(pastaSaida()).entryList(QDir::Files, QDir::Name); }

    // An earlier delivery file and text copy of the same name.
    void arquivosAnteriores()
    {
        for (const char *nome : {"DECLARACAO.DEC", "DECLARACAO.TXT"}) {
            QFile arquivo(QDir(pastaSaida()).filePath(QLatin1String(nome)));
            ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
            arquivo.write(Anterior);
        }
    }

    static inline const QByteArray Anterior = QByteArrayLiteral("ANTERIOR\r\n");
};

// Whatever the extension given, the file is written with "DEC", and the
// text copy holds exactly the bytes up to the trailer.
TEST_F(GravacaoArquivoTest, ExtensaoDecECopiaTexto)
{
    for (const QString &nome : {QStringLiteral("DECLARACAO.dec"), QStringLiteral("DECLARACAO.xyz")}) {
        SCOPED_TRACE(nome.toStdString());
        TParametrosGravacao ajuste = parametros();
        ajuste.copiaTxt = true;
        TfoGravacao gravacao(ajuste, sobrescreve());
        QString caminho = QDir(pastaSaida()).filePath(nome);
        ASSERT_EQ(gravacao.GravaDeclaracao(caminho), TfoGravacao::Gravado)
            << gravacao.MensagemErro().toStdString();
        EXPECT_EQ(QFileInfo(caminho).fileName(), QStringLiteral("DECLARACAO.DEC"));
        const QByteArray txt = conteudo(QDir(pastaSaida()).filePath(QStringLiteral("DECLARACAO.TXT")));
        EXPECT_EQ(txt, corpo(caminho));
        EXPECT_TRUE(txt.startsWith("ZELM|2016|2015|N||L35QJS2|\r\n"));
        EXPECT_TRUE(txt.endsWith("FIMZELM|\r\n"));
        // The envelope follows the trailer in the delivery file only.
        EXPECT_GT(conteudo(caminho).size(), txt.size());
        EXPECT_TRUE(LeControleEnvelope(caminho).has_value());
        EXPECT_EQ(arquivos(),
                  QStringList({QStringLiteral("DECLARACAO.DEC"), QStringLiteral("DECLARACAO.TXT")}));
    }
}

// The overwrite question comes when the file exists; No keeps it.
TEST_F(GravacaoArquivoTest, SobrescritaRecusadaMantemArquivo)
{
    arquivosAnteriores();
    QStringList perguntas;
    TRetornosGravacao retornos;
    retornos.confirma = [&perguntas](const QString &pergunta) {
        perguntas << pergunta;
        return false;
    };
    TfoGravacao gravacao(parametros(), retornos);
    QString caminho = QDir(pastaSaida()).filePath(QStringLiteral("DECLARACAO.dec"));
    EXPECT_EQ(gravacao.GravaDeclaracao(caminho), TfoGravacao::Cancelado);
    EXPECT_EQ(perguntas,
              QStringList({QStringLiteral("Esta declaração já foi gravada, deseja sobrescrevê-la?")}));
    EXPECT_EQ(conteudo(caminho), Anterior);
    EXPECT_EQ(arquivos(), QStringList({QStringLiteral("DECLARACAO.DEC"), QStringLiteral("DECLARACAO.TXT")}));
}

// A cancel among the beneficiaries leaves the earlier files as they were
// and nothing else.
TEST_F(GravacaoArquivoTest, CancelamentoNaoDeixaArquivo)
{
    arquivosAnteriores();
    int consultas = 0;
    TParametrosGravacao ajuste = parametros();
    ajuste.copiaTxt = true;
    TRetornosGravacao retornos = sobrescreve();
    retornos.cancelado = [&consultas] { return ++consultas > 6; };
    TfoGravacao gravacao(ajuste, retornos);
    QString caminho = QDir(pastaSaida()).filePath(QStringLiteral("DECLARACAO.dec"));
    EXPECT_EQ(gravacao.GravaDeclaracao(caminho), TfoGravacao::Cancelado);
    EXPECT_FALSE(gravacao.FalhaGravacao());
    EXPECT_EQ(arquivos(), QStringList({QStringLiteral("DECLARACAO.DEC"), QStringLiteral("DECLARACAO.TXT")}));
    EXPECT_EQ(conteudo(caminho), Anterior);
    EXPECT_EQ(conteudo(QDir(pastaSaida()).filePath(QStringLiteral("DECLARACAO.TXT"))), Anterior);
}

// A folder that does not exist: 236 and nothing created.
TEST_F(GravacaoArquivoTest, DestinoQueNaoPodeSerCriado)
{
    TfoGravacao gravacao(parametros(), {});
    QString caminho = QDir(pastaSaida()).filePath(QStringLiteral("NAO_EXISTE/DECLARACAO.dec"));
    EXPECT_EQ(gravacao.GravaDeclaracao(caminho), TfoGravacao::NaoCriado);
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(caminho).path()));
}

// A database that cannot be read fails the run with its message, and no
// file takes the final name.
TEST_F(GravacaoArquivoTest, FalhaDoBancoNaoDeixaArquivo)
{
    arquivosAnteriores();
    TParametrosGravacao ajuste = parametros();
    ajuste.arquivoBanco = QDir(m_programa.dados()).filePath(QStringLiteral("NAO_EXISTE.FDB"));
    TfoGravacao gravacao(ajuste, sobrescreve());
    QString caminho = QDir(pastaSaida()).filePath(QStringLiteral("DECLARACAO.dec"));
    EXPECT_EQ(gravacao.GravaDeclaracao(caminho), TfoGravacao::NaoCriado);
    EXPECT_TRUE(gravacao.FalhaGravacao());
    EXPECT_TRUE(gravacao.MensagemErro().startsWith(QStringLiteral("Exception class name = ")));
    EXPECT_EQ(conteudo(caminho), Anterior);
    EXPECT_EQ(arquivos(), QStringList({QStringLiteral("DECLARACAO.DEC"), QStringLiteral("DECLARACAO.TXT")}));
}

} // namespace
