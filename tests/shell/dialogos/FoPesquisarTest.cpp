/*
 * Drives the beneficiary search window and its search frame through real key and mouse events,
 * then checks the grid, the messages and the navigation calls they produce. Each script is
 * registered first and runs while ExecutaPesquisar has the window open, so what it learns comes
 * back in captured variables. Navigation requests land in m_chamadas as text, in the order they
 * were made. Closed windows are deleted late, so tests that follow an object's end flush the
 * deferred deletions themselves. One test uses the frame without its window, and a last one saves
 * a picture when a folder is given.
 */
#include "shell/dialogos/FoPesquisar.h"

#include "shell/JanelaLegivel.h"
#include "shell/controles/ZelmButton.h"
#include "shell/dialogos/FrPesquisarZelm.h"
#include "shell/mensagens/ExibidorMensagensJanela.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "shell/principal/Porteiro.h"
#include "store/PesquisaBeneficiarios.h"
#include "store/PesquisaBeneficiariosTeste.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Keeps a visible main window as the search window's parent and records every navigation request
// the search makes. Scripts run inside executa, so a fatal ASSERT in one leaves that script, not
// the test body.
class FoPesquisarTest : public TesteComBeneficiarios
{
protected:
    FoPesquisarTest()
    {
        // A known place and size, since the position test works out the search window's corner
        // from this frame.
        m_principal.setGeometry(100, 100, 1000, 800);
        m_principal.show();
    }
    // Drops a script that never ran, then flushes the pending deletions. Both happen in the
    // destructor body because m_principal, the parent of the search windows, is destroyed as a
    // member right after it.
    ~FoPesquisarTest() override
    {
        TRoteiroJanela<TFoPesquisar>::Limpa();
        descarta();
    }

    // Registers the script before opening the window, because the script has to be waiting when
    // the window appears. It has run by the time this returns, so callers may capture locals by
    // reference and check them afterwards.
    void executa(int tipo, const std::function<void(TFoPesquisar &)> &roteiro)
    {
        TRoteiroJanela<TFoPesquisar>::DefineProximo(roteiro);
        ExecutaPesquisar(
            m_declaracao, tipo,
            [this](const QString &id, const QString &valor, uint8_t codigo) {
                // One line per call, with the code written as a decimal number: id 1, a formatted
                // CPF and code 0 read as "1 <cpf> 0". The expected lists in the tests rely on this
                // form.
                m_chamadas << QStringLiteral("%1 %2 %3").arg(id, valor).arg(codigo);
            },
            &m_principal);
    }

    // Windows released on closing go now.
    static void descarta() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Key by key, accented letters too.
    static void digita(QWidget *campo, const QString &texto)
    {
        for (const QChar letra : texto) {
            // The event carries the letter as text and no key code. A line edit inserts the
            // event's text, so "é" arrives as typed without needing a key of its own.
            QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letra));
            QCoreApplication::sendEvent(campo, &tecla);
        }
    }

    // Searches by name as a user would: picks the criterion, types, presses Return. The criterion
    // counts from 1 and the combo from 0, so criterion 4 selects entry 3.
    static void pesquisaNome(TFrPesquisarZelm &quadro, int criterio, const QString &nome)
    {
        quadro.CbCriteriosNome()->setCurrentIndex(criterio - 1);
        // Typing adds to what the field holds, so a name left by an earlier search in the same
        // window has to go first.
        quadro.DbcbNome()->setEditText(QString());
        digita(quadro.DbcbNome()->lineEdit(), nome);
        QTest::keyClick(quadro.DbcbNome()->lineEdit(), Qt::Key_Return);
    }

    // Reads a cell's display text from the model, hidden columns included. Callers check the row
    // count first, so that a failed search shows up as a wrong count and not as an odd cell text.
    static QString celula(const TFrPesquisarZelm &quadro, int linha, int coluna)
    {
        const QAbstractItemModel *modelo = quadro.Grade()->model();
        return modelo->data(modelo->index(linha, coluna)).toString();
    }

    QWidget m_principal;
    // Grows over the whole test; a test that checks several gestures clears it between them.
    QStringList m_chamadas;
};

// The type picks the title, the heading of column 3 and whether column 4 shows. Type 7 stands for
// a value with no case of its own: it takes the general title of type 3, but the plain source
// heading and no origin column.
TEST_F(FoPesquisarTest, TituloEColunasPeloTipo)
{
    struct Caso
    {
        int tipo;
        QString titulo;
        QString fonte;
        bool origem;
    };
    const QList<Caso> casos{
        {0, QStringLiteral("Pesquisar beneficiários de fundo ou clube de investimento"),
         QStringLiteral("Fonte pagadora"), false},
        {1,
         QStringLiteral("Pesquisar beneficiários de justiça de trabalho/federal/estadual/Distrito Federal"),
         QStringLiteral("Processo"), false},
        {2, QStringLiteral("Pesquisar beneficiários de declarante"), QStringLiteral("Fonte pagadora"), false},
        {3, QStringLiteral("Pesquisar beneficiários"), QStringLiteral("Fonte pagadora/Processo"), true},
        {7, QStringLiteral("Pesquisar beneficiários"), QStringLiteral("Fonte pagadora"), false},
    };
    for (const Caso &caso : casos) {
        // Expectations inside a script that never ran would pass unnoticed; the flag, checked
        // after executa, turns that into a failure.
        bool visto = false;
        executa(caso.tipo, [&](TFoPesquisar &janela) {
            visto = true;
            EXPECT_EQ(janela.windowTitle(), caso.titulo);
            const QTableView *grade = janela.FrPesquisarZelm().Grade();
            EXPECT_EQ(grade->model()->headerData(3, Qt::Horizontal).toString(), caso.fonte);
            EXPECT_EQ(!grade->isColumnHidden(4), caso.origem);
            EXPECT_EQ(janela.objectName(), NomesJanelas::FoPesquisar);
            EXPECT_TRUE(janela.isModal());
            EXPECT_TRUE(janela.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            EXPECT_EQ(janela.size(), QSize(748, 467));
            // At the bottom of the main window, centred across it.
            const QRect principal = m_principal.frameGeometry();
            const QRect propria = janela.frameGeometry();
            // With no window decorations the numbers are left = 100 + (1000 - 748) / 2 = 226 and
            // top = 100 + 800 - 467 - 12 = 421. Frame geometry is used on both sides, so
            // decorations shift the two consistently.
            EXPECT_EQ(propria.left(), principal.left() + (principal.width() - propria.width()) / 2);
            EXPECT_EQ(propria.top(), principal.top() + principal.height() - propria.height() - 12);
        });
        EXPECT_TRUE(visto) << caso.tipo;
        // Deletes this round's window before the next type opens its own, so each case starts
        // without a leftover.
        descarta();
    }
}

// Closing takes effect at once for the user and for Instancia, while the object itself lives on
// until deferred deletions are delivered. A second search must then get a fresh, started window of
// its own type.
TEST_F(FoPesquisarTest, FecharEPesquisarDeNovoCriaOutraJanela)
{
    // A QPointer turns null when its object is destroyed, which makes the deletion visible without
    // touching the dead window.
    QPointer<TFoPesquisar> primeira;
    executa(3, [&](TFoPesquisar &janela) {
        primeira = &janela;
        EXPECT_TRUE(janela.FrPesquisarZelm().Iniciado());
        // As the gatekeeper does before another window opens.
        EXPECT_TRUE(Porteiro::PedeFechamento(NomesJanelas::FoPesquisar));
        EXPECT_FALSE(janela.isVisible());
        EXPECT_FALSE(janela.FrPesquisarZelm().Iniciado());
        // The window gives up its place as the current instance on closing, before it is deleted;
        // janela is still a valid object here.
        EXPECT_EQ(TFoPesquisar::Instancia(), nullptr);
    });
    // Delivers the deletion that closing only queued; the pointer is expected to be null after
    // this and not earlier.
    descarta();
    EXPECT_TRUE(primeira.isNull());

    bool iniciada = false;
    executa(0, [&](TFoPesquisar &janela) {
        iniciada = janela.FrPesquisarZelm().Iniciado();
        EXPECT_EQ(janela.windowTitle(), TituloPesquisa(0));
        EXPECT_EQ(TFoPesquisar::Instancia(), &janela);
    });
    EXPECT_TRUE(iniciada);
    EXPECT_EQ(TFoPesquisar::Instancia(), nullptr) << "closed by the script";
}

// Typed characters with a meaning in SQL must be taken literally. As a wildcard, the percent sign
// in "100%" would also bring 1000 LTDA, and the apostrophe in "josé d'á" would end a quoted text.
TEST_F(FoPesquisarTest, TextoDigitadoComAspasEPorcentoAchaAsLinhasCertas)
{
    executa(3, [&](TFoPesquisar &janela) {
        TFrPesquisarZelm &quadro = janela.FrPesquisarZelm();
        pesquisaNome(quadro, 4, QStringLiteral("100%"));
        ASSERT_EQ(quadro.Grade()->model()->rowCount(), 1) << "1000 LTDA must not match";
        EXPECT_EQ(celula(quadro, 0, 2), QStringLiteral("100% LTDA"));

        pesquisaNome(quadro, 2, QStringLiteral("josé d'á"));
        ASSERT_EQ(quadro.Grade()->model()->rowCount(), 2);
        // The two finds share the name, so the code in column 0 and the origin in column 4 tell
        // the rows apart.
        EXPECT_EQ(celula(quadro, 0, 0), QStringLiteral("0561")) << "listed by code";
        EXPECT_EQ(celula(quadro, 0, 4), QStringLiteral("DEC"));
        EXPECT_EQ(celula(quadro, 1, 4), QStringLiteral("RRA DEC"));
        // The active and inactive locate buttons take turns: finds show the first, an empty grid
        // the second. isVisibleTo asks about the button's state relative to the window, whether or
        // not the window is on screen.
        EXPECT_TRUE(quadro.TbLocalizar()->isVisibleTo(&janela));
        EXPECT_FALSE(quadro.TbLocalizarInativo()->isVisibleTo(&janela));

        QTest::mouseClick(quadro.TbLimpar(), Qt::LeftButton);
        EXPECT_EQ(quadro.Grade()->model()->rowCount(), 0);
        EXPECT_TRUE(quadro.DbcbNome()->currentText().isEmpty());
        EXPECT_TRUE(quadro.TbLocalizarInativo()->isVisibleTo(&janela));
    });
    // Neither the successful searches nor clearing the form may raise a message.
    EXPECT_TRUE(mensagens().isEmpty());
}

// Two ways to end with an empty grid, told apart by their message: a search that finds nothing,
// and a number that is refused.
TEST_F(FoPesquisarTest, SemAchadosOuNumeroInvalidoAvisa)
{
    executa(3, [&](TFoPesquisar &janela) {
        TFrPesquisarZelm &quadro = janela.FrPesquisarZelm();
        pesquisaNome(quadro, 2, QStringLiteral("zzz"));
        ASSERT_EQ(mensagens().size(), 1);
        EXPECT_TRUE(mensagens().at(0).startsWith(
            QStringLiteral("Nenhum registro encontrado para o critério de pesquisa informado")));
        EXPECT_TRUE(quadro.TbLocalizarInativo()->isVisibleTo(&janela));

        // Empties the name so that the next run depends on the number alone.
        quadro.DbcbNome()->setEditText(QString());
        // The check digits are wrong on purpose: the nine digits 111444777 call for 35, not 00.
        // The message must therefore differ from the one for a search without finds.
        QTest::keyClicks(quadro.DbcbCPFCNPJ()->lineEdit(), QStringLiteral("11144477700"));
        QTest::mouseClick(quadro.TbExecutar(), Qt::LeftButton);
        ASSERT_EQ(mensagens().size(), 2);
        EXPECT_FALSE(mensagens().at(1).startsWith(QStringLiteral("Nenhum registro")));
        EXPECT_EQ(quadro.Grade()->model()->rowCount(), 0);

        // Ctrl+K with nothing listed goes nowhere.
        QTest::keyClick(quadro.Grade(), Qt::Key_K, Qt::ControlModifier);
    });
    EXPECT_TRUE(m_chamadas.isEmpty());
}

// The program's own message display, noting which windows were minimised
// while the message showed.
class MensagemSobreJanelas : public IExibidorMensagens
{
public:
    // Takes over as message display for as long as it lives, and the destructor uninstalls it. It
    // keeps plain pointers, so the windows must outlive it. Copying is disabled because the
    // installed pointer names this one object.
    explicit MensagemSobreJanelas(QList<const QWidget *> janelas) : m_janelas(std::move(janelas))
    {
        InstalaExibidorMensagens(this);
    }
    ~MensagemSobreJanelas() override { InstalaExibidorMensagens(nullptr); }
    MensagemSobreJanelas(const MensagemSobreJanelas &) = delete;
    MensagemSobreJanelas &operator=(const MensagemSobreJanelas &) = delete;

    // Looks at the windows at the moment a message would be on screen, since a window minimised
    // and restored around it would look normal afterwards. Answers Ok at once, so no test waits
    // for a click.
    int32_t Mostra(const QString &, const QString &, int32_t) override
    {
        // as_const keeps the loop from detaching the list, which a range-for over a non-const Qt
        // container may do.
        for (const QWidget *janela : std::as_const(m_janelas))
            m_minimizadas += janela->isMinimized() ? 1 : 0;
        ++m_mostradas;
        return RespostaMensagem::Ok;
    }
    bool PendenciasAberta() override { return m_programa.PendenciasAberta(); }
    void MinimizaPesquisa() override { m_programa.MinimizaPesquisa(); }

    int m_mostradas = 0;
    // Adds up over windows and messages: one message over two minimised windows counts 2.
    int m_minimizadas = 0;

private:
    TExibidorMensagensJanela m_programa;
    QList<const QWidget *> m_janelas;
};

// A search with no result says so over the search window; neither it nor
// the main window leaves the screen.
TEST_F(FoPesquisarTest, SemAchadosAMensagemNaoMinimizaJanelas)
{
    executa(3, [this](TFoPesquisar &janela) {
        // Lives inside the script, so it is uninstalled before the script ends and while both
        // windows still exist.
        MensagemSobreJanelas exibidor({&janela, &m_principal});
        pesquisaNome(janela.FrPesquisarZelm(), 2, QStringLiteral("zzz"));
        // Shows that the message did pass through this display; without it, zero minimised windows
        // would prove nothing.
        EXPECT_EQ(exibidor.m_mostradas, 1);
        EXPECT_EQ(exibidor.m_minimizadas, 0);
        EXPECT_FALSE(janela.isMinimized());
        EXPECT_FALSE(m_principal.isMinimized());
    });
}

// Choosing a find makes two calls in a fixed order: first the beneficiary under its parent with
// code 0, then the row's own entry with the code of its kind. Return, double click and Ctrl+K are
// each tried on a different row.
TEST_F(FoPesquisarTest, EscolherUmAchadoPosicionaAPrincipal)
{
    const QString cpf = TNi::FormataNi(comDigitos(QStringLiteral("111444777")));
    const QString cpfMaria = TNi::FormataNi(comDigitos(QStringLiteral("222555888")));
    executa(3, [&](TFoPesquisar &janela) {
        TFrPesquisarZelm &quadro = janela.FrPesquisarZelm();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        // Counts over all the gestures that follow, so the single count checked later also shows
        // that Return and the plain click do not emit the signal.
        QSignalSpy duploClique(&quadro, &TFrPesquisarZelm::OnGridDblClick);
        pesquisaNome(quadro, 2, QStringLiteral("josé"));
        QTableView *grade = quadro.Grade();
        grade->setCurrentIndex(grade->model()->index(0, 1));
        QTest::keyClick(grade, Qt::Key_Return);
        EXPECT_EQ(m_chamadas,
                  (QStringList{QStringLiteral("1 %1 0").arg(cpf),
                               QStringLiteral("1 %1 22").arg(chaveItem(QStringLiteral("111444777")))}));

        m_chamadas.clear();
        // Row 1 is the RRA entry of the same person: the first call matches the one for row 0,
        // while the second carries the RRA key, -1 and code 57.
        const QRect celula = grade->visualRect(grade->model()->index(1, 1));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
        EXPECT_EQ(m_chamadas,
                  (QStringList{QStringLiteral("1 %1 0").arg(cpf),
                               QStringLiteral("%1 -1 57").arg(chaveRra(QStringLiteral("111444777")))}));
        EXPECT_EQ(duploClique.count(), 1);

        m_chamadas.clear();
        pesquisaNome(quadro, 2, QStringLiteral("maria_"));
        grade->setCurrentIndex(grade->model()->index(1, 1));
        QTest::keyClick(grade, Qt::Key_K, Qt::ControlModifier);
        // This find belongs to a process, so both calls start with the process key where the first
        // find had 1.
        EXPECT_EQ(
            m_chamadas,
            (QStringList{
                QStringLiteral("%1 %2 0").arg(m_processo).arg(cpfMaria),
                QStringLiteral("%1 %2 30").arg(m_processo).arg(chaveItem(QStringLiteral("222555888")))}));
    });
}

// The results read whole: every code, number and title, and the paying
// source a number formatted as the beneficiary's, the declarant's own too.
TEST_F(FoPesquisarTest, ResultadosInteirosComAFonteFormatada)
{
    bool visto = false;
    executa(3, [&](TFoPesquisar &janela) {
        visto = true;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        TFrPesquisarZelm &quadro = janela.FrPesquisarZelm();
        pesquisaNome(quadro, 4, QStringLiteral("a"));
        QTableView *grade = quadro.Grade();
        // Several rows are needed for the width check to mean something, and the ASSERT ends the
        // script if the search brought too few.
        ASSERT_GT(grade->model()->rowCount(), 3);
        // Lets pending layout and resize events run before the column widths are measured.
        QApplication::processEvents();
        // The declarant's number in the same formatted form the grid should show; a bare run of
        // digits in column 3 would not match it.
        const QString declarante = TNi::FormataNi(m_declaracao.GetContribuinte().GetNi());
        bool achouDeclarante = false;
        for (int linha = 0; linha < grade->model()->rowCount(); ++linha)
            achouDeclarante = achouDeclarante || celula(quadro, linha, 3) == declarante;
        EXPECT_TRUE(achouDeclarante);
        JanelaLegivel::esperaColunasInteiras(*grade);
        EXPECT_FALSE(grade->horizontalScrollBar()->isVisible());
    });
    EXPECT_TRUE(visto);
}

} // namespace

namespace {

// The report wizard's choice of one beneficiary: CPF/CNPJ and name only,
// one row per beneficiary with a statement, nothing to go to.
TEST_F(FoPesquisarTest, ModoSelecaoListaBeneficiariosComComprovante)
{
    // Uses the frame on its own, with an empty navigation callback. The selection mode is set
    // before Inicia, and the choice is read through CpfCnpjSelecionado and the double click
    // signal.
    TFrPesquisarZelm quadro;
    quadro.SetSelBeneficiario(true);
    quadro.Inicia(m_declaracao, {}, nullptr);
    quadro.resize(800, 400);
    quadro.show();
    QSignalSpy duploClique(&quadro, &TFrPesquisarZelm::OnGridDblClick);
    EXPECT_FALSE(quadro.DblcCodRet()->isVisibleTo(&quadro));

    pesquisaNome(quadro, 3, QStringLiteral("maria silva"));
    ASSERT_EQ(quadro.Grade()->model()->rowCount(), 2)
        << "one row each, the process item and RRA row together";
    EXPECT_EQ(celula(quadro, 0, 2), QStringLiteral("MARIA_SILVA"));
    EXPECT_EQ(celula(quadro, 1, 2), QStringLiteral("MARIAXSILVA"));
    EXPECT_TRUE(quadro.Grade()->isColumnHidden(0));
    EXPECT_TRUE(quadro.Grade()->isColumnHidden(3));
    // No row has been clicked yet, so the first find must already count as selected once the
    // search ends.
    EXPECT_EQ(quadro.CpfCnpjSelecionado(), TNi::FormataNi(comDigitos(QStringLiteral("222555888"))));

    quadro.DbcbNome()->setEditText(QString());
    // A criterion with no name and no number typed is enough to search: it lists the companies
    // alone.
    quadro.CbCriteriosCPFCNPJ()->setCurrentIndex(TCriteriosPesquisa::SomentePJ);
    QTest::mouseClick(quadro.TbExecutar(), Qt::LeftButton);
    ASSERT_EQ(quadro.Grade()->model()->rowCount(), 2);
    EXPECT_EQ(celula(quadro, 0, 2), QStringLiteral("100% LTDA"));
    QTableView *grade = quadro.Grade();
    const QRect linha = grade->visualRect(grade->model()->index(1, 1));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, linha.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, linha.center());
    EXPECT_EQ(duploClique.count(), 1);
    // Twelve digits plus two check digits make the 14 of a CNPJ, as nine plus two make the 11 of a
    // CPF. The value must follow the click to row 1.
    EXPECT_EQ(quadro.CpfCnpjSelecionado(), TNi::FormataNi(comDigitos(QStringLiteral("334445550001"))));
    EXPECT_TRUE(m_chamadas.isEmpty());
    EXPECT_TRUE(mensagens().isEmpty());
}

} // namespace

namespace {

// A picture of the results for a look by eye: only when ZELM_CAPTURAS names
// the folder to write it to (scripts/capturas runs this under a virtual
// display).
class CapturasPesquisa : public FoPesquisarTest
{
protected:
    // An unset and an empty variable both give an empty text and skip the test. Skipping in SetUp
    // keeps the body from running, so no window opens and nothing is written.
    void SetUp() override
    {
        m_pasta = qEnvironmentVariable("ZELM_CAPTURAS");
        if (m_pasta.isEmpty())
            GTEST_SKIP() << "ZELM_CAPTURAS not set";
        QDir().mkpath(m_pasta);
    }

    QString m_pasta;
};

TEST_F(CapturasPesquisa, Resultados)
{
    bool visto = false;
    executa(3, [&](TFoPesquisar &janela) {
        visto = true;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        pesquisaNome(janela.FrPesquisarZelm(), 4, QStringLiteral("a"));
        // Gives the window time to settle and paint its results before the picture is taken.
        QTest::qWait(300);
        const QRect area = janela.frameGeometry();
        // The window with its frame must fit a 1366 by 768 screen.
        EXPECT_LE(area.width(), 1366);
        EXPECT_LE(area.height(), 768);
        // The window's own rendering: a grab of the screen may catch it half
        // exposed.
        EXPECT_TRUE(janela.grab().save(QDir(m_pasta).filePath(QStringLiteral("pesquisa-resultados.png"))));
    });
    EXPECT_TRUE(visto);
}

} // namespace
