/*
 * Drives the start dialog with key presses and mouse clicks and checks what it offers, what it
 * opens and what it reports. A test fills the catalogue if it needs rows, then gives executa a
 * script; executa queues it for the next TFoInicial and calls ExecutaInicial, and the script runs
 * while the dialog is up. What was loaded is read afterwards from m_declaracao, and the texts
 * shown from mensagens().
 */
#include "shell/dialogos/FoInicial.h"

#include "../CatalogoTeste.h"
#include "../JanelaLegivel.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/dialogos/Aguarde.h"
#include "shell/dialogos/BarraBotoesDialogo.h"
#include "shell/dialogos/FoAbreDeclaracao.h"
#include "shell/dialogos/ListaDeclaracoes.h"
#include "shell/mensagens/RoteiroJanela.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <gtest/gtest.h>

namespace {
class FoInicialTest : public TesteCatalogo
{
protected:
    // The queued scripts are static, one queue per window class, so they outlive the test. A
    // script left over from a failed test would otherwise run on the next test's window.
    ~FoInicialTest() override
    {
        TRoteiroJanela<TFoInicial>::Limpa();
        TRoteiroJanela<TFoAbreDeclaracao>::Limpa();
    }

    // Returns what ExecutaInicial returned: true when a declaration was opened. The script is held
    // by reference, which works because the dialog runs inside this call. Tests that do not import
    // leave importa empty.
    bool executa(const TRoteiroJanela<TFoInicial>::Roteiro &roteiro, const TImportacaoInicial &importa = {})
    {
        TRoteiroJanela<TFoInicial>::DefineProximo([&roteiro](TFoInicial &janela) {
            ativa(janela);
            roteiro(janela);
        });
        const bool resultado = ExecutaInicial(nullptr, m_declaracao, catalogo(), importa);
        // A script still pending means the dialog did not open and no check inside the script ran;
        // without this line such a test could pass having checked nothing.
        EXPECT_FALSE(TRoteiroJanela<TFoInicial>::Pendente());
        return resultado;
    }

    TZelm m_declaracao;
};

TEST_F(FoInicialTest, CatalogoVazioOfereceSoNovaEImportacao)
{
    EXPECT_FALSE(executa([](TFoInicial &janela) {
        EXPECT_EQ(janela.objectName(), QStringLiteral("FoInicial"));
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Zelm 2016"));
        EXPECT_EQ(janela.width(), 520);
        EXPECT_TRUE(janela.RbNova()->isChecked());
        EXPECT_TRUE(janela.RbNova()->hasFocus());
        EXPECT_FALSE(janela.RbAbrir()->isEnabled());
        EXPECT_FALSE(janela.Lista().Grade()->isEnabled());
        EXPECT_FALSE(janela.Lista().EdtNome()->isEnabled());
        // The script itself has to close the dialog. Escape does it here, and executa then returns
        // false.
        QTest::keyClick(&janela, Qt::Key_Escape);
        EXPECT_FALSE(janela.isVisible());
    }));
}

// Options readable; every column title whole, the name column taking the
// room the list has and no column pushed out of sight.
TEST_F(FoInicialTest, LegivelComAsColunasInteiras)
{
    insere({{"1", "123456789", "JOSÉ DA SILVA", "2015"}});
    executa([](TFoInicial &janela) {
        JanelaLegivel::esperaLegivel(janela);
        const QTableView *grade = janela.Lista().Grade();
        const QHeaderView *titulos = grade->horizontalHeader();
        // The titles are measured in bold, so a column passes only if it also has room for the
        // heavier form of its title, plus 6 pixels beside the text.
        QFont negrito = titulos->font();
        negrito.setBold(true);
        const QFontMetrics medida(negrito);
        for (int coluna = 0; coluna < grade->model()->columnCount(); ++coluna) {
            const QString titulo = grade->model()->headerData(coluna, Qt::Horizontal).toString();
            SCOPED_TRACE(titulo.toStdString());
            EXPECT_GE(titulos->sectionSize(coluna), medida.horizontalAdvance(titulo) + 6);
        }
        // Section 1 is the name column, which must hold at least half of the visible width.
        EXPECT_GE(titulos->sectionSize(1), grade->viewport()->width() / 2);
        EXPECT_FALSE(grade->horizontalScrollBar()->isVisible());
        janela.reject();
    });
}

TEST_F(FoInicialTest, AbreADeclaracaoEscolhida)
{
    insere({{"1", "123456789", "JOSÉ DA SILVA", "2015"}, {"1", "123999999", "MARIA SOUZA", "2015"}});
    EXPECT_TRUE(executa([](TFoInicial &janela) {
        EXPECT_TRUE(janela.RbAbrir()->isChecked());
        EXPECT_TRUE(janela.RbAbrir()->hasFocus());
        EXPECT_TRUE(janela.Lista().Grade()->isEnabled());
        EXPECT_EQ(janela.Lista().LinhaAtual(), 0);
        janela.Lista().EdtCPFCNPJ()->setFocus();
        // Both numbers begin with 123, so the fourth digit decides: 1239 matches 123999999 and not
        // 123456789. The current row was 0, so opening MARIA SOUZA shows that the typing moved it.
        QTest::keyClicks(janela.Lista().EdtCPFCNPJ(), QStringLiteral("1239"));
        QTest::keyClick(janela.Lista().EdtCPFCNPJ(), Qt::Key_Return);
    }));
    EXPECT_EQ(m_declaracao.GetContribuinte().GetNi(), comDigitos(QStringLiteral("123999999")));
    EXPECT_EQ(m_declaracao.GetAnoCalendario(), QStringLiteral("2015"));
    EXPECT_EQ(m_declaracao.GetContribuinte().Nome().GetTexto(), QStringLiteral("MARIA SOUZA"));
    // A filled key is the sign that a declaration was loaded; the refused row below is checked for
    // an empty one.
    EXPECT_FALSE(m_declaracao.GetChave().isEmpty());
    EXPECT_FALSE(AguardeVisivel());
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(FoInicialTest, EnterSemDeclaracaoEncontradaNaoFazNada)
{
    insere({{"1", "123456789", "JOSÉ DA SILVA", "2015"}});
    EXPECT_FALSE(executa([this](TFoInicial &janela) {
        janela.Lista().EdtNome()->setFocus();
        QTest::keyClicks(janela.Lista().EdtNome(), QStringLiteral("Z"));
        // The message comes from the typing itself, before Enter is pressed.
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Não consta declaração para este nome/nome empresarial.")});
        EXPECT_FALSE(janela.Botoes().OkHabilitado());
        EXPECT_TRUE(janela.Botoes().OkInativo()->isVisible());
        // With OK off, Enter must leave the dialog open, while Escape still closes it.
        QTest::keyClick(janela.Lista().EdtNome(), Qt::Key_Return);
        EXPECT_TRUE(janela.isVisible());
        QTest::keyClick(janela.Lista().EdtNome(), Qt::Key_Escape);
        EXPECT_FALSE(janela.isVisible());
    }));
}

// A row whose number is refused shows the error and loads nothing, and the
// dialog says so.
TEST_F(FoInicialTest, NumeroRecusadoNaoContaComoAberta)
{
    insere({{"1", "111111111", "NUMERO RECUSADO", "2015"}});
    EXPECT_FALSE(
        executa([](TFoInicial &janela) { QTest::mouseClick(janela.Botoes().Ok(), Qt::LeftButton); }));
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(m_declaracao.GetChave().isEmpty());
    EXPECT_FALSE(AguardeVisivel());
}

TEST_F(FoInicialTest, NovaEImportacaoDesligamALista)
{
    insere({{"1", "123456789", "JOSÉ DA SILVA", "2015"}});
    executa([](TFoInicial &janela) {
        for (QRadioButton *opcao : {janela.RbNova(), janela.RbImporta()}) {
            // Going back to the open option first turns the list on again, so each pass sees the
            // option switch it off rather than finding it off already.
            clicaMarca(janela.RbAbrir());
            EXPECT_TRUE(janela.Lista().Grade()->isEnabled());
            clicaMarca(opcao);
            EXPECT_TRUE(opcao->isChecked());
            EXPECT_FALSE(janela.Lista().Grade()->isEnabled());
            EXPECT_FALSE(janela.Lista().EdtCPFCNPJ()->isEnabled());
            EXPECT_TRUE(janela.Botoes().OkHabilitado());
        }
        janela.reject();
    });
}

TEST_F(FoInicialTest, ImportacaoSegueParaAAberturaComSeuTitulo)
{
    insere({{"1", "123456789", "JOSÉ DA SILVA", "2015"}});
    for (const bool importou : {true, false}) {
        SCOPED_TRACE(importou);
        int importacoes = 0;
        QString titulo;
        // Queued before executa because the second dialog opens inside ExecutaInicial, after the
        // import has returned.
        TRoteiroJanela<TFoAbreDeclaracao>::DefineProximo([&titulo](TFoAbreDeclaracao &janela) {
            titulo = janela.windowTitle();
            QTest::mouseClick(janela.Botoes().Ok(), Qt::LeftButton);
        });
        const bool resultado = executa(
            [](TFoInicial &janela) {
                clicaMarca(janela.RbImporta());
                QTest::mouseClick(janela.Botoes().Ok(), Qt::LeftButton);
            },
            [&importacoes, importou, this](TColecaoZelm &recebido) {
                // Compares addresses: the import must receive this very catalogue, not a copy.
                EXPECT_EQ(&recebido, &catalogo());
                ++importacoes;
                return importou;
            });
        EXPECT_EQ(importacoes, 1);
        EXPECT_EQ(resultado, importou);
        // When the import returns false the second dialog is not shown, so its script does not run
        // and the title stays empty.
        EXPECT_EQ(titulo, importou ? QStringLiteral("Importação - Abrir Declaração") : QString());
        // In the pass without an import this script is still queued and refers to titulo, which
        // ends with the pass.
        TRoteiroJanela<TFoAbreDeclaracao>::Limpa();
        FechaAguarde();
    }
}

TEST_F(FoInicialTest, UmaSoJanelaDeCadaVez)
{
    // Starts as true so that only the nested call, made while the first dialog is open, can turn
    // it false.
    bool segunda = true;
    executa([this, &segunda](TFoInicial &janela) {
        segunda = ExecutaInicial(nullptr, m_declaracao, catalogo());
        janela.reject();
    });
    EXPECT_FALSE(segunda);
}
} // namespace
