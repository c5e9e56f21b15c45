/*
 * Follows ExecutaRelatorio from end to end: one run at a time, the warning for a report without
 * data, direct printing, and printing from the preview. SetUp fixes the clock and points the PDF
 * folder in the settings at a temporary directory, so file names can be predicted to the second.
 * Each test queues the answers to the messages before the run, because the run shows them itself,
 * and afterwards inspects the messages and the files written.
 */
#include "LeituraPdf.h"
#include "RelatorioTeste.h"
#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/ambiente/Relogio.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "shell/impressao/FoPreview.h"
#include "shell/impressao/Impressora.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "support/PastaPrograma.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
TFormRelatorio *instancia = nullptr;

class ProtocoloRelatorioTest : public TesteComPasta
{
protected:
    void SetUp() override
    {
        // Appears in the file names as 2016-03-01 14-05-09. As time stands still, two jobs in one
        // test compete for the same name.
        Relogio::fixa(QDateTime(QDate(2016, 3, 1), QTime(14, 5, 9)));
        TArquivoIni(PastaPrograma::arquivoConfiguracao())
            .GravaString(QStringLiteral("Impressao"), QStringLiteral("PastaPdf"), m_pdfs.path());
    }
    void TearDown() override
    {
        // Clock, answers and script are set through static calls, so they would carry over into
        // the next test if left in place.
        Relogio::fixa(QDateTime());
        TFormMessageZelm::LimpaRespostas();
        TRoteiroJanela<TFoPreview>::Limpa();
    }

    static std::unique_ptr<TFormRelatorio> Cria(int registros, bool semDados = false)
    {
        auto form = std::make_unique<TFormTeste>(registros);
        form->semDados = semDados;
        return form;
    }

    QTemporaryDir m_pdfs;
};
} // namespace

TEST_F(ProtocoloRelatorioTest, UmaExecucaoPorVezESemDadosAvisa)
{
    int criados = 0;
    bool segundaIgnorada = false;
    TRoteiroJanela<TFoPreview>::DefineProximo([&](TFoPreview &janela) {
        // A second run asked for while the first is showing. Being ignored means that its factory
        // is not even called: the counter stays at 1 and the window is still the same one.
        ExecutaRelatorio(
            instancia, [&] { return ++criados, Cria(3); }, true);
        segundaIgnorada = criados == 1 && TFoPreview::Instancia() == &janela;
        EsperaAte([&] { return janela.findChild<QToolButton *>(QStringLiteral("Print"))->isEnabled(); });
    });
    ExecutaRelatorio(
        instancia, [&] { return ++criados, Cria(3); }, true);
    EXPECT_TRUE(segundaIgnorada);
    EXPECT_EQ(instancia, nullptr);

    TFormMessageZelm::RespondeProximas({1});
    // With no data the run warns, leaves no instance behind and adds the single message counted
    // below.
    ExecutaRelatorio(
        instancia, [&] { return Cria(3, true); }, true);
    ASSERT_EQ(TFormMessageZelm::MensagensRespondidas().size(), 1);
    EXPECT_EQ(TFormMessageZelm::MensagensRespondidas()[0].texto,
              QStringLiteral("Não existem dados a serem impressos."));
    EXPECT_EQ(TFormMessageZelm::MensagensRespondidas()[0].estilo, EstiloMensagem::Aviso);
    EXPECT_EQ(instancia, nullptr);
}

// Printing straight to the PDF printer writes a new file per job in the
// settings' folder, named after the report and the clock, and says where.
TEST_F(ProtocoloRelatorioTest, ImpressaoDiretaNoPdfGravaUmArquivoNovoPorTrabalho)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    // One answer for each job, since each ends by asking whether to open its file.
    TFormMessageZelm::RespondeProximas({1, 1});
    ExecutaRelatorio(
        instancia, [] { return Cria(7); }, false);
    ExecutaRelatorio(
        instancia, [] { return Cria(4); }, false);

    const QString primeiro = m_pdfs.filePath(QStringLiteral("FoRelatoTeste 2016-03-01 14-05-09.pdf"));
    const QString segundo = m_pdfs.filePath(QStringLiteral("FoRelatoTeste 2016-03-01 14-05-09 (2).pdf"));
    // Seven rows at three to a page make 3 pages, and four rows make 2.
    EXPECT_EQ(ContaPaginasPdf(primeiro), 3);
    EXPECT_EQ(ContaPaginasPdf(segundo), 2);
    const auto &mensagens = TFormMessageZelm::MensagensRespondidas();
    ASSERT_EQ(mensagens.size(), 2);
    EXPECT_EQ(mensagens[1].estilo, EstiloMensagem::Pergunta | EstiloMensagem::SimNao);
    EXPECT_TRUE(mensagens[1].texto.contains(QDir::toNativeSeparators(segundo)));
    const QString texto = PaginasPdf(primeiro).value(0);
    // The test form creates the version label with an empty text, so this wording must have been
    // filled in by the run.
    EXPECT_TRUE(texto.contains(QStringLiteral("Versão 1.0")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de teste")));
}

// Printed from the preview without a printer: the dialog offers a new file
// in the settings' folder named after the report and its declarant, never
// one that exists, and the user is told where it went.
TEST_F(ProtocoloRelatorioTest, ImpressaoPeloDialogoOfereceUmArquivoNovoComONomeDoRelatorio)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    QStringList oferecidos;
    TRoteiroJanela<TFoPreview>::DefineProximo([&](TFoPreview &janela) {
        auto *imprimir = janela.findChild<QToolButton *>(QStringLiteral("Print"));
        ASSERT_TRUE(EsperaAte([&] { return imprimir->isEnabled(); }));
        // The first round leaves its file on disk, which is why the second is offered the same
        // name with (2). The hook accepts the offered name unchanged.
        for (int vez = 0; vez < 2; ++vez) {
            TFoPreview::RespondeDialogoImpressao([&](QPrinter &impressora) {
                oferecidos << impressora.outputFileName();
                return true;
            });
            TFormMessageZelm::RespondeProximas({RespostaMensagem::Nao});
            QTest::mouseClick(imprimir, Qt::LeftButton);
        }
    });
    ExecutaRelatorio(
        instancia,
        [] {
            auto form = Cria(3);
            // The slash would separate folders in a path, so the offered name is expected to carry
            // A-B instead of A/B.
            form->Relatorio().DefineTituloArquivo(QStringLiteral("Pendências - EMPRESA A/B LTDA"));
            return form;
        },
        true);

    const QString base = m_pdfs.filePath(QStringLiteral("Pendências - EMPRESA A-B LTDA 2016-03-01 14-05-09"));
    // Asserted before the entries are used, as both the page counts and the message text index
    // into this list.
    ASSERT_EQ(oferecidos, (QStringList{base + QStringLiteral(".pdf"), base + QStringLiteral(" (2).pdf")}));
    EXPECT_EQ(ContaPaginasPdf(oferecidos[0]), 1);
    EXPECT_EQ(ContaPaginasPdf(oferecidos[1]), 1);
    const auto &mensagens = TFormMessageZelm::MensagensRespondidas();
    ASSERT_EQ(mensagens.size(), 2);
    EXPECT_EQ(mensagens[1].texto,
              QStringLiteral("O relatório foi gravado no arquivo %1.\n\nDeseja abri-lo agora?")
                  .arg(QDir::toNativeSeparators(oferecidos[1])));
}

TEST_F(ProtocoloRelatorioTest, FalhaNaImpressaoDiretaMostraOMotivo)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    // The folder cannot be made under a plain file.
    const QString arquivo = m_pdfs.filePath(QStringLiteral("arquivo"));
    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement.
    QFile(arquivo).open(QIODevice::WriteOnly);
    // Replaces the folder that SetUp wrote, and must be done before the run reads it.
    TArquivoIni(PastaPrograma::arquivoConfiguracao())
        .GravaString(QStringLiteral("Impressao"), QStringLiteral("PastaPdf"),
                     arquivo + QStringLiteral("/pdfs"));
    TFormMessageZelm::RespondeProximas({1});
    ExecutaRelatorio(
        instancia, [] { return Cria(2); }, false);
    ASSERT_EQ(TFormMessageZelm::MensagensRespondidas().size(), 1);
    const auto &mensagem = TFormMessageZelm::MensagensRespondidas()[0];
    EXPECT_EQ(mensagem.estilo, EstiloMensagem::Erro);
    EXPECT_TRUE(mensagem.texto.startsWith(QStringLiteral("Erro ao tentar imprimir o relatório.")));
    // The message has to name the folder that could not be made, so the user can tell which
    // setting to change.
    EXPECT_TRUE(mensagem.texto.contains(QDir::toNativeSeparators(arquivo + QStringLiteral("/pdfs"))));
}
