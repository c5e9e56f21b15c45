/*
 * Walks the generation and transmission wizards with simulated clicks and keys and saves a picture
 * of each page reached. The whole walk is one test because its steps build on each other: the
 * first wizard writes a file and sends it, the second run of that wizard meets the receipt this
 * left, and the transmission wizard then lists the same file once the receipt is gone. The result
 * frame is also fed directly with lists of files, to show statuses and long paths that the plain
 * walk would not give.
 */
#include "transmission/AssistGeracao.h"
#include "transmission/AssistTransmissao.h"
#include "transmission/FrResultTrans.h"
#include "transmission/TransmissaoTeste.h"

#include "domain/ambiente/Configuracao.h"
#include "editing/VerificacaoTeste.h"
#include "editing/gravadas/FrPesquisaDeclaracoes.h"
#include "shell/mensagens/ExibidorMensagensJanela.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Every page of the generation and transmission wizards with data, for a
// look by eye: only when ZELM_CAPTURAS names the folder to write them to
// (scripts/capturas-entrega runs this under a virtual display).
namespace {
class CapturasEntrega : public TesteVerificacao
{
protected:
    void SetUp() override
    {
        m_pasta = qEnvironmentVariable("ZELM_CAPTURAS");
        // Skipping here also returns from SetUp, so neither the setting nor HOME below is touched,
        // and the test body does not run.
        if (m_pasta.isEmpty())
            GTEST_SKIP() << "ZELM_CAPTURAS not set";
        TExibidorMensagensJanela::Instala();
        TConfiguracao().GravaUnidadeAssistG(m_home.path());
        qputenv("HOME", m_home.path().toUtf8());
    }

    void captura(QWidget &janela, const QString &nome)
    {
        // Runs the event loop for a moment, so that pending layout and painting are done before
        // the grab.
        QTest::qWait(50);
        // A failed save ends this function but not the test: the walk goes on to the next page.
        ASSERT_TRUE(janela.grab().save(QDir(m_pasta).filePath(nome + QStringLiteral(".png"))));
        // The frame geometry counts the window's border and title bar, so the whole window has to
        // fit a 1366x768 screen.
        EXPECT_LE(janela.frameGeometry().width(), 1366);
        EXPECT_LE(janela.frameGeometry().height(), 768);
    }
    // On its box: a click past a stretched box's caption does not tick it.
    static void marca(QCheckBox *caixa)
    {
        QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(6, caixa->height() / 2));
        // A click toggles, so the box has to be unticked before the call.
        ASSERT_TRUE(caixa->isChecked());
    }
    static void clica(QWidget &janela, const char *botao)
    {
        QTest::mouseClick(janela.findChild<QAbstractButton *>(QString::fromLatin1(botao)), Qt::LeftButton);
    }

    QString m_pasta;
    QTemporaryDir m_home;
};

TEST_F(CapturasEntrega, PaginasDosDoisAssistentes)
{
    TramivoxTeste tramivox;
    TZelm &declaracao = declaracaoLimpa();
    // Emptied before the save and before the wizard opens, so the pages work on a declaration
    // without this e-mail.
    declaracao.GetResponsavel().Email().SetTextoTolerante(QString());
    catalogo().SalvaDeclaracao(declaracao);

    TFoAssistGeracao geracao(nullptr, declaracao, catalogo());
    geracao.show();
    captura(geracao, QStringLiteral("geracao-1-nova"));
    // The open list is a window of its own: the screen shows both.
    QTest::mouseClick(geracao.DBLCUF, Qt::LeftButton, {},
                      QPoint(geracao.DBLCUF->width() - 6, geracao.DBLCUF->height() / 2));
    QTest::qWait(50);
    ASSERT_TRUE(
        geracao.screen()->grabWindow(0).save(QDir(m_pasta).filePath(QStringLiteral("geracao-1-lista.png"))));
    // Closes the open list, so that the keys typed next reach the line edit.
    QTest::keyClick(geracao.DBLCUF->view(), Qt::Key_Escape);
    QTest::keyClicks(geracao.DBLCUF->lineEdit(), QStringLiteral("sp"));
    captura(geracao, QStringLiteral("geracao-1-uf"));
    clica(geracao, "btnNext");
    captura(geracao, QStringLiteral("geracao-2-verificacao"));
    clica(geracao, "btnNext");
    captura(geracao, QStringLiteral("geracao-3-pasta"));
    // The timer fires at the next turn of the event loop, while the click below is still being
    // handled if the wizard pumps events as it writes. A capture placed after the click would come
    // too late for this page.
    QTimer::singleShot(0, [&] { captura(geracao, QStringLiteral("geracao-4-gravando")); });
    clica(geracao, "btnNext");
    // The numbers in the picture names do not follow the walk: 8 and 10 are taken before 7 and 5.
    captura(geracao, QStringLiteral("geracao-8-transmitir"));
    QTest::mouseClick(geracao.RbSim, Qt::LeftButton);
    marca(geracao.CheckCertDigi);
    clica(geracao, "btnNext");
    captura(geracao, QStringLiteral("geracao-10-certificado"));
    clica(geracao, "btnNext");
    captura(geracao, QStringLiteral("geracao-7-resultado"));
    const QString gravado = geracao.ArquivoDeclaracao();
    // The number after "resultado" in a file name is the code the transmitter's double answers
    // with, so these three rows end with statuses 20, 40 and 10.
    geracao.FrResultTrans->SetItens({tramivox.Arquivo(QStringLiteral("declaracao-entregue.DEC")),
                                     tramivox.Arquivo(QStringLiteral("declaracao-resultado4896.DEC")),
                                     tramivox.Arquivo(QStringLiteral("declaracao-resultado7.DEC"))});
    geracao.FrResultTrans->Inicia();
    captura(geracao, QStringLiteral("geracao-7-tres-status"));
    const QString longa = QStringLiteral("Declaracoes Gravadas QVT/Zelm2016/11222333000181/") +
                          QStringLiteral("uma pasta de nome bem comprido/").repeated(3);
    // The folder has to exist before the file is placed in it. Its relative path has 142
    // characters: 49 for the first part and 3 times 31 for the repeated one.
    QDir(tramivox.PastaArquivos()).mkpath(longa);
    geracao.FrResultTrans->SetItens(
        {tramivox.Arquivo(longa + QStringLiteral("11222333000181-ZELM-2016-2015-ORIGI-NORMAL.DEC"))});
    geracao.FrResultTrans->Inicia();
    captura(geracao, QStringLiteral("geracao-7-pasta-longa"));
    clica(geracao, "btnNext");
    captura(geracao, QStringLiteral("geracao-5-sucesso"));

    // The receipt of the first sending still lies beside the file, so this run on the same
    // declaration reaches the receipt page on its third Next.
    TFoAssistGeracao erro(nullptr, declaracao, catalogo());
    erro.show();
    QTest::keyClicks(erro.DBLCUF->lineEdit(), QStringLiteral("sp"));
    clica(erro, "btnNext");
    clica(erro, "btnNext");
    clica(erro, "btnNext");
    captura(erro, QStringLiteral("geracao-6-recibo"));

    // The receipt just left keeps the file out of the transmission's list:
    // a second file is written elsewhere for it.
    QFile::remove(gravado.left(gravado.size() - 3) + QStringLiteral("REC"));
    TFoAssistTransmissao transmissao(nullptr);
    transmissao.show();
    captura(transmissao, QStringLiteral("transmissao-1-inicio"));
    marca(transmissao.CheckCertDigi);
    clica(transmissao, "btnNext");
    captura(transmissao, QStringLiteral("transmissao-4-certificado"));
    clica(transmissao, "btnNext");
    transmissao.FrPesquisaDeclaracoes->Grade()->selectRow(0);
    captura(transmissao, QStringLiteral("transmissao-2-pesquisa"));
    // Version 200800 is one below the lowest accepted. It is installed this late so that the pages
    // before are passed with a transmitter that is accepted.
    tramivox.Instala(QStringLiteral(ZELM_DUPLO_TRANSMISSOR), 200800);
    clica(transmissao, "btnNext");
    captura(transmissao, QStringLiteral("transmissao-3-desatualizado"));
}
} // namespace
