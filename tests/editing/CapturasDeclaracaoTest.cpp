/*
 * Opens the main window on a declaration filled with sample data and saves pictures of its pages,
 * menu and tree. SetUp replaces some of the window's services; abre then stores a filling function
 * in m_inicial, and opening the initial dialog calls it through ExecutaInicial. The sample rows go
 * in partly through the domain objects and partly by SQL, with the grand totals set by hand to
 * match. Grava then copies the screen area of the window to a file. The tree test stands apart: it
 * builds a tree of its own and sizes it until it fits.
 */
#include "shell/PrincipalTeste.h"

#include "domain/declaracao/Resumo.h"
#include "domain/itens/ZelmItem.h"
#include "domain/valores/Ni.h"
#include "editing/InstalaEdicao.h"
#include "editing/TkroTree.h"
#include "store/ColecaoZelm.h"
#include "store/ColecaoZelmItem.h"
#include "store/ColecoesZelm.h"
#include "store/fb/Comando.h"
#include "store/fb/Transacao.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

// Pictures of an open declaration in the main window, for a look by eye:
// only when ZELM_CAPTURAS names the folder to write them to
// (scripts/capturas-declaracao runs this under a virtual display).
namespace {
// Runs one statement in a transaction of its own and confirms it before returning, so that the
// rows are in place for whatever reads the tables next. The values are bound by position, starting
// at 0.
void executa(const QString &sql, const QVariantList &parametros = {})
{
    Transacao transacao(*TColecao::ObtemBancoDeclaracao());
    Comando comando(transacao, sql);
    for (int i = 0; i < parametros.size(); ++i)
        comando.defineParametro(i, parametros.at(i));
    comando.executa();
    transacao.confirma();
}

// Three beneficiaries of the declarant, a fund and a judicial process,
// each source with its totals, judicial ones among them.
void preencheFontes(TZelm &declaracao)
{
    // Nine-digit bases; the two check digits are calculated below, so a new row needs no valid
    // number worked out by hand.
    const std::pair<const char *, const char *> beneficiarios[] = {{"123456789", "ANA MARIA DE SOUZA"},
                                                                   {"234567890", "BRUNO FERREIRA LIMA"},
                                                                   {"345678901", "CARLA DIAS"}};
    // The counter scales the amounts: the beneficiaries earn 4500, 9000 and 13500 a month, with
    // 310, 620 and 930 withheld. The third also gets another retention code, so that the sample
    // has two.
    int n = 0;
    for (const auto &[base, nome] : beneficiarios) {
        ++n;
        TZelmItem item(declaracao, declaracao);
        item.CodigoRetencao().SetCodigo(n == 3 ? QStringLiteral("0588") : QStringLiteral("0561"));
        item.Beneficiario().SetNi(QString::fromLatin1(base) +
                                  TNi::CalculaDigitosCpf(QString::fromLatin1(base)));
        item.Beneficiario().Nome().SetTexto(QString::fromLatin1(nome));
        for (int mes = 1; mes <= 12; ++mes) {
            item.Tributaveis().GetRendimento(mes).SetValor(Dinheiro::deInteiro(4500 * n));
            item.Tributaveis().GetImpostoRetido(mes).SetValor(Dinheiro::deInteiro(310 * n));
        }
        Itens(declaracao).SalvaItem(item);
    }
    // The fund and the process get the keys 2 and 3, which the summary rows inserted further down
    // refer to.
    executa(QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_TIPO, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES "
                           "(2, 0, 'J', '998887770001', 'FUNDO DE INVESTIMENTO RENDA FIXA')"));
    executa(QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_TIPO, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES "
                           "(3, 1, 'J', '00012345620154010001', '1ª VARA DO TRABALHO DE BRASÍLIA')"));
    // An UPDATE, since source 1 is the declarant and its summary row is expected to exist by now;
    // without that row the statement would change nothing.
    executa(QStringLiteral("UPDATE RESUMOS SET TOT_ANO_ATU = 1250.5, TOT_ANO_ANT = 320, TOT_REND_SUBJUD = "
                           "15000, TOT_IRRF_SUBJUD = 900, TOT_DEP_SUBJUD = 4000 WHERE E_FONTE_DK = 1"));
    // Six values are bound, in the order of the columns; OK is fixed at 1.
    const QString insere = QStringLiteral(
        "INSERT INTO RESUMOS (E_FONTE_DK, TOT_BENEF, TOT_REND, TOT_DED, TOT_IRRF, TOT_ANO_ATU, OK) "
        "VALUES (?, ?, ?, ?, ?, ?, 1)");
    executa(insere, {2, 12, 184320.75, 0, 27648.11, 0});
    executa(insere, {3, 4, 96000, 3200, 14400, 2100});
    // The whole declaration's totals, as the summary recalculation leaves
    // them for an administrator of funds.
    TResumo &total = declaracao.GetResumoTotal();
    // 3 beneficiaries of the declarant, 12 of the fund and 4 of the process. These totals are not
    // calculated from the rows, so a change to the sample data above must be carried over here.
    total.QtdBeneficiarios.SetValor(Dinheiro::deInteiro(19));
    // 280320.75 is 184320.75 + 96000 from the two inserted rows; 324000 is 4500 x (1 + 2 + 3) x 12
    // months from the items.
    total.TotRendimentos.SetValor(Dinheiro::deReais(280320.75 + 324000));
    total.TotDeducoes.SetValor(Dinheiro::deInteiro(3200));
    // Likewise 27648.11 + 14400, plus 310 x 6 x 12 = 22320.
    total.TotRetido.SetValor(Dinheiro::deReais(42048.11 + 22320));
    // 1250.5 of the declarant plus 2100 of the process; the fund has none.
    total.TotCompensacaoAnoAtual.SetValor(Dinheiro::deReais(3350.5));
    total.TotCompensacaoAnosAnteriores.SetValor(Dinheiro::deInteiro(320));
    total.TotRendSubJudice.SetValor(Dinheiro::deInteiro(15000));
    total.TotRetidoSubJudice.SetValor(Dinheiro::deInteiro(900));
    total.TotDepositoSubJudice.SetValor(Dinheiro::deInteiro(4000));
}

class CapturasDeclaracao : public TesteFoPrincipal
{
protected:
    void SetUp() override
    {
        m_pasta = qEnvironmentVariable("ZELM_CAPTURAS");
        if (m_pasta.isEmpty())
            GTEST_SKIP() << "ZELM_CAPTURAS not set";
        QDir().mkpath(m_pasta);
        // The real editing services are installed first and the replacements assigned after them,
        // so that the replacements are the ones in force.
        RestauraServicosPrincipal();
        InstalaEdicao();
        ServicosPrincipal().ExecutaNovidade = [] {};
        // Reports a result without recalculating anything, which leaves the totals written by
        // preencheFontes as they are.
        ServicosPrincipal().ExecutaCalculaResumo = [](TZelm &) { return 1; };
        // m_inicial is looked up when the dialog is asked for, not now, so abre can set it later.
        // Without one the answer is false.
        ServicosPrincipal().ExecutaInicial = [this](TZelm &declaracao, TColecaoZelm &catalogo) {
            return m_inicial ? m_inicial(declaracao, catalogo) : false;
        };
    }

    void abre(const QString &ni, const QString &nome, bool comFontes)
    {
        // The captures are copies because the function is kept in m_inicial after abre returns.
        m_inicial = [ni, nome, comFontes](TZelm &declaracao, TColecaoZelm &catalogo) {
            preencheDeclaracao(declaracao, ni, nome);
            declaracao.SetAdministradoraFundos(comFontes);
            declaracao.SetDepositariaJudicial(comFontes);
            declaracao.SetPlanoSaude(comFontes);
            declaracao.SetRemessa(comFontes);
            if (comFontes) {
                // The numbers shown formatted while their fields are not focused.
                declaracao.GetRespCnpj().SetNi(QStringLiteral("12345678909"));
                TResponsavel &responsavel = declaracao.GetResponsavel();
                responsavel.SetNi(QStringLiteral("98765432100"));
                responsavel.Nome().SetTexto(QStringLiteral("MARIA DE SOUZA"));
                responsavel.Fone().Ddd().SetTexto(QStringLiteral("61"));
                responsavel.Fone().Numero().SetTexto(QStringLiteral("33334444"));
                responsavel.Fax().Numero().SetTexto(QStringLiteral("987654321"));
            }
            // The declaration joins the catalogue after its own fields are set and before the
            // sources are written, as executa works on the declaration's database.
            catalogo.IncluiDeclaracao(declaracao);
            if (comFontes)
                preencheFontes(declaracao);
            return true;
        };
        principal().AbrirDialogoInicial();
        principal().setEnabled(true);
        principal().show();
        // A failed ASSERT leaves abre alone; the test that called it still goes on to its next
        // line.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal()));
    }

    // What the screen shows over the main window.
    void Grava(const char *nome)
    {
        // Keeps the event loop running for a moment, so that pending layout and painting are
        // finished before the picture.
        QTest::qWait(300);
        const QRect area = principal().frameGeometry();
        // Window 0 stands for the whole screen, cropped to the frame of the main window; this way
        // an open menu, a window of its own, is in the picture too.
        const QPixmap tela =
            principal().screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        const QString caminho = QDir(m_pasta).filePath(QLatin1String(nome));
        EXPECT_TRUE(tela.save(caminho)) << caminho.toStdString();
    }

    QString m_pasta;
};

TEST_F(CapturasDeclaracao, InformacoesDeUmCpf)
{
    abre(cpfValido(QStringLiteral("123456789")), QStringLiteral("JOSE DA SILVA SAURO"), false);
    Grava("declaracao-informacoes-cpf.png");
}

TEST_F(CapturasDeclaracao, InformacoesResumoEArvoreDeUmCnpj)
{
    abre(QStringLiteral("112223330001") + TNi::CalculaDigitosCnpj(QStringLiteral("112223330001")),
         QStringLiteral("EMPRESA DE DEMONSTRACAO LTDA"), true);
    Grava("declaracao-informacoes-cnpj.png");

    principal().Quadro().SelecionaPagina(TPaginaDeclaracao::TsResumo);
    Grava("declaracao-resumo-geral.png");

    // The widgets are found by object name, so renaming one in the form stops the test at the
    // ASSERT below.
    auto *abas = principal().findChild<QTabWidget *>(QStringLiteral("PgResumo"));
    ASSERT_NE(nullptr, abas);
    abas->setCurrentIndex(1);
    Grava("declaracao-resumo-discriminado.png");

    auto *detalhe = principal().findChild<QTableView *>(QStringLiteral("DbgResumos"));
    ASSERT_NE(nullptr, detalhe);
    // Scrolled fully to the right, to show the columns that did not fit in the previous picture.
    detalhe->horizontalScrollBar()->setValue(detalhe->horizontalScrollBar()->maximum());
    Grava("declaracao-resumo-discriminado-fim.png");
}

// The window as it first opens a declaration, the tree at its opening width;
// then the summary reached through the Declaração menu, with the mouse.
TEST_F(CapturasDeclaracao, ArvoreNaAberturaEResumoPeloMenu)
{
    abre(QStringLiteral("112223330001") + TNi::CalculaDigitosCnpj(QStringLiteral("112223330001")),
         QStringLiteral("EMPRESA DE DEMONSTRACAO LTDA"), true);
    Grava("declaracao-arvore-abertura.png");

    QMenuBar *barra = principal().menuBar();
    // Both clicks take their position from actionGeometry, which is relative to the bar or menu
    // that receives the click.
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(barra->actions().at(0)).center());
    QMenu *menu = barra->actions().at(0)->menu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction *resumo = principal().findChild<QAction *>(QStringLiteral("MiResumo"));
    ASSERT_NE(nullptr, resumo);
    // Highlights the entry for the picture; the click that triggers it comes after.
    menu->setActiveAction(resumo);
    Grava("declaracao-menu-resumo.png");
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(resumo).center());
    QApplication::processEvents();
    EXPECT_EQ(TPaginaDeclaracao::TsResumo, principal().Quadro().PaginaAtiva());
    Grava("declaracao-resumo-pelo-menu.png");
}

// The tree of the main window with every switch on and every node open, on
// its own as wide and tall as its nodes.
TEST_F(CapturasDeclaracao, ArvoreInteira)
{
    // Without a parent widget, the unique_ptr is the sole owner.
    std::unique_ptr<TTkroTree> arvore = TTkroTree::CriaPrincipal(nullptr);
    // The cast relies on the switches being numbered from 0 without gaps.
    for (size_t chave = 0; chave < QuantidadeChavesArvore; ++chave)
        arvore->DefineChave(static_cast<TChaveArvore>(chave), true);
    QTreeWidget &nos = arvore->Arvore();
    // Expanded before measuring: a node under a closed parent has an empty rectangle and would add
    // nothing to the height.
    nos.expandAll();
    arvore->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(arvore.get()));
    int altura = 0;
    for (QTreeWidgetItemIterator no(&nos); *no != nullptr; ++no)
        altura += nos.visualItemRect(*no).height();
    nos.resizeColumnToContents(0);
    // 8 pixels of slack for the frame, capped at 1366 x 768: nodes 900 pixels high ask for 908 and
    // get 768.
    arvore->resize(std::min(nos.columnWidth(0) + 8, 1366), std::min(altura + 8, 768));
    // Grown until no scroll bar is left, within the screen: wider once the
    // screen's height is reached, as long captions then take fewer lines.
    for (int passo = 0; passo < 80; ++passo) {
        // The scroll bars show or hide once the resize has been processed, so each pass waits
        // before looking at them.
        QTest::qWait(20);
        const bool alturaFalta = nos.verticalScrollBar()->isVisible() && arvore->height() < 768;
        // The width grows for a horizontal bar, or for a vertical one that more height can no
        // longer remove.
        const bool largura = (nos.horizontalScrollBar()->isVisible() ||
                              (nos.verticalScrollBar()->isVisible() && !alturaFalta)) &&
                             arvore->width() < 1366;
        if (!largura && !alturaFalta)
            break;
        // 10 pixels at a time in the direction that needs it; 80 passes add at most 800 either
        // way.
        arvore->resize(std::min(arvore->width() + (largura ? 10 : 0), 1366),
                       std::min(arvore->height() + (alturaFalta ? 10 : 0), 768));
    }
    QTest::qWait(300);
    const QRect area = arvore->frameGeometry();
    const QString caminho = QDir(m_pasta).filePath(QStringLiteral("declaracao-arvore.png"));
    EXPECT_TRUE(
        arvore->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(caminho));
    // The loop also ends at the size limits or after its last pass, so the absence of scroll bars
    // still has to be checked.
    EXPECT_FALSE(nos.verticalScrollBar()->isVisible());
    EXPECT_FALSE(nos.horizontalScrollBar()->isVisible());
}
} // namespace
