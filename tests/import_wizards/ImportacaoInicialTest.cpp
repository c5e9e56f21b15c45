/*
 * Takes a declaration through a full round trip: it is typed and written to a delivery file,
 * deleted, imported again from the start dialog and read back from its database. Each dialog is
 * driven by a script queued before ExecutaInicial, because that call does not return until the
 * dialogs have closed. Queued scripts and installed services are not part of the fixture, so its
 * destructor has to clear them for the next test.
 */
#include "delivery/GravacaoTeste.h"
#include "import_wizards/AssistImportacao2010.h"
#include "import_wizards/InstalaImportacao.h"
#include "layouts/AnaliseTeste.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/dialogos/BarraBotoesDialogo.h"
#include "shell/dialogos/FoAbreDeclaracao.h"
#include "shell/dialogos/FoInicial.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "shell/principal/FoPrincipalServicos.h"
#include "support/ConteudoBanco.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {
class ImportacaoInicial : public TesteAnaliseEm<TesteGravacao>
{
protected:
    ~ImportacaoInicial() override
    {
        RestauraServicosPrincipal();
        TRoteiroJanela<TFoInicial>::Limpa();
        TRoteiroJanela<TFoAssistImportacao2010>::Limpa();
        TRoteiroJanela<TFoAbreDeclaracao>::Limpa();
    }
    static void clica(QWidget &janela, const char *nome)
    {
        QTest::mouseClick(janela.findChild<QAbstractButton *>(QString::fromLatin1(nome)), Qt::LeftButton);
    }
};
} // namespace

// What the program's writer made comes in through the start dialog's import
// choice, and the declaration it makes opens.
TEST_F(ImportacaoInicial, ArquivoDoProgramaEntraPelaJanelaInicialEAbre)
{
    declarante(QStringLiteral("112223330001"), QStringLiteral("EMPRESA EXEMPLO LTDA"));
    registra();
    salvaSimples(QStringLiteral("0561"), QStringLiteral("222333444"), QStringLiteral("MARIA DA SILVA"), 1,
                 Dinheiro::deInteiro(1000), Dinheiro::deInteiro(10));
    ASSERT_FALSE(gravaCorpo().isEmpty());
    const QString entregue = QDir(pastaSaida()).filePath(QStringLiteral("DECLARACAO.DEC"));
    ASSERT_TRUE(QFile::exists(entregue));
    // The declaration's own collections are let go before the catalogue deletes it, and the
    // connections after. The check that m_arquivo is gone proves that what is read at the end was
    // made by the import and is not left over from the typing.
    m_declaracao.LiberaColecoes();
    m_catalogo.ExcluiDeclaracao(m_declaracao);
    TColecao::LiberaConexoes();
    ASSERT_FALSE(QFile::exists(m_arquivo));

    InstalaImportacao();
    int paginaFinal = 0;
    TRoteiroJanela<TFoInicial>::DefineProximo([](TFoInicial &janela) {
        janela.RbImporta()->click();
        QTest::mouseClick(janela.Botoes().Ok(), Qt::LeftButton);
    });
    // The script holds entregue and paginaFinal by reference, which works because both live until
    // ExecutaInicial returns. Two clicks on btnNext lead from the file page through the declarant
    // page to the summary. The page number is noted before btnFinish ends the wizard.
    TRoteiroJanela<TFoAssistImportacao2010>::DefineProximo([&](TFoAssistImportacao2010 &assistente) {
        QTest::keyClicks(assistente.EdArquivo, entregue);
        clica(assistente, "btnNext");
        clica(assistente, "btnNext");
        paginaFinal = assistente.PaginaAtual();
        clica(assistente, "btnFinish");
    });
    TRoteiroJanela<TFoAbreDeclaracao>::DefineProximo(
        [](TFoAbreDeclaracao &janela) { QTest::mouseClick(janela.Botoes().Ok(), Qt::LeftButton); });
    TZelm aberta;
    TColecaoZelm catalogo;
    ASSERT_TRUE(ExecutaInicial(nullptr, aberta, catalogo, ServicosPrincipal().ImportacaoInicial))
        << log().join(u'\n');
    EXPECT_EQ(paginaFinal, TFoAssistImportacao2010::PaginaResumo);
    EXPECT_EQ(aberta.GetContribuinte().GetNi(), ni(QStringLiteral("112223330001")));
    EXPECT_EQ(aberta.GetContribuinte().Nome().GetTexto(), QStringLiteral("EMPRESA EXEMPLO LTDA"));
    // The collections and connections are released before LinhasArquivo reads the database. The
    // path is that of the deleted declaration: the import builds its file under the same name.
    aberta.LiberaColecoes();
    TColecao::LiberaConexoes();
    const QList<QVariantList> itens =
        LinhasArquivo(m_arquivo, QStringLiteral("SELECT E_NR_PF_PJ, VL_RENDIME_JAN FROM ZELM_ITENS"));
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens[0][0].toString(), QStringLiteral("222333444"));
    // The 1000 saved for month 1 comes back in the January column.
    EXPECT_DOUBLE_EQ(itens[0][1].toDouble(), 1000.0);
}
