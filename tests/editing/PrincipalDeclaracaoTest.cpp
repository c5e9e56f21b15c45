#include "shell/PrincipalTeste.h"

#include "domain/valores/Ni.h"
#include "editing/InstalaEdicao.h"
#include "shell/impressao/DespachoImpressao.h"
#include "shell/principal/MenusPrincipal.h"
#include "store/Colecao.h"
#include "store/ColecaoZelm.h"
#include "store/Consulta.h"
#include "store/fb/Transacao.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <utility>

// The main window with the real declaration frame and tree, as the user
// meets it in a window of the program's first size.
namespace {
// The twelve base digits get their two check digits from the domain code, so the number stays
// valid without writing them by hand: 112223330001 is completed with 81.
const QString Cnpj = QStringLiteral("112223330001") + TNi::CalculaDigitosCnpj(QStringLiteral("112223330001"));
const QString Nome = QStringLiteral("EMPRESA DE DEMONSTRACAO LTDA");

// The report wizard previews the complete declaration; the report notes
// the responsible's phone it was handed.
class RelatorioTelefone : public IRelatoriosImpressao
{
public:
    uint8_t ExecutaAssistenteRelatorios(QStringList &, TZelm &, const QString &, QString &) override
    {
        return 10;
    }
    bool SemDados(TZelm &) override { return false; }
    void ImprimeTotaisPorCodigo(TZelm &, bool, bool) override {}
    void ImprimeListaBeneficiarios(TZelm &, bool) override {}
    void ImprimeRelatorioGerencial(bool) override {}
    void ImprimeDeclaracaoCompleta(TZelm &declaracao, bool) override
    {
        // The phone is read from the declaration at the moment of printing, so the recorded text
        // shows what the window had handed over by then and not what it may store later.
        const TFone &fone = declaracao.GetResponsavel().Fone();
        impressos << fone.Ddd().GetTexto() + QLatin1Char(' ') + fone.Numero().GetTexto();
    }
    void ImprimeRecibos(const QStringList &, bool, const QString &) override {}
    void ImprimeComprovantes(TZelm &, const QString &, bool) override {}
    void ImprimePendencias(bool) override {}
    void ImprimeTotalMensalPorCodigo(TZelm &, bool) override {}
    void ImprimeResumoDeclaracao(TZelm &, bool) override {}

    // One entry for each complete declaration printed, area code and number parted by a blank, as
    // in "61 33334444".
    QStringList impressos;
};

class PrincipalDeclaracaoTest : public TesteFoPrincipal
{
protected:
    void SetUp() override
    {
        RestauraServicosPrincipal();
        InstalaEdicao();
        // The services are replaced after the two calls above, so these versions are the ones left
        // in place when the window runs. They stand in for steps that would otherwise take part in
        // opening and closing.
        ServicosPrincipal().ExecutaNovidade = [] {};
        ServicosPrincipal().GravaCopiaAutomatica = [](QWidget *) {};
        ServicosPrincipal().ExecutaCalculaResumo = [](TZelm &) { return 1; };
        // m_inicial is looked up when the service is called, not when it is installed, so abre()
        // can set it after SetUp. While it is empty the answer is false, meaning that no
        // declaration was opened.
        ServicosPrincipal().ExecutaInicial = [this](TZelm &declaracao, TColecaoZelm &catalogo) {
            return m_inicial ? m_inicial(declaracao, catalogo) : false;
        };
    }

    // Must return void, because the ASSERT_ macros leave the function with a bare return. Set
    // m_especial before calling, since the declaration takes its value during the opening.
    void abre()
    {
        m_inicial = [this](TZelm &declaracao, TColecaoZelm &catalogo) {
            preencheDeclaracao(declaracao, Cnpj, Nome);
            declaracao.SetSituacaoEspecial(m_especial);
            // exchange gives back the old value while setting the flag. On the first opening it
            // yields false and the declaration is included in the catalogue; on the second it
            // yields true and the same declaration is opened instead of being included twice.
            if (std::exchange(m_criada, true))
                return catalogo.AbreDeclaracao(declaracao);
            catalogo.IncluiDeclaracao(declaracao);
            return true;
        };
        principal().AbrirDialogoInicial();
        ASSERT_TRUE(principal().DeclaracaoAberta());
        principal().setEnabled(true);
        principal().show();
        principal().activateWindow();
        // Key presses are sent to QApplication::focusWidget(), which is null until the window is
        // active, so the tests wait here before typing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&principal()));
    }

    bool m_criada = false;
    bool m_especial = false;

    QSplitter &divisor() { return *principal().findChild<QSplitter *>(QStringLiteral("splDivisor")); }
    int largura() { return principal().Arvore().Widget()->width(); }

    // The splitter's handle dragged with the mouse so that the tree would
    // be `alvo` pixels wide.
    void arrasta(int alvo)
    {
        QSplitterHandle *alca = divisor().handle(1);
        const QPoint meio = alca->rect().center();
        QTest::mousePress(alca, Qt::LeftButton, {}, meio);
        // The offset is what is still missing to the target: a tree 200 pixels wide and a target
        // of 120 give -80, a drag to the left. The release below measures the width again, because
        // the position is relative to the handle, and a handle that has already followed the mouse
        // has less distance left.
        QTest::mouseMove(alca, meio + QPoint(alvo - largura(), 0));
        QTest::mouseRelease(alca, Qt::LeftButton, {}, meio + QPoint(alvo - largura(), 0));
        QApplication::processEvents();
        QApplication::processEvents();
    }

    void fecha()
    {
        // Ctrl+F goes to the focused widget, as it would from a real keyboard, so the shortcut has
        // to work from inside a field. The window itself receives it when nothing has the focus.
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &principal(),
                        Qt::Key_F, Qt::ControlModifier);
        QApplication::processEvents();
    }
};

TEST_F(PrincipalDeclaracaoTest, FecharComDadosValidosNaoMostraMensagem)
{
    // The second round opens the declaration created in the first, because m_criada is already
    // set, so closing is tried on a new declaration and on a reopened one.
    for (const int32_t ficha : {101, 205}) {
        abre();
        principal().Quadro().MostraFicha(ficha);
        QApplication::processEvents();
        // Cleared after the sheet is shown, so that a message found below can come from the
        // closing alone.
        m_mensagens.textos.clear();

        fecha();

        EXPECT_FALSE(principal().DeclaracaoAberta()) << ficha;
        EXPECT_TRUE(m_mensagens.textos.isEmpty())
            << ficha << ": " << m_mensagens.textos.join('|').toStdString();
    }
}

TEST_F(PrincipalDeclaracaoTest, MenuDeclaracaoLevaAoResumo)
{
    abre();
    QAction *resumo = principal().Menus().Acao(QStringLiteral("MiResumo"));
    ASSERT_NE(nullptr, resumo);
    QMenu *declaracao = principal().menuBar()->actions().at(0)->menu();
    ASSERT_TRUE(declaracao->actions().contains(resumo));
    EXPECT_TRUE(resumo->isVisible());
    EXPECT_TRUE(resumo->isEnabled());

    resumo->trigger();
    EXPECT_EQ(TPaginaDeclaracao::TsResumo, principal().Quadro().PaginaAtiva());
}
TEST_F(PrincipalDeclaracaoTest, ImpressaoLevaOQueFoiDigitadoSemSairDoCampo)
{
    RelatorioTelefone relatorio;
    // The service returns a reference to the local report, which therefore has to outlive each
    // print made in this test.
    ServicosPrincipal().Relatorios = [&relatorio]() -> IRelatoriosImpressao & { return relatorio; };
    // The print entry chosen with the mouse in the menu bar's submenu, and
    // in the pop-up that Ctrl+M opens.
    for (const bool atalho : {false, true}) {
        SCOPED_TRACE(atalho ? "Ctrl+M" : "menu");
        abre();
        principal().Quadro().MostraFicha(101);
        QApplication::processEvents();
        auto *ddd = principal().findChild<QLineEdit *>(QStringLiteral("DeDDD"));
        auto *telefone = principal().findChild<QLineEdit *>(QStringLiteral("DeTelefone"));
        ASSERT_TRUE(ddd != nullptr && telefone != nullptr);
        QTest::mouseClick(ddd, Qt::LeftButton);
        ddd->selectAll();
        QTest::keyClicks(ddd, QStringLiteral("61"));
        QTest::keyClick(ddd, Qt::Key_Tab);
        ASSERT_TRUE(telefone->hasFocus());
        telefone->selectAll();
        // No Tab follows, so the number is still being edited when the print is ordered. Each
        // round types a different one: a value left over from the first round, 33334444, cannot
        // satisfy the second, which expects 33335555.
        QTest::keyClicks(telefone, atalho ? QStringLiteral("33335555") : QStringLiteral("33334444"));

        QMenu *menu = nullptr;
        if (atalho) {
            QTest::keyClick(telefone, Qt::Key_M, Qt::ControlModifier);
            menu = principal().Menus().PmImpressao();
        } else {
            menu = principal().Menus().Acao(QStringLiteral("MiImprimir"))->menu();
            // popup() returns at once, unlike exec(), which would hold the test inside the menu
            // before it could click the entry.
            menu->popup(principal().mapToGlobal(QPoint(40, 40)));
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QAction *completa = principal().Menus().Acao(QStringLiteral("actImpDecComp"));
        // actionGeometry() is given in the menu's own coordinates, the ones mouseClick() takes, so
        // the entry is hit wherever the menu was placed on the screen.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(completa).center());
        QApplication::processEvents();

        EXPECT_EQ(relatorio.impressos,
                  QStringList{atalho ? QStringLiteral("61 33335555") : QStringLiteral("61 33334444")});
        relatorio.impressos.clear();
        fecha();
    }
}

// Every caption of the tree is read whole in the program's first window, at
// the tree's opening width and when dragged narrower: none reaches past the
// tree's edge, and a long one takes the lines it needs.
TEST_F(PrincipalDeclaracaoTest, ArvoreMostraCadaRotuloInteiro)
{
    abre();
    auto *arvore = principal().findChild<QTreeWidget *>(QStringLiteral("tArvore"));
    ASSERT_NE(nullptr, arvore);
    // 0 stands for the opening width, with no drag; 120 is the width in pixels the tree is dragged
    // to before the second measuring.
    for (const int alvo : {0, 120}) {
        SCOPED_TRACE(alvo);
        if (alvo > 0)
            arrasta(alvo);
        const int largura = arvore->viewport()->width();
        int nos = 0;
        for (QTreeWidgetItemIterator it(arvore); *it != nullptr; ++it) {
            const QRect linha = arvore->visualItemRect(*it);
            QFont fonte = arvore->font();
            // Captions whose code is a multiple of 100 are measured in bold: 300 is, 305 is not.
            // Bold letters are wider and may wrap into one more line, so measuring them in the
            // plain font would ask for too little height.
            fonte.setBold((*it)->data(0, Qt::UserRole).toInt() % 100 == 0);
            // The caption is wrapped again in the room its row has: with a viewport of 240 and a
            // row beginning at 40, that is 240 - 40 - 8 = 192 pixels. The height of 0xFFFF just
            // leaves room for as many lines as needed; the height that comes back is the one the
            // row must reach.
            const QRect texto =
                QFontMetrics(fonte).boundingRect(QRect(0, 0, largura - linha.left() - 8, 0xFFFF),
                                                 Qt::AlignLeft | Qt::TextWordWrap, (*it)->text(0));
            EXPECT_LE(linha.right(), largura) << (*it)->text(0).toStdString();
            EXPECT_GE(linha.height(), texto.height()) << (*it)->text(0).toStdString();
            ++nos;
        }
        // Keeps the test from passing on an empty tree, where the loop would check nothing.
        EXPECT_GE(nos, 5);
    }
}
} // namespace

TEST_F(PrincipalDeclaracaoTest, FolhasSaoCriadasNaPrimeiraAberturaENaoNaPartida)
{
    const auto folha = [this](const char *nome) {
        return principal().findChild<QWidget *>(QString::fromLatin1(nome));
    };
    // These lookups have to come before abre(): the window already exists here, but findChild()
    // must not yet find the sheets in it.
    for (const char *nome : {"FrInformacoesZelm", "FrBeneficiariosZelm", "FrResumo", "FrComprovante"})
        EXPECT_EQ(nullptr, folha(nome)) << nome;

    abre();
    QWidget *informacoes = folha("FrInformacoesZelm");
    ASSERT_NE(nullptr, informacoes);
    EXPECT_TRUE(informacoes->isVisible());
    ASSERT_NE(nullptr, QApplication::focusWidget());
    EXPECT_EQ(QStringLiteral("DeNome"), QApplication::focusWidget()->objectName());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(TPaginaDeclaracao::TsBeneficiariosZelm, principal().Quadro().PaginaAtiva());
    ASSERT_NE(nullptr, folha("FrBeneficiariosZelm"));
    EXPECT_TRUE(folha("FrBeneficiariosZelm")->isVisible());

    // Closed and opened again, the same sheets serve.
    fecha();
    ASSERT_FALSE(principal().DeclaracaoAberta());
    abre();
    // The pointers are compared, not the names, so a sheet destroyed and built anew under the same
    // name would fail.
    EXPECT_EQ(informacoes, folha("FrInformacoesZelm"));
    EXPECT_TRUE(informacoes->isVisible());
}

// The event date of a special-situation declaration on its information
// sheet, typed as any date field: with or without the slashes, over its
// blank display, over a date already there (selected, or clicked at its
// start), a one-digit day moved into the calendar year. The date typed and
// left is the date stored, after the question for a month before December;
// a text that is no date of the year is refused with its one message, kept
// for mending and the focus stays.
TEST_F(PrincipalDeclaracaoTest, DataDoEventoDigitadaNaFolhaEGuardada)
{
    // Has to come before abre(), which copies the flag into the declaration as it opens.
    m_especial = true;
    abre();
    principal().Quadro().MostraFicha(101);
    QApplication::processEvents();
    auto *data = principal().findChild<QWidget *>(QStringLiteral("EdDataEvento"));
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->isVisible());
    // The field is held as a plain QWidget, so its text is read through the property system.
    // Trimming makes a display of blanks compare equal to an empty string.
    const auto texto = [data] { return data->property("text").toString().trimmed(); };
    // Ctrl+A is the main window's "Abrir": the text is selected as a user
    // does it with the keys.
    const auto selecionaTudo = [data] {
        QTest::keyClick(data, Qt::Key_End);
        QTest::keyClick(data, Qt::Key_Home, Qt::ShiftModifier);
    };
    // Reads the date from the database in a transaction of its own, apart from the window's
    // objects, so that the stored value and the one in memory are checked separately. An invalid
    // date and 30/12/1899 both count as no date and give an empty string.
    const auto gravada = [] {
        Transacao transacao(*TColecao::ObtemBancoDeclaracao());
        Consulta consulta;
        consulta.defineTransacao(&transacao);
        consulta.defineSql(QStringLiteral("SELECT DATA_EVENTO FROM ZELMS"));
        consulta.abre();
        const QDate dia = consulta.campo(0).data();
        return dia.isValid() && dia != QDate(1899, 12, 30) ? dia.toString(QStringLiteral("dd/MM/yyyy"))
                                                           : QString();
    };
    EXPECT_EQ(texto(), QString());
    const QString pergunta =
        QStringLiteral("Todos os valores posteriores ao mês novembro serão excluídos. Deseja continuar?");
    // The cases run in order on the same field, each starting from the date the one before left.
    // The two refused dates therefore expect 05/12/2015 in guardada, which is what the fourth case
    // stored.
    const struct
    {
        QString digitado;
        bool clique;
        QString mostrado;
        QString guardada;
        QString mensagem;
    } casos[] = {
        {QStringLiteral("30/11/2015"), false, QStringLiteral("30/11/2015"), QStringLiteral("30/11/2015"),
         pergunta},
        {QStringLiteral("05/12/2015"), true, QStringLiteral("05/12/2015"), QStringLiteral("05/12/2015"),
         QString()},
        {QStringLiteral("10122015"), false, QStringLiteral("10/12/2015"), QStringLiteral("10/12/2015"),
         QString()},
        {QStringLiteral("5/12/2014"), false, QStringLiteral("05/12/2015"), QStringLiteral("05/12/2015"),
         QString()},
        {QStringLiteral("31/02/2015"), false, QStringLiteral("31/02/2015"), QStringLiteral("05/12/2015"),
         TErro::FormataMensagem(125, QString())},
        {QStringLiteral("15/06/2016"), false, QStringLiteral("15/06/2016"), QStringLiteral("05/12/2015"),
         TErro::FormataMensagem(132, QString())},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.digitado.toStdString());
        m_mensagens.textos.clear();
        // The answer is queued before typing, because the question comes up while the field is
        // being left. It is set anew for each case, so an answer not used cannot add up with the
        // next.
        m_mensagens.respostas = {RespostaMensagem::Sim};
        if (caso.clique) {
            // Clicks four pixels from the left edge, at the start of the text, without selecting
            // it: the 05/12/2015 typed there has to replace the 30/11/2015 already shown.
            QTest::mouseClick(data, Qt::LeftButton, {}, QPoint(4, data->height() / 2));
        } else {
            data->setFocus(Qt::TabFocusReason);
            selecionaTudo();
        }
        QTest::keyClicks(data, caso.digitado);
        QTest::keyClick(data, Qt::Key_Tab);
        QTest::qWait(20);
        EXPECT_EQ(texto(), caso.mostrado);
        EXPECT_EQ(gravada(), caso.guardada);
        EXPECT_EQ(principal().DeclaracaoAtual().GetDataEvento(), caso.guardada);
        EXPECT_EQ(m_mensagens.textos, caso.mensagem.isEmpty() ? QStringList() : QStringList{caso.mensagem});
        // The focus stays exactly when the text shown was not stored: 31/02/2015 is shown while
        // 05/12/2015 is kept, so the field holds the focus. For an accepted date both are equal
        // and the Tab moves on.
        EXPECT_EQ(data->hasFocus(), caso.guardada != caso.mostrado);
    }
    // The field still shows the refused 15/06/2016 and has the focus. A good date is typed over it
    // and the declaration is closed without a Tab, so the closing itself has to take the text and
    // raise no message.
    selecionaTudo();
    QTest::keyClicks(data, QStringLiteral("05/12/2015"));
    m_mensagens.textos.clear();
    fecha();
    EXPECT_FALSE(principal().DeclaracaoAberta());
    EXPECT_TRUE(m_mensagens.textos.isEmpty()) << m_mensagens.textos.join('|').toStdString();
}
