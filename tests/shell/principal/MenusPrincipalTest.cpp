/*
 * The tests build the menus on a bare QMainWindow and check captions, shortcuts, help contexts,
 * enabling and dispatch without the real main window. Actions are found by object name, while the
 * menus of the bar are found by position. The state of the program arrives as a TEstadoMenus
 * handed to atualizaMenus, whereas the analyser and automatic copy options are tied to
 * TConfiguracao.
 */
#include "shell/principal/MenusPrincipal.h"

#include "domain/ambiente/Configuracao.h"
#include "support/PastaPrograma.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class MenusPrincipalTest : public TesteComPasta
{
protected:
    QAction *acao(const char *nome) const { return m_menus->Acao(QString::fromLatin1(nome)); }

    // Called by each test rather than from a set-up method, so that a test can store settings
    // before the menus are built. The window must exist first, because the menus are built on it.
    void monta()
    {
        m_janela = std::make_unique<QMainWindow>();
        m_menus = new TMenusPrincipal(*m_janela);
    }

    // The entries of a menu as "caption" lines; separators as "-", hidden
    // entries left out.
    static QStringList entradas(const QMenu *menu)
    {
        QStringList linhas;
        for (const QAction *item : menu->actions()) {
            if (item->isVisible())
                linhas << (item->isSeparator() ? QStringLiteral("-") : item->text());
        }
        return linhas;
    }

    // Hidden entries count too: position 1 is the hidden analyser menu, so the tools menu is at 2.
    QMenu *menu(int posicao) const { return m_janela->menuBar()->actions().at(posicao)->menu(); }

    std::unique_ptr<QMainWindow> m_janela;
    TMenusPrincipal *m_menus = nullptr;
};

TEST_F(MenusPrincipalTest, EntradasOrdemELegendas)
{
    monta();
    EXPECT_EQ(m_janela->menuBar()->objectName(), QStringLiteral("ActionMainMenuBar1"));
    // Hidden menus are marked instead of left out, so the list also fixes the positions that
    // menu() relies on.
    QStringList barra;
    for (const QAction *item : m_janela->menuBar()->actions())
        barra << item->text() + (item->isVisible() ? QString() : QStringLiteral(" (oculto)"));
    EXPECT_EQ(barra, (QStringList{"&Declaração", "A&nalisador (oculto)", "&Ferramentas",
                                  "Consul&tas na internet", "&Ajuda"}));
    EXPECT_EQ(entradas(menu(0)),
              (QStringList{"&Nova...", "&Abrir...", "&Fechar", "&Excluir...", "-", "I&mportar dados...", "-",
                           "&Imprimir", "&Configurar impressora...", "-", "&Verificar pendências...",
                           "Atualizar o resumo da &declaração", "&Gravar declaração para entrega à QVT...",
                           "-", "&Transmitir via internet...", "-", "&Sair do programa"}));
    EXPECT_EQ(
        entradas(menu(2)),
        (QStringList{"&Pesquisar beneficiário", "&Calculadora", "&Sincronizar o comprovante de rendimentos",
                     "-", "Verificação de consistência do &banco de dados", "-", "Cóp&ia de segurança", "-",
                     "Cópia de segurança &automática", "-", "A&lteração de indicação de matriz do CNPJ"}));
    EXPECT_EQ(entradas(menu(3)),
              (QStringList{"Consultar declarações &recepcionadas pela QVT...", "&Legislação",
                           "&Manual do imposto sobre a renda retido na fonte", "KRO &de anos anteriores",
                           "S&uporte Zelm", "L&eiaute do arquivo da declaração", "&Tramivox",
                           "&Certificação digital"}));
    EXPECT_EQ(entradas(menu(4)), (QStringList{"&Conteúdo", "-", "L&eiaute do arquivo da declaração",
                                              "&Novidades", "-", "&Sobre a Zelm"}));
    EXPECT_EQ(
        entradas(acao("MiImprimir")->menu()),
        (QStringList{"Declaração completa", "Recibo de entrega", "&Comprovante de rendimento",
                     "Lista de beneficiários", "Totais por código", "Resumo da declaração", "Gerencial"}));
    // The pop-up offers the same entries as the print submenu, but the income statement caption
    // has trailing spaces and no mnemonic, so the two lists cannot share one expected value.
    EXPECT_EQ(
        entradas(m_menus->PmImpressao()),
        (QStringList{"Declaração completa", "Recibo de entrega", "Comprovante de rendimento   ",
                     "Lista de beneficiários", "Totais por código", "Resumo da declaração", "Gerencial"}));
    // The synchronising option starts out checked.
    EXPECT_TRUE(acao("MiSincronizar")->isChecked());
}

TEST_F(MenusPrincipalTest, AtalhosEContextosDeAjuda)
{
    monta();
    struct Caso
    {
        const char *nome;
        const char *atalho;
        int contexto;
    };
    // An empty shortcut text gives an empty QKeySequence, so those rows check that the action has
    // no shortcut.
    const Caso casos[] = {
        {"MiNova", "Ctrl+N", 11005},
        {"MiAbrir", "Ctrl+A", 11010},
        {"MiFecharDeclaracao", "Ctrl+F", 11086},
        {"MiExcluir", "", 11020},
        {"MiImportar", "Ctrl+I", 11030},
        {"MiImprimir", "Ctrl+M", 12600},
        {"MiVerificarPendencias", "Ctrl+E", 11050},
        {"MiGravarQvh", "Ctrl+G", 11060},
        {"MiTransmitirviaInternet", "Ctrl+T", 11040},
        {"MiPesquisar", "Ctrl+S", 11070},
        {"MiCalculadora", "Ctrl+L", 11080},
        {"MiSincronizar", "", 16500},
        {"ActAltera", "", 50080},
        {"MiRestaurarCopia", "", 11091},
        {"LeiautedoArquivo1", "", 18000},
        {"MiConteudo", "", 10000},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Stops the test at an unknown name before the pointer is used; the trace tells which name
        // it was.
        ASSERT_NE(acao(caso.nome), nullptr);
        EXPECT_EQ(acao(caso.nome)->shortcut(), QKeySequence(QString::fromLatin1(caso.atalho)));
        EXPECT_EQ(TMenusPrincipal::ContextoAjuda(acao(caso.nome)), caso.contexto);
    }
}

TEST_F(MenusPrincipalTest, HabilitacaoPorEstado)
{
    monta();
    const QStringList dependemDoCatalogo = {"MiReparaBancodeDados", "MiAbrir",       "MiExcluir", "ActAltera",
                                            "MiGravarQvh",          "MiGravarCopia", "MiImprimir"};
    const QStringList dependemDaDeclaracao = {"MiFecharDeclaracao", "MiResumo", "MiVerificarPendencias",
                                              "MiPesquisar"};
    // Returns the enabled names in the order given. Comparing the result with the input list thus
    // means that all are enabled, and an empty result means that none is.
    const auto habilitadas = [this](const QStringList &nomes) {
        QStringList ligadas;
        for (const QString &nome : nomes) {
            if (m_menus->Acao(nome)->isEnabled())
                ligadas << nome;
        }
        return ligadas;
    };

    // The same state object is carried through the steps, each changing only a few fields, so the
    // order of the steps matters. As default-built it enables nothing that needs a catalogue or a
    // declaration, but creating a declaration and restoring a copy remain possible.
    TEstadoMenus estado;
    m_menus->atualizaMenus(estado);
    EXPECT_TRUE(habilitadas(dependemDoCatalogo).isEmpty());
    EXPECT_TRUE(habilitadas(dependemDaDeclaracao).isEmpty());
    EXPECT_TRUE(acao("MiRestaurarCopia")->isEnabled());
    EXPECT_TRUE(acao("MiNova")->isEnabled());

    // A filled catalogue alone enables the first group; the second still waits for an open
    // declaration.
    estado.catalogoVazio = false;
    m_menus->atualizaMenus(estado);
    EXPECT_EQ(habilitadas(dependemDoCatalogo), dependemDoCatalogo);
    EXPECT_TRUE(habilitadas(dependemDaDeclaracao).isEmpty());

    estado.declaracaoAberta = true;
    // For a declarant without a CNPJ the ActAltera entry disappears, although the catalogue is
    // filled; it returns below once the flag is true again.
    estado.declaranteCnpj = false;
    m_menus->atualizaMenus(estado);
    EXPECT_EQ(habilitadas(dependemDaDeclaracao), dependemDaDeclaracao);
    EXPECT_FALSE(acao("ActAltera")->isVisible());
    EXPECT_TRUE(acao("actImpCompRendTodos")->isEnabled());

    // An earlier year loses the income statements.
    estado.declaranteCnpj = true;
    estado.anoAnterior = true;
    m_menus->atualizaMenus(estado);
    EXPECT_TRUE(acao("ActAltera")->isVisible());
    EXPECT_FALSE(acao("MiSincronizar")->isVisible());
    EXPECT_FALSE(acao("MiSincronizar")->isEnabled());
    EXPECT_FALSE(acao("miCompRend")->isVisible());
    EXPECT_FALSE(acao("actImpCompRendUmBenef")->isEnabled());

    // Switches off entries of every kind, including the calculator, which needs neither a
    // catalogue nor a declaration.
    m_menus->HabilitaMenus(false);
    for (const char *nome :
         {"MiPesquisar", "MiResumo", "MiSincronizar", "MiGravarCopia", "MiCopiaAuto", "MiCalculadora"})
        EXPECT_FALSE(acao(nome)->isEnabled()) << nome;

    // The state still says that the catalogue is filled and a declaration open, yet with the
    // database unavailable even MiNova and MiAbrir must be off.
    estado.bancoIndisponivel = true;
    m_menus->atualizaMenus(estado);
    for (const char *nome : {"MiNova", "MiAbrir", "MiImportar", "MiReparaBancodeDados", "MiCopiaAuto"})
        EXPECT_FALSE(acao(nome)->isEnabled()) << nome;
}

TEST_F(MenusPrincipalTest, AnalisadorSegueAConfiguracao)
{
    // Has to be stored before monta(), as the visibility is checked right after the menus are
    // built.
    TConfiguracao().GravaExibeAnalisador(true);
    monta();
    EXPECT_TRUE(m_janela->menuBar()->actions().at(1)->isVisible());
    EXPECT_TRUE(acao("actAnalisarGravar")->isVisible());
    // One toggle must hide both the menu and the actAnalisarGravar entry and also store the new
    // setting.
    acao("actHabilitarAnalisador")->toggle();
    EXPECT_FALSE(m_janela->menuBar()->actions().at(1)->isVisible());
    EXPECT_FALSE(acao("actAnalisarGravar")->isVisible());
    EXPECT_FALSE(TConfiguracao().ExibeAnalisador());

    // Flips whatever value was there, so the check sees a real change without assuming the
    // default.
    acao("MiCopiaAuto")->setChecked(!acao("MiCopiaAuto")->isChecked());
    EXPECT_EQ(TConfiguracao().CopiaAutomatica(), acao("MiCopiaAuto")->isChecked());
}

TEST_F(MenusPrincipalTest, EntradasDeImpressaoChamamODespachoComOTipo)
{
    monta();
    QList<int> tipos;
    // The callback takes no argument. Each entry must set the static TipoImpressao before calling
    // it, which is why the value is read inside the callback. Triggered in the order listed, the
    // entries give 1 to 10, with actImpGerencial 9 and actImpResumoDeclaracao 10.
    m_menus->DefineImpressao([&tipos] { tipos << TMenusPrincipal::TipoImpressao; });
    for (const char *nome : {"actImpDecComp", "actImpRecibo", "actImpCompRendTodos", "actImpCompRendUmBenef",
                             "actImpListaBenef", "actImpTotCodAnalitico", "actImpTotCodSintetico",
                             "actImpTotMensCod", "actImpGerencial", "actImpResumoDeclaracao"})
        acao(nome)->trigger();
    EXPECT_EQ(tipos, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    bool chamou = false;
    m_menus->DefineComando(QStringLiteral("MiNova"), [&chamou] { chamou = true; });
    m_janela->show();
    // Qt delivers shortcuts only to an active window, so without this wait the key press below
    // could go unanswered.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_janela.get()));
    // Goes through the Ctrl+N shortcut rather than trigger(), which tests the shortcut and the
    // command bound by name together.
    QTest::keyClick(m_janela.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(chamou);
}
} // namespace
