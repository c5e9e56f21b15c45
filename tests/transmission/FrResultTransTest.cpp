/*
 * Checks the frame that sends a list of files through the transmitter and shows how each one
 * ended. The fixture installs a double of the transmitter, and envia runs one round on the frame
 * and gathers a two-character status per file: 20 for delivered, 40 for a result with a notice, 10
 * for a failure and two blanks where nothing was sent. The tests then compare the messages, the
 * download panel and the double's own record of its calls. A file name chooses its result:
 * "resultado7" makes the double answer 7, and a plain name answers 0.
 */
#include "transmission/FrResultTrans.h"
#include "transmission/RotuloEndereco.h"
#include "transmission/TransmissaoTeste.h"

#include "delivery/ArquivoZelm.h"
#include "domain/ambiente/ArquivoIni.h"
#include "shell/principal/FoPrincipalServicos.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <stdexcept>

namespace {

// Fails the sending of one file; hands every other to the real transmitter.
class TransmissorComFalha final : public ITransmissor
{
public:
    TransmissorComFalha(std::unique_ptr<ITransmissor> real, QString falha)
        : m_real(std::move(real)), m_falha(std::move(falha))
    {
    }
    // Passed on unchanged, so the real checks of the installation still decide whether the sending
    // starts.
    TEstado Abre() override { return m_real->Abre(); }
    TEnvio Envia(uintptr_t janela, const QString &caminho, bool certificado) override
    {
        // The texts are compared exactly, so the path given here must be the very one put in the
        // list. The throw comes before the real transmitter is called.
        if (caminho == m_falha)
            throw std::runtime_error("falha no envio");
        return m_real->Envia(janela, caminho, certificado);
    }

private:
    std::unique_ptr<ITransmissor> m_real;
    QString m_falha;
};

class FrResultTransTest : public ::testing::Test
{
protected:
    FrResultTransTest()
    {
        // The frame must be shown for isVisible() to hold for its parts and for clicks to land on
        // them. The 480 pixels are also the narrow width from which the long folder test starts.
        m_quadro.resize(480, 300);
        m_quadro.show();
    }
    // One test changes the current folder of the whole process; the next one has to start from the
    // original.
    ~FrResultTransTest() override { QDir::setCurrent(m_pastaInicial); }

    QStringList envia(const QStringList &arquivos)
    {
        m_quadro.SetItens(arquivos);
        // The statuses are read right after this call, so Inicia has to return with the round
        // finished.
        m_quadro.Inicia();
        QStringList status;
        for (int i = 0; i < m_quadro.Itens().size(); ++i)
            status << m_quadro.Status(i);
        return status;
    }
    QString textoDownload() const
    {
        // Null when the panel is hidden, which lets a test tell a missing panel from one with the
        // wrong text.
        return m_quadro.PnDownLoad()->isVisibleTo(&m_quadro) ? m_quadro.LbTramiVox()->text() : QString();
    }

    const QString m_pastaInicial = QDir::currentPath();
    // Declared before the frame, so the installation exists when the frame is built and outlives
    // it.
    TramivoxTeste m_tramivox;
    TFrResultTrans m_quadro;
};

TEST_F(FrResultTransTest, StatusPorResultadoMensagemPorItemERecibosDeixados)
{
    // The file with the notice stands between two plain ones, which shows that its result neither
    // stops the round nor spills over to the next file.
    const QStringList arquivos = {m_tramivox.Arquivo(QStringLiteral("a.DEC")),
                                  m_tramivox.Arquivo(QStringLiteral("b-resultado4896.DEC")),
                                  m_tramivox.Arquivo(QStringLiteral("c.DEC"))};
    // Reaches the transmitter as the "1" in the record of the call checked further down.
    m_quadro.SetCertificado(true);
    EXPECT_EQ(envia(arquivos),
              (QStringList{QStringLiteral("20"), QStringLiteral("40"), QStringLiteral("20")}));
    EXPECT_TRUE(m_quadro.Entregue());
    // An item is its status followed by its path, in one string: the path starts at the third
    // character.
    EXPECT_EQ(m_quadro.Itens().at(1), QStringLiteral("40") + arquivos.at(1));
    EXPECT_TRUE(m_quadro.PnTrans()->isVisible());
    EXPECT_TRUE(m_quadro.LbxResultado()->isEnabled());
    EXPECT_TRUE(QFileInfo::exists(QDir(m_tramivox.PastaArquivos()).filePath(QStringLiteral("a.REC"))));
    // A result of 4896 leaves no receipt, although the frame as a whole counts as delivered
    // because of the other two files.
    EXPECT_FALSE(
        QFileInfo::exists(QDir(m_tramivox.PastaArquivos()).filePath(QStringLiteral("b-resultado4896.REC"))));
    // The line break of each message is shown as two blanks; the call ran in
    // the transmitter's folder and the program's folder came back.
    EXPECT_EQ(m_quadro.MeErro()->toPlainText(), QStringLiteral("Arquivo a.DEC  resultado 0"));
    // The double records two lines for a call: the folder it ran in and the certificate flag.
    EXPECT_EQ(
        TramivoxTeste::Chamada(arquivos.at(0)),
        (QStringList{QDir(QStringLiteral(ZELM_DUPLO_TRANSMISSOR)).absolutePath(), QStringLiteral("1")}));
    EXPECT_EQ(QDir::currentPath(), m_pastaInicial);

    // Clicking an item shows its own message.
    QListWidget *lista = m_quadro.LbxResultado();
    const QRect linha = lista->visualItemRect(lista->item(1));
    // Item views take mouse events on their viewport, and visualItemRect is given in its
    // coordinates.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, linha.center());
    EXPECT_EQ(m_quadro.MeErro()->toPlainText(),
              QStringLiteral("Arquivo b-resultado4896.DEC  resultado 4896"));
}

TEST_F(FrResultTransTest, ResultadosDeAvisoEDeFalha)
{
    const std::pair<const char *, const char *> casos[] = {
        {"resultado2", "40"}, {"resultado1004", "40"}, {"resultado6200", "40"}, {"resultado7", "10"}};
    // The same frame is used for all rounds with one file in each, so Entregue has to be worked
    // out anew: true after "resultado2", it must be false again after "resultado1004".
    for (const auto &[nome, status] : casos) {
        EXPECT_EQ(envia({m_tramivox.Arquivo(QString::fromLatin1(nome) + QStringLiteral(".DEC"))}),
                  QStringList{QString::fromLatin1(status)})
            << nome;
        // Only 2 of these counts as delivered, so the receipt is offered.
        EXPECT_EQ(m_quadro.Entregue(), QString::fromLatin1(nome) == QStringLiteral("resultado2")) << nome;
    }
}

TEST_F(FrResultTransTest, TramivoxAusenteOuDesatualizado)
{
    struct Caso
    {
        const char *nome;
        // Runs just before the round and sets up the installation anew, so a case does not depend
        // on what the one before it left.
        std::function<void()> prepara;
        QString texto;
    };
    const QString pastaSemEnvio = QStringLiteral(ZELM_DUPLO_SEM_ENVIO);
    const Caso casos[] = {
        {"sem ini", [this] { m_tramivox.Desinstala(); }, TFrResultTrans::TextoNaoInstalado},
        {"versao antiga", [this] { m_tramivox.Instala(QStringLiteral(ZELM_DUPLO_TRANSMISSOR), 200800); },
         TFrResultTrans::TextoDesatualizado},
        {"caminho relativo", [this] { m_tramivox.Instala(QStringLiteral("duplo")); },
         TFrResultTrans::TextoNaoInstalado},
        {"sem biblioteca", [this] { m_tramivox.Instala(m_tramivox.PastaArquivos()); },
         TFrResultTrans::TextoNaoInstalado},
        {"sem funcao", [this, pastaSemEnvio] { m_tramivox.Instala(pastaSemEnvio); },
         TFrResultTrans::TextoNaoInstalado},
    };
    // A relative folder is never taken from the current one, even where it
    // would find the library.
    QDir::setCurrent(QFileInfo(QStringLiteral(ZELM_DUPLO_TRANSMISSOR)).absolutePath());
    // Read back instead of reusing the path passed above, since the system may report the same
    // folder differently, for instance with links resolved.
    const QString atual = QDir::currentPath();
    const QString arquivo = m_tramivox.Arquivo(QStringLiteral("a.DEC"));
    for (const Caso &caso : casos) {
        caso.prepara();
        // Two blanks mean the file was never tried, unlike the 10 of a sending that failed.
        EXPECT_EQ(envia({arquivo}), QStringList{QStringLiteral("  ")}) << caso.nome;
        EXPECT_EQ(textoDownload(), caso.texto) << caso.nome;
        EXPECT_TRUE(m_quadro.Link()->isVisibleTo(&m_quadro)) << caso.nome;
        EXPECT_TRUE(TramivoxTeste::Chamada(arquivo).isEmpty()) << caso.nome;
        // A refused installation must leave the current folder as it was, just as a complete
        // sending does.
        EXPECT_EQ(QDir::currentPath(), atual) << caso.nome;
    }
}

TEST_F(FrResultTransTest, VersaoMinimaAceitaEIniEmOutraCaixa)
{
    // With 200800 refused in the test before, accepting 200801 fixes the limit exactly between the
    // two. The capitals matter on file systems that tell the case of names apart.
    m_tramivox.Instala(QStringLiteral(ZELM_DUPLO_TRANSMISSOR), 200801, QStringLiteral("TRA-VOX.INI"));
    EXPECT_EQ(envia({m_tramivox.Arquivo(QStringLiteral("a.DEC"))}), QStringList{QStringLiteral("20")});
}

TEST_F(FrResultTransTest, CaminhoQueNaoCabeNemSeCodificaNaoEhEnviado)
{
    // The name fills up whatever the folder leaves: with a folder of 40 characters it has 260, and
    // with the slash the path always comes to 301.
    const QString longo =
        QDir(m_tramivox.PastaArquivos()).filePath(QString(300 - m_tramivox.PastaArquivos().size(), u'x'));
    // This letter is outside Latin-1; the test expects the path to be refused before the
    // transmitter is called.
    const QString semCodigo = m_tramivox.Arquivo(QStringLiteral("Ω.DEC"));
    const QString bom = m_tramivox.Arquivo(QStringLiteral("a.DEC"));
    // The good file comes last, so its 20 proves that two refused paths do not end the round.
    EXPECT_EQ(envia({longo, semCodigo, bom}),
              (QStringList{QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("20")}));
    EXPECT_TRUE(TramivoxTeste::Chamada(semCodigo).isEmpty());
    EXPECT_FALSE(m_quadro.MensagensEnvio().at(0).isEmpty());
}

TEST_F(FrResultTransTest, ExcecaoDeUmArquivoNaoImpedeOsOutros)
{
    const QString falha = m_tramivox.Arquivo(QStringLiteral("b.DEC"));
    const QString pasta = m_tramivox.PastaConfiguracao();
    // The frame was already built by the fixture, so this takes effect because the factory is
    // asked for a transmitter when a sending starts. The two strings are captured by copy because
    // the factory is stored.
    DefineFabricaTransmissor([pasta, falha] {
        return std::make_unique<TransmissorComFalha>(std::make_unique<TTransmissorTramivox>(pasta), falha);
    });
    EXPECT_EQ(envia({m_tramivox.Arquivo(QStringLiteral("a.DEC")), falha,
                     m_tramivox.Arquivo(QStringLiteral("c.DEC"))}),
              (QStringList{QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("20")}));
    // The text of the exception becomes the message of its item.
    EXPECT_EQ(m_quadro.MensagensEnvio().at(1), QStringLiteral("falha no envio"));
    EXPECT_TRUE(m_quadro.LbxResultado()->isEnabled());
}

TEST_F(FrResultTransTest, NenhumItemMostraOTextoSemOEndereco)
{
    // An empty list is not an error: there are no statuses, and the panel explains it with a text
    // of its own.
    EXPECT_TRUE(envia({}).isEmpty());
    EXPECT_EQ(textoDownload(), TFrResultTrans::TextoNenhuma);
    EXPECT_FALSE(m_quadro.Link()->isVisibleTo(&m_quadro));
}

TEST_F(FrResultTransTest, EnderecoAbertoPeloClique)
{
    QUrl aberto;
    // Takes the place of the service that opens pages: it notes the address and starts no browser.
    ServicosPrincipal().AbrePagina = [&aberto](const QUrl &endereco) {
        aberto = endereco;
        return true;
    };
    // An empty round hides the link first, so the click below works only if the round without a
    // transmitter shows it again. The file "x" need not exist, as nothing gets as far as sending
    // it.
    envia({});
    m_tramivox.Desinstala();
    envia({QStringLiteral("x")});
    QTest::mouseClick(m_quadro.Link(), Qt::LeftButton);
    EXPECT_EQ(aberto, EnderecoQvt);
    // The replaced service refers to a local variable, so it must be undone before the test
    // returns. The check above is an EXPECT, which lets this line run even when it fails.
    RestauraServicosPrincipal();
}

} // namespace

namespace {

// A file deep in a long folder: its row shows the file name whole within the
// list's width, and the list never scrolls sideways.
TEST_F(FrResultTransTest, ArquivoDePastaLongaMostraONomeInteiro)
{
    const QString pasta = m_tramivox.PastaArquivos() + QStringLiteral("/Declaracoes Gravadas QVT/Zelm2016/") +
                          QString(60, QLatin1Char('p')) + QStringLiteral("/2015");
    QDir().mkpath(pasta);
    const QString nome = QStringLiteral("11222333000181-ZELM-2016-2015-ORIGI-NORMAL.DEC");
    // Creates an empty file; the temporary object closes it at the end of the statement.
    QFile(pasta + QLatin1Char('/') + nome).open(QIODevice::WriteOnly);
    EXPECT_EQ(envia({pasta + QLatin1Char('/') + nome}), QStringList{TFrResultTrans::StatusEntregue});

    QListWidget *lista = m_quadro.LbxResultado();
    const QString visivel = lista->item(0)->text();
    // The shortening has to fall inside the folder: the start of the path and the whole file name
    // both remain.
    EXPECT_TRUE(visivel.endsWith(QLatin1Char('/') + nome)) << visivel.toStdString();
    EXPECT_TRUE(visivel.startsWith(m_tramivox.PastaArquivos().left(5))) << visivel.toStdString();
    EXPECT_LT(QFontMetrics(lista->font()).horizontalAdvance(visivel), lista->viewport()->width());
    EXPECT_FALSE(lista->horizontalScrollBar()->isVisible());

    // Wider, more of the folder shows.
    m_quadro.resize(1200, 300);
    // Lets the list receive its new size and shorten its rows again before the text is read.
    QCoreApplication::processEvents();
    EXPECT_GT(lista->item(0)->text().size(), visivel.size());
}

} // namespace
