/*
 * Drives the main window with real mouse and key events and checks each result twice: in the
 * widgets shown and in the database file, read by SQL. The fixture replaces the start-up services,
 * so the first start creates a declaration and every later one opens it again. A test stores a
 * beneficiary through the domain objects, restarts the program, walks the tree and the sheet, then
 * compares the stored row as one string. A timer shared by the whole fixture answers modal
 * messages and records their text, and so the tests can assert that none appeared.
 */
#include "domain/declaracao/AnexoFC.h"
#include "domain/itens/ZelmItem.h"
#include "domain/valores/Dinheiro.h"
#include "domain/valores/Ni.h"
#include "editing/InstalaEdicao.h"
#include "editing/TkroTree.h"
#include "editing/beneficiarios/FrBeneficiarios.h"
#include "shell/controles/ZelmGridMesesDeducoes.h"
#include "shell/mensagens/ExibidorMensagensJanela.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/principal/FoPrincipal.h"
#include "shell/principal/FoPrincipalServicos.h"
#include "store/Colecao.h"
#include "store/ColecaoAnexo.h"
#include "store/ColecaoZelm.h"
#include "store/ColecaoZelmItem.h"
#include "store/ColecoesZelm.h"
#include "support/BancoTeste.h"
#include "support/ConteudoBanco.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

// The serious-illness data of a beneficiary in the whole program's main
// window: the sheet that holds them is reached after the program starts
// again, and what is typed on it lands in the cell shown. Messages show in
// the real message window, closed with a click.
namespace {
// Takes the number without its check digits and appends the ones computed for it, so the constants
// below stay consistent with the rule the program applies.
QString comDigitos(const char *base)
{
    return QString::fromLatin1(base) + TNi::CalculaDigitosNi(QString::fromLatin1(base));
}

const QString Cnpj = comDigitos("112223330001");
const QString Ana = comDigitos("123456789");

// Owns the program under test and everything that must outlive one run of it: the start-up
// services capture this fixture, and the flags and the message list survive a restart.
class MolestiaPrincipalTest : public TesteComBanco
{
protected:
    void SetUp() override
    {
        // Keeps the paths from QStandardPaths in Qt's test locations, away from the settings of
        // the user running the tests.
        QStandardPaths::setTestModeEnabled(true);
        InstalaColecoesZelm();
        TFormMessageZelm::LimpaRespostas();
        RestauraServicosPrincipal();
        InstalaEdicao();
        // The replacements go in after the services are restored and before the first start,
        // because opening the initial dialog is what leads to ExecutaInicial.
        TServicosPrincipal &servicos = ServicosPrincipal();
        servicos.ExecutaNovidade = [] {};
        servicos.ExecutaCalculaResumo = [](TZelm &) { return 1; };
        servicos.GravaCopiaAutomatica = [](QWidget *) {};
        servicos.ExecutaInicial = [this](TZelm &declaracao, TColecaoZelm &catalogo) {
            declaracao.GetContribuinte().SetNi(Cnpj);
            declaracao.GetContribuinte().Nome().SetTexto(QStringLiteral("EMPRESA TESTE LTDA"));
            declaracao.SetAnoCalendario(QStringLiteral("2015"));
            declaracao.SetCodigoNaturezaTolerante(0);
            declaracao.GetNiEstabelecimento().SetNi(Cnpj);
            declaracao.GetResponsavel().SetNi(comDigitos("987654321"));
            declaracao.GetResponsavel().Nome().SetTexto(QStringLiteral("MARIA RESPONSAVEL"));
            declaracao.SetDepositariaJudicial(true);
            // exchange returns the old value: false on the first start, which falls through and
            // includes a new declaration, and true on every later one, which opens the stored
            // declaration by the key data just filled in.
            if (std::exchange(m_criada, true))
                return catalogo.AbreDeclaracao(declaracao);
            catalogo.IncluiDeclaracao(declaracao);
            return true;
        };
        TExibidorMensagensJanela::Instala();
        ASSERT_NO_FATAL_FAILURE(inicia());
        // A modal message blocks its caller in a nested event loop, where timers still fire. That
        // is how a click can reach the window while the test itself waits inside close() or a
        // mouse event.
        QObject::connect(&m_vigia, &QTimer::timeout, [this] {
            QWidget *janela = QApplication::activeModalWidget();
            if (janela == nullptr || janela->objectName() != QStringLiteral("FormMessageZelm") ||
                !janela->isVisible() || janela == m_ultima)
                return;
            // Remembers the window already answered, so the next tick, 20 ms later, does not click
            // or record it twice while it is still closing.
            m_ultima = janela;
            m_mensagens << janela->findChild<QLabel *>(QStringLiteral("Label1"))->text();
            auto *ok = janela->findChild<QAbstractButton *>(QStringLiteral("SpeedButton3"));
            auto *resposta = janela->findChild<QAbstractButton *>(
                m_respondeSim ? QStringLiteral("SpeedButton1") : QStringLiteral("SpeedButton2"));
            // A plain notice shows the single OK button; a question hides it, and then
            // m_respondeSim picks between the two answer buttons.
            QTest::mouseClick(ok->isVisible() ? ok : resposta, Qt::LeftButton);
        });
        m_vigia.start(20);
    }

    void TearDown() override
    {
        // The window goes first, while the services, the message display and the database
        // connections it may still use are in place. The services are restored after it because
        // ExecutaInicial holds a pointer to this fixture.
        m_principal.reset();
        m_vigia.stop();
        InstalaExibidorMensagens(nullptr);
        RestauraServicosPrincipal();
        TColecao::LiberaConexoes();
        InstalaFabricaColecoes({});
    }

    // A failed ASSERT only leaves this helper, not the test, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void inicia()
    {
        m_principal = std::make_unique<TZelm2016>();
        m_principal->AbrirDialogoInicial();
        ASSERT_TRUE(m_principal->DeclaracaoAberta());
        m_principal->setEnabled(true);
        m_principal->show();
        // Keys are later sent to QApplication::focusWidget(), which is null unless a window of the
        // program is active; hence the wait below.
        m_principal->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_principal.get()));
        m_arquivo = QDir(m_programa.dados()).filePath(m_principal->DeclaracaoAtual().GetArquivo());
    }

    // The program closed as the user closes it, the exit confirmed in its
    // message window, and started again.
    void reinicia()
    {
        // The yes answer holds for the closing question alone; any other question met by a test
        // gets the no answer.
        m_respondeSim = true;
        ASSERT_TRUE(m_principal->close());
        m_respondeSim = false;
        // Destroying the window invalidates each reference taken from it, including the
        // declaration and the frames, so tests fetch them again after a restart.
        m_principal.reset();
        ASSERT_NO_FATAL_FAILURE(inicia());
        // Drops the exit question and whatever came up while starting, so a later isEmpty() speaks
        // only of what the test did after reopening.
        m_mensagens.clear();
    }

    // The cast is not checked at run time: it holds only while the tree placed in the main window
    // is a TTkroTree.
    QTreeWidget &arvore() { return static_cast<TTkroTree &>(m_principal->Arvore()).Arvore(); }

    // Finds a node by the sheet number kept in the user role of column 0, searching all levels.
    // Null means that the sheet is not in the tree, which one test relies on as an expected
    // result.
    QTreeWidgetItem *no(int ficha)
    {
        for (QTreeWidgetItemIterator item(&arvore()); *item != nullptr; ++item)
            if ((*item)->data(0, Qt::UserRole).toInt() == ficha)
                return *item;
        return nullptr;
    }

    void clicaNaArvore(int ficha)
    {
        QTreeWidgetItem *item = no(ficha);
        ASSERT_NE(nullptr, item) << "sem o nó " << ficha;
        // visualItemRect is in viewport coordinates, so an item scrolled out of sight would put
        // the click outside the viewport. The events are processed before the rectangle is read,
        // to let the scrolling settle.
        arvore().scrollToItem(item);
        QApplication::processEvents();
        QTest::mouseClick(arvore().viewport(), Qt::LeftButton, {}, arvore().visualItemRect(item).center());
        QApplication::processEvents();
    }

    // The name must be that of a frame existing in the current window, since the result is
    // dereferenced at once. Call it again after reinicia().
    TFrBeneficiarios &folha(const char *nome)
    {
        return *m_principal->findChild<TFrBeneficiarios *>(QString::fromLatin1(nome));
    }

    // Matches both object name and type; a wrong name or a wrong T gives null.
    template <typename T = QWidget> static T *em(TFrBeneficiarios &folha, const char *nome)
    {
        return folha.findChild<T *>(QString::fromLatin1(nome));
    }

    static void clica(QWidget *alvo)
    {
        QTest::mouseClick(alvo, Qt::LeftButton);
        QApplication::processEvents();
    }

    // The displayed column of the illness exempt income.
    static int colunaIsento(TZelmGridRendimentosDeducoes &grade)
    {
        // Column 0 is skipped, and the carriage returns that break the header into lines become
        // spaces before the comparison. With no match the result is -1, which the callers rule out
        // before using the column.
        for (int c = 1; c < grade.ColCount(); ++c)
            if (grade.ObtemTextoCelula(c, 0).replace(u'\r', u' ').startsWith(QStringLiteral("Rend Isento")))
                return c;
        return -1;
    }

    // A click on January of that column, the keys typed there and Tab.
    static void digitaEmJaneiro(TZelmGridRendimentosDeducoes &grade, int coluna, const QString &texto)
    {
        // Row 1 is January, below the header row. The model takes row then column, the reverse of
        // ObtemTextoCelula, which takes column then row.
        QTest::mouseClick(grade.viewport(), Qt::LeftButton, {},
                          grade.visualRect(grade.model()->index(1, coluna)).center());
        // The focus is asked for again at each step, because the click or the typing may have
        // moved it to a cell editor.
        QTest::keyClicks(QApplication::focusWidget(), texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }

    // Ana's item of the source as stored: the flag, the report date, the
    // taxable and the illness exempt income of January.
    QString gravado(const QString &fonte)
    {
        // Reads the file itself, not the objects in memory. The source key is the only filter, so
        // the source must hold exactly one item.
        const QList<QVariantList> linhas =
            LinhasArquivo(m_arquivo,
                          QStringLiteral("SELECT IN_MOLESTIA, DATA_LAUDO, VL_RENDIME_JAN, VL_MOLESTIA_JAN "
                                         "FROM ZELM_ITENS WHERE E_FONTE_DK = ?"),
                          {fonte.toInt()});
        // Returns the row count as text, such as "0 itens", so that a failed comparison shows the
        // reason.
        if (linhas.size() != 1)
            return QStringLiteral("%1 itens").arg(linhas.size());
        const QVariantList &linha = linhas.at(0);
        // 30/12/1899 stands for an empty date and is written as nothing. A ticked item without a
        // date and with 50000 exempt therefore reads "S  0 50000", with two spaces in a row.
        const QDate laudo = linha.at(1).toDate();
        return QStringLiteral("%1 %2 %3 %4")
            .arg(linha.at(0).toString().trimmed(),
                 laudo == QDate(1899, 12, 30) ? QString() : laudo.toString(QStringLiteral("dd/MM/yyyy")))
            .arg(linha.at(2).toDouble())
            .arg(linha.at(3).toDouble());
    }

    bool m_criada = false;
    bool m_respondeSim = false;
    std::unique_ptr<TZelm2016> m_principal;
    QString m_arquivo;
    QTimer m_vigia;
    // A QPointer turns null when the window is destroyed, so a later window allocated at the same
    // address is not taken for one already answered.
    QPointer<QWidget> m_ultima;
    QStringList m_mensagens;
};

// A beneficiary stored with the serious-illness box ticked, a report date
// and an exempt amount: after the program starts again the illness sheet
// is in the tree as soon as the item is shown, nothing stored by showing
// it, and its amount is read and changed there.
TEST_F(MolestiaPrincipalTest, FichaDeMolestiaGravadaAlcancadaAoReabrir)
{
    // The number is that of the taxable sheet; the illness sheet of the same group is five further
    // on, so 201 leads to 206 and 401 to 406.
    const struct
    {
        const char *nome;
        const char *folha;
        int tributaveis;
        const char *codigo;
    } casos[] = {{"declarante", "FrBeneficiariosZelm", 201, "0561"},
                 {"processo", "FrBeneficiariosAdv", 401, "5936"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QString fonte;
        {
            // The inner block ends the life of the item and the process before the restart
            // destroys the declaration they refer to; only the source key is carried out.
            TZelm &declaracao = m_principal->DeclaracaoAtual();
            // Declared outside the if because the item below keeps working with the process
            // through origem.
            std::unique_ptr<TAnexoFC> processo;
            TZelmAnexo *origem = &declaracao;
            if (caso.tributaveis == 401) {
                processo = std::make_unique<TAnexoFC>(declaracao, TAnexoFC::TipoProcesso);
                processo->Declarante().SetTipo(tniProcesso);
                processo->Declarante().SetNi(QStringLiteral("00012345620154010001"));
                processo->SetTipoProcesso(1);
                declaracao.GetAnexos().SalvaProcesso(*processo);
                origem = processo.get();
            }
            TZelmItem item(declaracao, *origem);
            item.SetTipoFonte(origem == &declaracao ? QStringLiteral("0") : QStringLiteral("1"));
            item.CodigoRetencao().SetCodigo(QString::fromLatin1(caso.codigo));
            item.Beneficiario().SetNi(Ana);
            item.Beneficiario().Nome().SetTexto(QStringLiteral("ANA DE SOUZA"));
            item.InMolestia().SetTexto(QStringLiteral("S"));
            item.DataLaudo().SetTexto(QStringLiteral("10/01/2015"));
            // Only the exempt amount of January is set, so the stored row has 0 as taxable and
            // 2500 as exempt.
            item.Tributaveis().GetMolestia(1).SetValor(Dinheiro::deInteiro(2500));
            Itens(*origem).SalvaItem(item);
            // Both cases share one database and the same beneficiary; this key is what tells their
            // rows apart.
            fonte = origem->GetChaveFonte();
        }
        ASSERT_EQ("S 10/01/2015 0 2500", gravado(fonte).toStdString());
        ASSERT_NO_FATAL_FAILURE(reinicia());

        TFrBeneficiarios &beneficiarios = folha(caso.folha);
        ASSERT_NO_FATAL_FAILURE(clicaNaArvore(caso.tributaveis));
        // On the process sheet a process has to be chosen before its beneficiaries can be walked.
        if (caso.tributaveis == 401)
            clica(em(beneficiarios, "btnPrimProc"));
        clica(em(beneficiarios, "BbFirst"));
        ASSERT_TRUE(em<QCheckBox>(beneficiarios, "chkMolestia")->isChecked());
        // Showing the item ticks the box by program; that must not count as an edit or change the
        // row.
        EXPECT_FALSE(beneficiarios.ItemAtual()->Alterado());
        EXPECT_EQ("S 10/01/2015 0 2500", gravado(fonte).toStdString());

        // The click helper fails if the node is missing, so this line also proves that the illness
        // sheet is in the tree.
        ASSERT_NO_FATAL_FAILURE(clicaNaArvore(caso.tributaveis + 5));
        EXPECT_TRUE(em<QLabel>(beneficiarios, "pnlDesc")->text().endsWith(QStringLiteral("moléstia grave")));
        EXPECT_EQ(QStringLiteral("10/01/2015"), em<QLineEdit>(beneficiarios, "edtDataMolestia")->text());
        auto *grade = em<TZelmGridRendimentosDeducoes>(beneficiarios, "DgrRendimentosDeducoes");
        const int isento = colunaIsento(*grade);
        ASSERT_GT(isento, 0);
        EXPECT_EQ(QStringLiteral("2.500,00"), grade->ObtemTextoCelula(isento, 1));
        digitaEmJaneiro(*grade, isento, QStringLiteral("3000"));
        // Moving to a field outside the grid ends the edit there before the file is read.
        clica(em(beneficiarios, "DeCpfCnpjBenef"));

        EXPECT_EQ("S 10/01/2015 0 3000", gravado(fonte).toStdString());
        EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'|').toStdString();
    }
}

// The box ticked with the mouse on the taxable sheet: the sheet shown is the
// illness one its header names, and 50000 typed in January of the exempt
// column is stored there, the taxable January left as it was.
TEST_F(MolestiaPrincipalTest, IsentoDigitadoAposMarcarACaixaFicaNaCelulaMostrada)
{
    {
        TZelm &declaracao = m_principal->DeclaracaoAtual();
        TZelmItem item(declaracao, declaracao);
        item.SetTipoFonte(QStringLiteral("0"));
        item.CodigoRetencao().SetCodigo(QStringLiteral("0561"));
        item.Beneficiario().SetNi(Ana);
        item.Beneficiario().Nome().SetTexto(QStringLiteral("ANA DE SOUZA"));
        // The only amount is in March, so both January columns start at zero and a value landing
        // in the wrong one would show.
        item.Tributaveis().GetRendimento(3).SetValor(Dinheiro::deInteiro(1000));
        Itens(declaracao).SalvaItem(item);
    }
    const QString fonte = m_principal->DeclaracaoAtual().GetChaveFonte();
    ASSERT_NO_FATAL_FAILURE(reinicia());
    TFrBeneficiarios &beneficiarios = folha("FrBeneficiariosZelm");
    ASSERT_NO_FATAL_FAILURE(clicaNaArvore(201));
    clica(em(beneficiarios, "BbFirst"));
    auto *caixa = em<QCheckBox>(beneficiarios, "chkMolestia");
    ASSERT_TRUE(caixa->isVisible());
    // Without the illness flag the tree has no such node; ticking the box below must create it.
    EXPECT_EQ(nullptr, no(206));

    // Clicks near the left edge, on the box itself: the centre of a wide check box can fall beyond
    // its label, where a click does nothing.
    QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(5, caixa->height() / 2));
    QApplication::processEvents();

    ASSERT_TRUE(beneficiarios.ItemAtual()->InMolestia().Sim());
    EXPECT_TRUE(em<QLabel>(beneficiarios, "pnlDesc")->text().endsWith(QStringLiteral("moléstia grave")));
    EXPECT_EQ(206, m_principal->Arvore().NoSelecionado());
    auto *grade = em<TZelmGridRendimentosDeducoes>(beneficiarios, "DgrRendimentosDeducoes");
    const int isento = colunaIsento(*grade);
    ASSERT_GT(isento, 0);
    digitaEmJaneiro(*grade, isento, QStringLiteral("50000"));
    EXPECT_EQ(QStringLiteral("50.000,00"), grade->ObtemTextoCelula(isento, 1));
    clica(em(beneficiarios, "DeCpfCnpjBenef"));

    // The two spaces are the report date never filled in. Had the typing gone to the taxable
    // column, the row would read "S  50000 0".
    EXPECT_EQ("S  0 50000", gravado(fonte).toStdString());
    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'|').toStdString();
}
} // namespace
