/*
 * Clicks the statement page's print button and follows the result through the preview to the PDF
 * on disk. The fixture puts its own report object into the shared services, pins the clock and
 * points the PDF folder at a temporary directory. The test scripts the preview before the click
 * that opens it, because printing happens inside that script, and then reads the PDF back to see
 * whose statement it holds.
 */
#include "editing/comprovantes/ComprovanteTeste.h"

#include "RelatorioTexto.h"
#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/ambiente/Relogio.h"
#include "reports/RelatoriosZelm.h"
#include "shell/controles/ZelmButton.h"
#include "shell/impressao/FoPreview.h"
#include "shell/impressao/Impressora.h"
#include "shell/impressao/LeituraPdf.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "shell/principal/FoPrincipalServicos.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {
// The statement page's print button, with the program's report side
// installed: the preview shows the statement of the beneficiary on the page
// only.
class ComprovanteEditorTest : public TesteComprovantes
{
protected:
    ComprovanteEditorTest()
        : m_relatorios(TRelatoriosZelm::TJanela{[]() -> QWidget * { return nullptr; },
                                                [this]() -> TColecaoZelm & { return catalogo(); }}),
          m_anteriores(ServicosPrincipal().Relatorios)
    {
        // The members are already built when this body runs, so the previous service is saved and
        // the temporary folder has a path.
        Relogio::fixa(QDateTime(QDate(2016, 3, 1), QTime(14, 5, 9)));
        TArquivoIni(PastaPrograma::arquivoConfiguracao())
            .GravaString(QStringLiteral("Impressao"), QStringLiteral("PastaPdf"), m_pdfs.path());
        ServicosPrincipal().Relatorios = [this]() -> IRelatoriosImpressao & { return m_relatorios; };
    }
    ~ComprovanteEditorTest() override
    {
        // The installed function captures this fixture, so it has to leave the shared services
        // before the fixture's members are destroyed.
        ServicosPrincipal().Relatorios = m_anteriores;
        TRoteiroJanela<TFoPreview>::Limpa();
        TFormMessageZelm::LimpaRespostas();
        Relogio::fixa(QDateTime());
    }

    TRelatoriosZelm m_relatorios;
    std::function<IRelatoriosImpressao &()> m_anteriores;
    QTemporaryDir m_pdfs;
};

TEST_F(ComprovanteEditorTest, BotaoImprimirMostraOComprovanteDaPagina)
{
    // The checks read a PDF file, so the test needs the PDF printer to be the default one.
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    abre(preenche());
    QTest::mouseClick(controle<TZelmButton>(QStringLiteral("BbNext")), Qt::LeftButton);
    ASSERT_EQ(m_quadro->Beneficiario()->GetBase(), Beatriz);

    // Stays at -1 if the preview never opens or its button is never enabled, since the assertion
    // in the script returns from the lambda alone; the page check then fails.
    int paginas = -1;
    TRoteiroJanela<TFoPreview>::DefineProximo([&](TFoPreview &janela) {
        auto *imprimir = janela.findChild<QToolButton *>(QStringLiteral("Print"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return imprimir->isEnabled(); }, 30000));
        paginas = janela.PaginasDisponiveis();
        // Both answers have to be in place before the click below asks for them.
        TFoPreview::RespondeDialogoImpressao([](QPrinter &) { return true; });
        TFormMessageZelm::RespondeProximas({RespostaMensagem::Nao});
        QTest::mouseClick(imprimir, Qt::LeftButton);
    });
    QTest::mouseClick(controle<TZelmButton>(QStringLiteral("btnImprimirComprovante")), Qt::LeftButton);

    // Two blocks of accumulated income take the statement to a second
    // page, whose footer names the beneficiary.
    EXPECT_EQ(paginas, 2);
    const QStringList folhas = PaginasPdf(UnicoArquivo(m_pdfs.path()));
    ASSERT_EQ(folhas.size(), 2);
    EXPECT_TRUE(folhas[1].contains(QStringLiteral("Pág. 2")));
    EXPECT_TRUE(
        LinhasDasPaginas({folhas[1]}).contains(QStringLiteral("Beneficiário: 222.333.444-05 BEATRIZ Pág. 2")))
        << folhas[1].toStdString();
    const QString texto = folhas.join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("BEATRIZ"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("6.2"))) << "both accumulated-income rows";
    EXPECT_FALSE(texto.contains(QStringLiteral("ANA PAULA")));
}
} // namespace
