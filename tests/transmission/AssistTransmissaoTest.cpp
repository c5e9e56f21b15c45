#include "transmission/AssistTransmissao.h"
#include "transmission/FrResultTrans.h"
#include "transmission/TransmissaoTeste.h"

#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "editing/gravadas/FrPesquisaDeclaracoes.h"
#include "editing/gravadas/ModeloGravadas.h"
#include "shell/JanelaLegivel.h"
#include "shell/mensagens/ExibidorMensagensJanela.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "support/PastaPrograma.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace {

// Delivery files as the generation wizard names them, with a readable
// header, in a folder of the test's own home.
class AssistTransmissaoTest : public TesteComPasta
{
protected:
    AssistTransmissaoTest() : m_homeAnterior(qgetenv("HOME"))
    {
        qputenv("HOME", m_home.path().toUtf8());
        TExibidorMensagensJanela::Instala();
    }
    ~AssistTransmissaoTest() override
    {
        m_assistente.reset();
        TFormMessageZelm::LimpaRespostas();
        qputenv("HOME", m_homeAnterior);
    }

    TFoAssistTransmissao &abre()
    {
        m_assistente = std::make_unique<TFoAssistTransmissao>(nullptr);
        m_assistente->show();
        return *m_assistente;
    }
    void clica(const char *botao)
    {
        QTest::mouseClick(m_assistente->findChild<QAbstractButton *>(QString::fromLatin1(botao)),
                          Qt::LeftButton);
    }
    bool habilitado(const char *botao) const
    {
        return m_assistente->findChild<QAbstractButton *>(QString::fromLatin1(botao))->isEnabled();
    }
    static QString ultimaMensagem()
    {
        const auto &mensagens = TFormMessageZelm::MensagensRespondidas();
        return mensagens.isEmpty() ? QString() : mensagens.last().texto;
    }

    QTemporaryDir m_home;
    QByteArray m_homeAnterior;
    std::unique_ptr<TFoAssistTransmissao> m_assistente;
};

TEST_F(AssistTransmissaoTest, PastaDoPrimeiroPasso)
{
    abre();
    const QString padrao = TFoAssistTransmissao::PastaPadrao();
    EXPECT_EQ(m_assistente->EdArquivo->text(), padrao + QStringLiteral("/"));
    EXPECT_EQ(m_assistente->EdArquivo->property("ContextoAjuda").toInt(), 11030);

    // The default folder is made when missing.
    clica("btnNext");
    EXPECT_EQ(m_assistente->PaginaAtual(), 2);
    EXPECT_TRUE(QFileInfo(padrao).isDir());
    EXPECT_FALSE(habilitado("btnNext"));
    clica("btnPrior");

    // Any other missing folder stays on the step with 279.
    m_assistente->EdArquivo->setText(m_home.path() + QStringLiteral("/nada"));
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Ok});
    clica("btnNext");
    EXPECT_EQ(m_assistente->PaginaAtual(), 1);
    EXPECT_EQ(ultimaMensagem(), TErro::TextoMensagem(279));

    // Empty: 302, and only Sim leaves, for the default folder.
    m_assistente->EdArquivo->clear();
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Nao});
    clica("btnNext");
    EXPECT_EQ(m_assistente->PaginaAtual(), 1);
    EXPECT_EQ(ultimaMensagem(), TErro::TextoMensagem(302));
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Sim});
    clica("btnNext");
    EXPECT_EQ(m_assistente->PaginaAtual(), 2);
    EXPECT_EQ(m_assistente->EdArquivo->text(), padrao + QStringLiteral("/"));
}

TEST_F(AssistTransmissaoTest, CertificadoPassaPeloAvisoESemArquivosNadaAvanca)
{
    abre();
    // On its box, as a user clicks it: the row is wider than its text.
    QTest::mouseClick(m_assistente->CheckCertDigi, Qt::LeftButton, {},
                      QPoint(6, m_assistente->CheckCertDigi->height() / 2));
    clica("btnNext");
    EXPECT_EQ(m_assistente->PaginaAtual(), 4);
    clica("btnNext");
    EXPECT_EQ(m_assistente->PaginaAtual(), 2);
    EXPECT_TRUE(m_assistente->FrPesquisaDeclaracoes->Lista().vazia());
    EXPECT_FALSE(habilitado("btnNext"));
    EXPECT_TRUE(habilitado("btnPrior"));
}

TEST_F(AssistTransmissaoTest, PastaTrocadaPesquisaDeNovoEPastaInexistenteOfereceAPadrao)
{
    abre();
    clica("btnNext");
    const QString outra = m_home.path() + QStringLiteral("/outra");
    QDir().mkpath(outra);
    m_assistente->EdArquivo->clear();
    QTest::keyClicks(m_assistente->EdArquivo, outra);
    QTest::keyClick(m_assistente->EdArquivo, Qt::Key_Return);
    EXPECT_EQ(m_assistente->FrPesquisaDeclaracoes->Pasta(), outra + QStringLiteral("/"));

    QTest::keyClicks(m_assistente->EdArquivo, QStringLiteral("x"));
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Sim});
    QTest::keyClick(m_assistente->EdArquivo, Qt::Key_Return);
    EXPECT_EQ(ultimaMensagem(), TFoAssistTransmissao::PerguntaPastaPadrao);
    EXPECT_EQ(m_assistente->FrPesquisaDeclaracoes->Pasta(),
              TFoAssistTransmissao::PastaPadrao() + QStringLiteral("/"));
}

TEST_F(AssistTransmissaoTest, AoFecharPerguntaPelosRecibosSoQuandoAlgoFoiEntregue)
{
    TramivoxTeste tramivox;
    abre();
    m_assistente->FrResultTrans->SetItens({tramivox.Arquivo(QStringLiteral("a-resultado6200.DEC"))});
    m_assistente->FrResultTrans->Inicia();
    EXPECT_FALSE(m_assistente->Encerra());
    EXPECT_TRUE(TFormMessageZelm::MensagensRespondidas().isEmpty());

    // A lone file refused with 2 still counts as delivered.
    m_assistente->FrResultTrans->SetItens({tramivox.Arquivo(QStringLiteral("b-resultado2.DEC"))});
    m_assistente->FrResultTrans->Inicia();
    EXPECT_EQ(m_assistente->FrResultTrans->Status(0), TFrResultTrans::StatusRecusado);
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Sim});
    EXPECT_TRUE(m_assistente->Encerra());
    EXPECT_EQ(ultimaMensagem(), TFoAssistTransmissao::PerguntaImprimir);
    EXPECT_TRUE(m_assistente->FrResultTrans->MensagensEnvio().isEmpty());
}

// A delivered file of a 100-character name, deep below the default folder,
// of a declarant with a long name: on a 1366x768 and a 1024x768 screen the
// wizard, left by the user at 365 pixels from the screen's left edge, widens
// to the list on Avançar and moves to stay within the screen, its buttons
// on it; the list needs no sideways scroll, every title is whole, the
// instruction reads whole, and the file name, the folder and the name are
// shortened in their middle, each whole in its tip.
TEST_F(AssistTransmissaoTest, NomesLongosNaListaDentroDaTela)
{
    const QString pasta = TFoAssistTransmissao::PastaPadrao() + QStringLiteral("/11222333000181/") +
                          QStringLiteral("uma pasta de nome bem comprido/").repeated(4);
    const QString nome = (QStringLiteral("11222333000181-ZELM-2016-2015-ORIGI-NORMAL-") +
                          QStringLiteral("COPIA-DA-FILIAL-").repeated(4))
                             .left(96) +
                         QStringLiteral(".DEC");
    ASSERT_EQ(nome.size(), 100);
    ASSERT_TRUE(QDir().mkpath(pasta));
    QFile arquivo(QDir(pasta).filePath(nome));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("ZELM|2016|2015|N||L35QJS2|\r\nRESPO|12345678909|JOSE DA SILVA|61|33334444|||\r\n"
                  "DECPJ|11222333000181|EMPRESA DE NOME EMPRESARIAL BEM LONGO COMERCIO E SERVICOS DE "
                  "CONTABILIDADE LTDA|0|98765432100|N|N|N|N|N|N|N|N||\r\nFIMZelm|4|\r\n");
    arquivo.close();

    for (const QSize tamanho : {QSize(1366, 768), QSize(1024, 768)}) {
        QScreen *tela = JanelaLegivel::tela(tamanho.width(), tamanho.height());
        ASSERT_NE(tela, nullptr);
        SCOPED_TRACE(tela->name().toStdString());
        m_assistente = std::make_unique<TFoAssistTransmissao>(nullptr);
        m_assistente->setScreen(tela);
        m_assistente->move(tela->availableGeometry().topLeft() + QPoint(365, 100));
        m_assistente->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_assistente.get()));
        clica("btnNext");
        ASSERT_EQ(m_assistente->PaginaAtual(), 2);
        QApplication::processEvents();
        const QTableView *grade = m_assistente->FrPesquisaDeclaracoes->Grade();
        ASSERT_EQ(grade->model()->rowCount(), 1);
        EXPECT_EQ(m_assistente->screen(), tela);
        JanelaLegivel::esperaLegivel(*m_assistente);
        for (const char *botao : {"btnCancel", "btnPrior", "btnNext", "btnFinish"})
            JanelaLegivel::esperaNaTela(*m_assistente->findChild<QWidget *>(QString::fromLatin1(botao)));
        EXPECT_EQ(grade->horizontalScrollBar()->maximum(), 0);
        JanelaLegivel::esperaColunasInteiras(
            *grade,
            {TModeloGravadas::ColunaArquivo, TModeloGravadas::ColunaPasta, TModeloGravadas::ColunaNome});
        m_assistente.reset();
    }
}

} // namespace
