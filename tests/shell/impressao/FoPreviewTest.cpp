/*
 * Runs the preview window for real over a small test report and works it through its buttons, keys
 * and print hook. Visualiza registers a script for the next window and then calls
 * ExecutaRelatorio, which returns when the preview is over, so checks inside the script see the
 * live window and checks after it see what remains. Page counts follow from three rows to a page.
 * Some tests also pass a callback that fires as each row is fetched, which lets them act in the
 * middle of the generation. Printed output goes to PDF files that are read back as text.
 */
#include "shell/impressao/FoPreview.h"
#include "LeituraPdf.h"
#include "RelatorioTeste.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/mensagens/RoteiroJanela.h"

#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// The slot handed to every ExecutaRelatorio call here. It is expected to be null again once a run
// ends.
TFormRelatorio *instancia = nullptr;

class FoPreviewTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Script, dialog hook and queued answers are set through static calls and outlive the
        // fixture, so anything left over would act on the next test's window.
        TRoteiroJanela<TFoPreview>::Limpa();
        TFoPreview::RespondeDialogoImpressao(nullptr);
        TFormMessageZelm::LimpaRespostas();
    }

    // Previews a report of `registros` rows (three to a page) under the
    // script, which runs once the window shows.
    void Visualiza(int registros, const std::function<void(TFoPreview &)> &roteiro, int lote = 0,
                   std::function<void(int)> aoPedirDados = nullptr)
    {
        // Must come before ExecutaRelatorio, because the script belongs to the next window to
        // open.
        TRoteiroJanela<TFoPreview>::DefineProximo(roteiro);
        ExecutaRelatorio(
            instancia,
            [&] {
                auto form = std::make_unique<TFormTeste>(registros, lote);
                form->aoPedirDados = aoPedirDados;
                return form;
            },
            true);
    }

    static QToolButton *Botao(TFoPreview &janela, const char *nome)
    {
        return janela.findChild<QToolButton *>(QString::fromLatin1(nome));
    }
    static QString Status(TFoPreview &janela)
    {
        return janela.findChild<QLabel *>(QStringLiteral("PainelPagina"))->text();
    }
    // Print is disabled while pages are being made and enabled when they are done, so it serves as
    // the signal that the generation has ended.
    static bool Pronta(TFoPreview &janela) { return Botao(janela, "Print")->isEnabled(); }

    // Prints through the print dialog's test hook into `arquivo`.
    static void ImprimePorDialogo(TFoPreview &janela, const QString &arquivo, QPrinter::PrintRange faixa,
                                  int de = 0, int ate = 0, bool peloAtalho = false)
    {
        // Captures by copy because the hook stays installed after this function returns. Returning
        // true stands for the user accepting the dialog; de and ate count for PageRange alone.
        TFoPreview::RespondeDialogoImpressao([=](QPrinter &impressora) {
            impressora.setOutputFormat(QPrinter::PdfFormat);
            impressora.setOutputFileName(arquivo);
            impressora.setPrintRange(faixa);
            if (faixa == QPrinter::PageRange)
                impressora.setFromTo(de, ate);
            return true;
        });
        // The file is not opened when the program says where it went.
        TFormMessageZelm::RespondeProximas({RespostaMensagem::Nao});
        // The click or key runs the whole print job before it returns, so the hook and the answer
        // have to be in place first, and callers may look at the messages right afterwards.
        if (peloAtalho)
            QTest::keyClick(&janela, Qt::Key_M, Qt::ControlModifier);
        else
            QTest::mouseClick(Botao(janela, "Print"), Qt::LeftButton);
    }

    QTemporaryDir m_pasta;
};
} // namespace

TEST_F(FoPreviewTest, JanelaNavegacaoPorBotoesETeclas)
{
    // Without this flag a script that was never run would let the test pass with none of its
    // checks made.
    bool rodou = false;
    Visualiza(15, [&](TFoPreview &janela) {
        rodou = true;
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Visualizar Impressão"));
        // The script starts before the pages are ready, so the disabled state can be seen here
        // without any wait.
        EXPECT_FALSE(Pronta(janela));
        EXPECT_FALSE(Botao(janela, "ProximasPaginas")->isEnabled());
        EXPECT_TRUE(Botao(janela, "ZoomToWidth")->isChecked());
        EXPECT_EQ(Botao(janela, "ProximasPaginas")->toolTip(),
                  QStringLiteral("Exibe o próximo conjunto de páginas."));
        // EsperaAte pumps events, which lets the generation go on meanwhile. A failed ASSERT
        // leaves the script lambda only; the checks after Visualiza still run.
        ASSERT_TRUE(EsperaAte([&] { return Pronta(janela); }));
        EXPECT_EQ(Status(janela), QStringLiteral("Página 1/5"));
        EXPECT_FALSE(Botao(janela, "FirstPage")->isEnabled());
        EXPECT_FALSE(Botao(janela, "PreviousPage")->isEnabled());
        // All 15 rows fit in this set of 5 pages, so there is no further set to fetch.
        EXPECT_FALSE(Botao(janela, "ProximasPaginas")->isEnabled());

        // Performs one action and checks the page both in the window and in its label. Each call
        // starts from the page the previous one reached, so their order matters.
        const auto confere = [&](auto acao, int pagina) {
            acao();
            EXPECT_EQ(janela.PaginaAtual(), pagina);
            EXPECT_EQ(Status(janela), QStringLiteral("Página %1/5").arg(pagina));
        };
        confere([&] { QTest::mouseClick(Botao(janela, "NextPage"), Qt::LeftButton); }, 2);
        confere([&] { QTest::keyClick(&janela, Qt::Key_Right); }, 3);
        confere([&] { QTest::keyClick(&janela, Qt::Key_PageDown); }, 4);
        confere([&] { QTest::keyClick(&janela, Qt::Key_End); }, 5);
        EXPECT_FALSE(Botao(janela, "NextPage")->isEnabled());
        EXPECT_FALSE(Botao(janela, "LastPage")->isEnabled());
        // Moving past the last page stays on it; Left on page 1 is checked the same way below.
        confere([&] { QTest::keyClick(&janela, Qt::Key_Right); }, 5);
        confere([&] { QTest::keyClick(&janela, Qt::Key_PageUp); }, 4);
        // With Alt the key jumps to the end of the range instead of moving one page, here from 4
        // straight to 1.
        confere([&] { QTest::keyClick(&janela, Qt::Key_Left, Qt::AltModifier); }, 1);
        confere([&] { QTest::keyClick(&janela, Qt::Key_Left); }, 1);
        confere([&] { QTest::keyClick(&janela, Qt::Key_PageDown, Qt::AltModifier); }, 5);
        confere([&] { QTest::mouseClick(Botao(janela, "PreviousPage"), Qt::LeftButton); }, 4);
        confere([&] { QTest::keyClick(&janela, Qt::Key_Home); }, 1);
        confere([&] { QTest::mouseClick(Botao(janela, "LastPage"), Qt::LeftButton); }, 5);
        confere([&] { QTest::mouseClick(Botao(janela, "FirstPage"), Qt::LeftButton); }, 1);
        // With the generation over, this button closes the window. During it the same button stops
        // the generation, as ParadaComESemPaginasFeitas shows.
        QTest::mouseClick(Botao(janela, "ToolButton2"), Qt::LeftButton);
        EXPECT_FALSE(janela.isVisible());
    });
    EXPECT_TRUE(rodou);
    EXPECT_EQ(TFoPreview::Instancia(), nullptr);
    EXPECT_EQ(instancia, nullptr);
}

// While the pages are being made a close is refused and Ctrl+M prints
// nothing; the window stays when the generation ends.
TEST_F(FoPreviewTest, FechamentoRecusadoEImpressaoIgnoradaDuranteAGeracao)
{
    bool visivelAposFechar = false;
    bool dialogoPedido = false;
    Visualiza(
        30,
        [&](TFoPreview &janela) {
            ASSERT_TRUE(EsperaAte([&] { return Pronta(janela); }));
            EXPECT_TRUE(janela.isVisible());
            EXPECT_EQ(Status(janela), QStringLiteral("Página 1/10"));
            QTest::mouseClick(Botao(janela, "ToolButton2"), Qt::LeftButton);
        },
        0,
        [&](int registro) {
            // Rows 1 to 9 fill pages 1 to 3, so row 10 falls at the start of page 4 of 10, well
            // inside the generation.
            if (registro != 10)
                return;
            TFoPreview &janela = *TFoPreview::Instancia();
            janela.close();
            visivelAposFechar = janela.isVisible();
            // The assignment both records that the dialog was asked for and accepts it, so a print
            // that slipped through would be noticed.
            TFoPreview::RespondeDialogoImpressao([&](QPrinter &) { return dialogoPedido = true; });
            QTest::keyClick(&janela, Qt::Key_M, Qt::ControlModifier);
            TFoPreview::RespondeDialogoImpressao(nullptr);
        });
    EXPECT_TRUE(visivelAposFechar);
    EXPECT_FALSE(dialogoPedido);
}

// The window the preview was opened over closes while it shows (as the
// pending-items window does when the declaration goes) and takes it along:
// the report's run ends without touching the window gone.
TEST_F(FoPreviewTest, JanelaDonaFechadaDuranteAVisualizacao)
{
    auto *dona = new QWidget(nullptr, Qt::Window);
    dona->setAttribute(Qt::WA_DeleteOnClose);
    dona->show();
    dona->activateWindow();
    // The owner has to be active before the preview opens, since the script expects to find it as
    // the preview's parent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dona));
    bool fechada = false;
    Visualiza(6, [&](TFoPreview &janela) {
        ASSERT_TRUE(EsperaAte([&] { return Pronta(janela); }));
        ASSERT_EQ(janela.parentWidget(), dona);
        // WA_DeleteOnClose destroys the owner some time after close returns, so the script waits
        // for the QPointer to clear itself. The preview is its child and goes with it, so janela
        // must not be used after the close.
        const QPointer<QWidget> vigia = dona;
        dona->close();
        fechada = EsperaAte([&] { return vigia.isNull(); });
    });
    EXPECT_TRUE(fechada);
    EXPECT_EQ(TFoPreview::Instancia(), nullptr);
}

TEST_F(FoPreviewTest, ParadaComESemPaginasFeitas)
{
    // Stopped at row 8 (page 3 in progress): the pages made stay shown.
    int paginas = -1;
    Visualiza(
        30,
        [&](TFoPreview &janela) {
            ASSERT_TRUE(EsperaAte([&] { return Pronta(janela); }));
            EXPECT_TRUE(janela.isVisible());
            paginas = janela.PaginasDisponiveis();
            QTest::mouseClick(Botao(janela, "ToolButton2"), Qt::LeftButton);
        },
        0,
        [](int registro) {
            // Row 8 is the second of page 3, which holds rows 7 to 9. Unlike janela.close(), which
            // is refused during the generation, this button interrupts it.
            if (registro == 8)
                QTest::mouseClick(
                    TFoPreview::Instancia()->findChild<QToolButton *>(QStringLiteral("ToolButton2")),
                    Qt::LeftButton);
        });
    // Two full pages plus the one in progress, which counts although it was cut short.
    EXPECT_EQ(paginas, 3);

    // Stopped before any page was made: the window closes by itself.
    bool roteiroFechou = false;
    // The stop comes as row 1 is fetched, before anything of page 1 is laid out. The script merely
    // records that it ran.
    Visualiza(
        30, [&](TFoPreview &) { roteiroFechou = true; }, 0,
        [](int registro) {
            if (registro == 1)
                QTest::mouseClick(
                    TFoPreview::Instancia()->findChild<QToolButton *>(QStringLiteral("ToolButton2")),
                    Qt::LeftButton);
        });
    EXPECT_TRUE(roteiroFechou);
    EXPECT_EQ(TFoPreview::Instancia(), nullptr);
}

TEST_F(FoPreviewTest, ImprimeSelecaoFaixaETudoEmPdf)
{
    const QString selecao = m_pasta.filePath(QStringLiteral("selecao.pdf"));
    const QString faixa = m_pasta.filePath(QStringLiteral("faixa.pdf"));
    const QString tudo = m_pasta.filePath(QStringLiteral("tudo.pdf"));
    Visualiza(18, [&](TFoPreview &janela) {
        ASSERT_TRUE(EsperaAte([&] { return Pronta(janela); }));
        QTest::keyClick(&janela, Qt::Key_Right);
        QTest::keyClick(&janela, Qt::Key_Right);
        // Two moves to the right lead to page 3, and Selection is expected to print just the
        // current page. The 18 rows make 6 pages, the count expected from the AllPages job sent
        // with Ctrl+M.
        ImprimePorDialogo(janela, selecao, QPrinter::Selection);
        ImprimePorDialogo(janela, faixa, QPrinter::PageRange, 2, 4);
        ImprimePorDialogo(janela, tudo, QPrinter::AllPages, 0, 0, true);
        EXPECT_EQ(janela.PaginaAtual(), 3);
        QTest::mouseClick(Botao(janela, "ToolButton2"), Qt::LeftButton);
    });
    EXPECT_EQ(ContaPaginasPdf(selecao), 1);
    EXPECT_TRUE(PaginasPdf(selecao).value(0).contains(QStringLiteral("Página 3")));
    const QStringList paginasFaixa = PaginasPdf(faixa);
    ASSERT_EQ(paginasFaixa.size(), 3);
    // The range 2 to 4 starts at page 2, which holds rows 4 to 6. Its third page still reads 4, so
    // a partial print keeps the numbers of the preview.
    EXPECT_TRUE(paginasFaixa[0].contains(QStringLiteral("registro 4")));
    EXPECT_TRUE(paginasFaixa[2].contains(QStringLiteral("Página 4")));
    EXPECT_EQ(ContaPaginasPdf(tudo), 6);
}

TEST_F(FoPreviewTest, FalhaNaImpressaoMostradaEJanelaMantida)
{
    const QString impossivel = m_pasta.filePath(QStringLiteral("nao-existe/relatorio.pdf"));
    Visualiza(6, [&](TFoPreview &janela) {
        ASSERT_TRUE(EsperaAte([&] { return Pronta(janela); }));
        // Moves off page 1 so that the later status check can tell that the failure left the
        // current page alone.
        QTest::keyClick(&janela, Qt::Key_End);
        TFormMessageZelm::RespondeProximas({1});
        ImprimePorDialogo(janela, impossivel, QPrinter::AllPages);
        // One message means the failure alone was reported, without the question about opening the
        // file. The size is asserted before first(), which needs a non-empty list.
        ASSERT_EQ(TFormMessageZelm::MensagensRespondidas().size(), 1);
        const auto &mensagem = TFormMessageZelm::MensagensRespondidas().first();
        EXPECT_TRUE(mensagem.texto.startsWith(QStringLiteral("Erro ao tentar imprimir o relatório.")));
        EXPECT_TRUE(mensagem.texto.contains(QDir::toNativeSeparators(impossivel)));
        EXPECT_TRUE(janela.isVisible());
        EXPECT_TRUE(Pronta(janela));
        EXPECT_EQ(Status(janela), QStringLiteral("Página 2/2"));
        QTest::mouseClick(Botao(janela, "ToolButton2"), Qt::LeftButton);
    });
}

// Previewed 500 pages at a time: a set ends with the page in progress (its
// one row, 1,498, starts page 500), so 3,596 rows make 1,200 pages. Each set
// printed whole, the page numbers run 1 to 1,200 and every row shows once.
TEST_F(FoPreviewTest, LotesDe500PaginasComNumeracaoContinua)
{
    QStringList arquivos;
    std::vector<bool> maisPaginas;
    Visualiza(
        3596,
        [&](TFoPreview &janela) {
            // The first set takes rows 1 to 1,498 and the second 1,499 to 2,996, each 500 pages.
            // The 600 rows left make 200 pages. The label restarts at 1 with each set, while the
            // printed numbers run on.
            for (int lote = 1; lote <= 3; ++lote) {
                ASSERT_TRUE(EsperaAte([&] { return Pronta(janela); }));
                EXPECT_EQ(Status(janela), QStringLiteral("Página 1/%1").arg(lote < 3 ? 500 : 200));
                maisPaginas.push_back(Botao(janela, "ProximasPaginas")->isEnabled());
                arquivos << m_pasta.filePath(QStringLiteral("lote%1.pdf").arg(lote));
                ImprimePorDialogo(janela, arquivos.last(), QPrinter::AllPages);
                // In the third round the button is disabled, so this click does nothing and the
                // loop ends on the last set.
                QTest::mouseClick(Botao(janela, "ProximasPaginas"), Qt::LeftButton);
            }
            QTest::mouseClick(Botao(janela, "ToolButton2"), Qt::LeftButton);
        },
        500);
    EXPECT_EQ(maisPaginas, (std::vector<bool>{true, true, false}));
    ASSERT_EQ(arquivos.size(), 3);
    QStringList paginas;
    for (const QString &arquivo : arquivos)
        paginas << PaginasPdf(arquivo);
    ASSERT_EQ(paginas.size(), 1200);
    QSet<int> registros;
    const QRegularExpression registro(QStringLiteral("registro (\\d+)"));
    for (int i = 0; i < paginas.size(); ++i) {
        // The lookahead keeps page 1 from matching the number of page 12 or 100. Files were
        // appended in set order, so index i holds page i + 1.
        EXPECT_TRUE(paginas[i].contains(QRegularExpression(QStringLiteral("Página %1(?!\\d)").arg(i + 1))))
            << i + 1;
        for (auto it = registro.globalMatch(paginas[i]); it.hasNext();) {
            const int numero = it.next().captured(1).toInt();
            EXPECT_FALSE(registros.contains(numero)) << numero;
            registros.insert(numero);
        }
    }
    // Repeats were ruled out above, so this count shows that no row was lost where one set ends
    // and the next begins.
    EXPECT_EQ(registros.size(), 3596);
}
