/*
 * Takes screenshots of windows filled with sample data and asserts little beyond the files being
 * saved. The fixture reuses the statement page of its base class; one test walks it through its
 * kinds of page and its search, the other writes two small declaration files and shows them in a
 * list. Each window is placed at a known spot before its picture, since the pixels come from the
 * screen.
 */
#include "editing/comprovantes/ComprovanteTeste.h"

#include "editing/comprovantes/FrmPesquisarComprovante.h"
#include "editing/gravadas/FrPesquisaDeclaracoes.h"
#include "shell/controles/ZelmButton.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Pictures of the income-statement page, its search and the list of
// recorded files, for a look by eye: only when ZELM_CAPTURAS names the
// folder to write them to (scripts/capturas-comprovantes runs this under a
// virtual display).
namespace {
class CapturasComprovantes : public TesteComprovantes
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP leaves SetUp and keeps the test body from running, so nothing is written when
        // the variable is unset or empty.
        m_pasta = qEnvironmentVariable("ZELM_CAPTURAS");
        if (m_pasta.isEmpty())
            GTEST_SKIP() << "ZELM_CAPTURAS not set";
        QDir().mkpath(m_pasta);
    }

    // Waits for the window to be painted, then copies its rectangle, frame included, from the
    // screen. Anything lying over the window would be in the picture too. The file type follows
    // the extension of the name.
    void grava(QWidget &janela, const char *nome)
    {
        QTest::qWait(300);
        const QRect area = janela.frameGeometry();
        const QPixmap tela = janela.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        const QString caminho = QDir(m_pasta).filePath(QLatin1String(nome));
        EXPECT_TRUE(tela.save(caminho)) << caminho.toStdString();
    }

    void avanca(const char *botao)
    {
        QTest::mouseClick(controle<TZelmButton>(QString::fromLatin1(botao)), Qt::LeftButton);
    }

    QString m_pasta;
};

TEST_F(CapturasComprovantes, PaginasEPesquisa)
{
    abre(preenche());
    m_janela->move(0, 0);
    controle<QPlainTextEdit>(QStringLiteral("edtInfComplPF"))
        ->setPlainText(QStringLiteral("Pensão paga a MARIA"));
    grava(*m_janela, "comprovantes-pessoa-fisica.png");
    avanca("BbNext");
    auto *rolagem = controle<QScrollArea>(QStringLiteral("sbPessoaFisica"));
    // The second beneficiary has two blocks; they need a moment to be laid out before the scroll
    // area can bring the second into view.
    QTest::qWait(200);
    rolagem->ensureWidgetVisible(controle<QWidget>(QStringLiteral("FrameRRA1")));
    grava(*m_janela, "comprovantes-rra.png");
    avanca("BbNext");
    grava(*m_janela, "comprovantes-pessoa-juridica-in4.png");

    QTest::mouseClick(controle<TZelmButton>(QStringLiteral("btnPesqBen")), Qt::LeftButton);
    TFrmPesquisarComprovante *pesquisa = m_quadro->Pesquisa();
    ASSERT_NE(pesquisa, nullptr);
    pesquisa->move(120, 80);
    pesquisa->CbCriteriosCPFCNPJ()->setCurrentIndex(3);
    pesquisa->TbExecutarClick();
    grava(*pesquisa, "comprovantes-pesquisa.png");
    // Ends the first page before abre() replaces the window that owns it.
    m_quadro->Encerra();

    abre(cria(cpf()));
    m_janela->move(0, 0);
    grava(*m_janela, "comprovantes-vazio.png");
}

TEST_F(CapturasComprovantes, DeclaracoesGravadas)
{
    QTemporaryDir pasta;
    // Texts and names are paired by index: the first is a company's original file, the second a
    // person's rectifying one.
    const QByteArray linhas[] = {
        "ZELM|2016|2015|N||L35QJS2|\r\nRESPO|12345678909|JOSE DA SILVA|61|33334444|||\r\n"
        "DECPJ|11222333000181|EMPRESA DE DEMONSTRACAO LTDA|0|98765432100|N|N|N|N|N|N|N|N||\r\nFIMZelm|4|\r\n",
        "ZELM|2016|2015|S||L35QJS2|\r\nRESPO|12345678909|JOSE DA SILVA|61|33334444|||\r\n"
        "DECPF|12345678909|JOSE DA SILVA SAURO|N|N|N|N||\r\nFIMZelm|4|\r\n"};
    const QString nomes[] = {QStringLiteral("11222333000181-ZELM-2016-2015-ORIGI-NORMAL.DEC"),
                             QStringLiteral("12345678909-ZELM-2016-2015-RETIF-NORMAL.DEC")};
    for (int i = 0; i < 2; ++i) {
        // The file object ends with each turn of the loop, which flushes and closes it before the
        // list reads the folder.
        QFile arquivo(pasta.filePath(nomes[i]));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(linhas[i]);
    }
    TFrPesquisaDeclaracoes quadro;
    quadro.SetPasta(pasta.path());
    quadro.resize(1300, 300);
    quadro.move(0, 0);
    quadro.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&quadro));
    quadro.ProcuraDeclaracoes();
    grava(quadro, "comprovantes-gravadas.png");
}
} // namespace
