/*
 * Fills the program's lists with very long names and checks that no text is lost to the user. The
 * fixture stores a company's and a person's declaration and writes a delivery file, all with HOME
 * in a temporary folder. A table then tells, for each window, how to build it, how to bring it to
 * the page with the list and which lists to check. For each window and screen size the test goes
 * through these steps in that order and hands the lists to esperaTextosInteiros, which compares
 * the width each cell needs with the width of its column and asks shortened cells for their tip.
 */
#include "transmission/AssistGeracao.h"
#include "transmission/AssistTransmissao.h"

#include "domain/ambiente/Configuracao.h"
#include "editing/FoPendencias.h"
#include "editing/VerificacaoTeste.h"
#include "editing/gravadas/FrPesquisaDeclaracoes.h"
#include "shell/JanelaLegivel.h"
#include "shell/assistentes/FoAssistAlteracao.h"
#include "shell/dialogos/FoAbreDeclaracao.h"
#include "shell/dialogos/FoExcluiDeclaracao.h"
#include "shell/dialogos/FoRepararBanco.h"
#include "shell/dialogos/ListaDeclaracoes.h"
#include "shell/mensagens/ExibidorMensagensJanela.h"
#include "shell/mensagens/FormMessageZelm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <functional>

namespace {

// The longest names the fields take: a person's of 60 characters and a
// company's of 150, of wide letters.
const QString NomePessoa = QStringLiteral("WALDEMAR MAXIMILIANO WANDERLEY MOURA DE ALBUQUERQUE MENDONCA");
const QString NomeEmpresa =
    QStringLiteral("MW COMERCIO WANDERLEY MAXIMILIANO DE MAQUINAS E EQUIPAMENTOS PESADOS DO "
                   "NORDESTE MOURA WALDEMAR MENDONCA E ALBUQUERQUE SERVICOS MARITIMOS E AEREOS S A");

// Where the user sees a list, and what its cells read whole: the
// pending-items list draws its text after a two-character style code.
struct TLista
{
    const QAbstractItemView *vista;
    // Gives the text that the tip of a shortened cell must match exactly.
    std::function<QString(const QModelIndex &)> inteiro;
};

// For the lists that draw their data as it is, with no code in front.
QString textoCelula(const QModelIndex &celula)
{
    return celula.data().toString();
}

// The tip the user gets resting the mouse on the cell.
QString dicaDe(const QAbstractItemView &vista, const QModelIndex &celula)
{
    QToolTip::hideText();
    const QPoint ponto = vista.visualRect(celula).center();
    // Item views handle tool tips on the viewport, so the point is in its coordinates, with the
    // same point on the screen beside it. Sending the event by hand avoids waiting for the mouse
    // to rest.
    QHelpEvent evento(QEvent::ToolTip, ponto, vista.viewport()->mapToGlobal(ponto));
    QApplication::sendEvent(vista.viewport(), &evento);
    // sendEvent returns when the view has handled the event, so the text can be read at once. It
    // is empty if the cell offered no tip.
    const QString dica = QToolTip::text();
    QToolTip::hideText();
    return dica;
}

// Each title and text of the list is whole, or shortened with its whole
// text as the cell's tip; nothing scrolls sideways, and no width is left
// blank while a text is shortened.
void esperaTextosInteiros(const TLista &lista)
{
    // The widths are read by column, which calls for a table: any other view gives null and ends
    // the check.
    const auto *grade = qobject_cast<const QTableView *>(lista.vista);
    ASSERT_NE(grade, nullptr);
    SCOPED_TRACE(grade->objectName().toStdString());
    // A maximum of 0 means that the columns together do not pass the visible width.
    EXPECT_EQ(grade->horizontalScrollBar()->maximum(), 0);
    const QAbstractItemModel *modelo = grade->model();
    const QHeaderView *titulos = grade->horizontalHeader();
    bool encurtada = false;
    for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
        if (grade->isColumnHidden(coluna))
            continue;
        const QString titulo = modelo->headerData(coluna, Qt::Horizontal).toString();
        SCOPED_TRACE(titulo.toStdString());
        // Titles get no help from a tip here: a visible one must fit its column.
        if (titulos->isVisibleTo(grade))
            EXPECT_LE(titulos->sectionSizeHint(coluna), grade->columnWidth(coluna));
        for (int linha = 0; linha < modelo->rowCount(); ++linha) {
            const QModelIndex celula = modelo->index(linha, coluna);
            // The delegate measures with the font and style of this option, so they are taken from
            // the table to match what it draws.
            QStyleOptionViewItem opcao;
            opcao.initFrom(grade);
            opcao.font = grade->font();
            opcao.rect = grade->visualRect(celula);
            const int precisa = grade->itemDelegateForIndex(celula)->sizeHint(opcao, celula).width();
            // The delegate asks for the width of the unshortened text. In a column of 200 pixels a
            // text that needs 200 is whole and passes; one that needs 260 is drawn shortened, and
            // its tip must give the full text.
            if (precisa <= grade->columnWidth(coluna))
                continue;
            encurtada = true;
            EXPECT_EQ(dicaDe(*grade, celula), lista.inteiro(celula)) << "row " << linha;
        }
    }
    // For example, columns adding up to 500 pixels in a view of 600 fail if a text was shortened,
    // since 100 pixels lie unused. When every text is whole, blank space is accepted.
    if (encurtada)
        EXPECT_GE(titulos->length(), grade->viewport()->width());
}

class TextosInteirosTest : public TesteVerificacao
{
protected:
    // The old HOME is read in the initializer, before the body replaces it, so that the destructor
    // can put it back.
    TextosInteirosTest() : m_homeAnterior(qgetenv("HOME"))
    {
        qputenv("HOME", m_home.path().toUtf8());
        TExibidorMensagensJanela::Instala();
        TConfiguracao().GravaUnidadeAssistG(m_home.path());
        // A company, listed by the CNPJ change, then the person's
        // declaration, left open.
        TZelm &empresa = declaracaoLimpa();
        empresa.GetContribuinte().Nome().SetTexto(NomeEmpresa);
        catalogo().SalvaDeclaracao(empresa);
        TZelm &pessoa = cria(cpf());
        pessoa.GetContribuinte().Nome().SetTexto(NomePessoa);
        catalogo().SalvaDeclaracao(pessoa);
        // Called after HOME and the setting point to the temporary folder, since the file goes
        // under the wizard's default folder.
        gravaArquivoEntregue();
    }
    ~TextosInteirosTest() override
    {
        TFormMessageZelm::LimpaRespostas();
        qputenv("HOME", m_homeAnterior);
    }

    // A delivery file of the company in the transmission wizard's folder.
    static void gravaArquivoEntregue()
    {
        const QString pasta = TFoAssistTransmissao::PastaPadrao() + QStringLiteral("/11222333000181");
        // A fatal check needs a function that returns void, so it could not stand in the
        // constructor itself. If it fails, the file is missing and the row count of the
        // transmission's list tells.
        ASSERT_TRUE(QDir().mkpath(pasta));
        QFile arquivo(QDir(pasta).filePath(QStringLiteral("11222333000181-ZELM-2016-2015-ORIGI-NORMAL.DEC")));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        // Each record ends with a carriage return and a line feed. The name holds plain letters
        // and spaces, so turning it into Latin-1 loses nothing. The company's number is the same
        // as in the folder and file names.
        arquivo.write("ZELM|2016|2015|N||L35QJS2|\r\nRESPO|12345678909|JOSE DA SILVA|61|33334444|||\r\n"
                      "DECPJ|11222333000181|" +
                      NomeEmpresa.toLatin1() + "|0|98765432100|N|N|N|N|N|N|N|N||\r\nFIMZelm|4|\r\n");
    }

    static void clica(QWidget &janela, const char *botao)
    {
        QTest::mouseClick(janela.findChild<QAbstractButton *>(QString::fromLatin1(botao)), Qt::LeftButton);
    }

    QTemporaryDir m_home;
    QByteArray m_homeAnterior;
};

// Every window that lists the declarant's name, on each test screen where
// the user left the last one 365 pixels from its left edge.
TEST_F(TextosInteirosTest, NomeMaisLongoInteiroOuEncurtadoComDica)
{
    TZelm &declaracao = *m_declaracao;
    TColecaoZelm &colecao = catalogo();
    struct TJanela
    {
        const char *nome;
        std::function<QWidget *()> cria;
        // Drives the shown window to the page of the list.
        std::function<void(QWidget &)> prepara;
        // Called once the window is on the right page. An empty result would leave the texts
        // unchecked, so each entry returns its table.
        std::function<QList<TLista>(QWidget &)> listas;
    };
    // For windows that show their list as soon as they open.
    const auto semPreparo = [](QWidget &) {};
    // Shared by the two windows that run the verification. The table is found by its object name
    // inside the frame.
    const auto verificacao = [](TFrZelmVerifica &quadro) {
        EXPECT_TRUE(
            QTest::qWaitFor([&quadro] { return !quadro.Lista().vazia() && quadro.Concluida(); }, 20000));
        // Lets the table settle its columns after the last items arrived.
        QApplication::processEvents();
        auto *grade = quadro.findChild<QTableView *>(QStringLiteral("DbgErrosEncontrados"));
        return QList<TLista>{
            {grade, [](const QModelIndex &celula) { return celula.data().toString().mid(2); }}};
    };
    const TJanela janelas[] = {
        {"geração", [&] { return new TFoAssistGeracao(nullptr, declaracao, colecao); },
         [this](QWidget &janela) {
             // The cast relies on the entry itself: the function just above built a window of this
             // type.
             auto &assistente = static_cast<TFoAssistGeracao &>(janela);
             // The state is typed in before Next so that the wizard leaves its first page.
             QTest::keyClicks(assistente.DBLCUF->lineEdit(), QStringLiteral("df"));
             clica(janela, "btnNext");
             // A failure here ends this function but not the test, which still goes on to read the
             // lists.
             ASSERT_EQ(assistente.PaginaAtual(), 2);
         },
         [&](QWidget &janela) {
             return verificacao(*static_cast<TFoAssistGeracao &>(janela).FrZelmVerifica);
         }},
        {"pendências", [&] { return new TFoPendencias(nullptr, declaracao); },
         [](QWidget &janela) { static_cast<TFoPendencias &>(janela).IniciaVerificacao(); },
         [&](QWidget &janela) { return verificacao(static_cast<TFoPendencias &>(janela).FrZelmVerifica()); }},
        {"alteração do CNPJ", [&] { return new TFoAssistAlteracao(nullptr, colecao, declaracao); },
         [](QWidget &janela) {
             clica(janela, "btnNext");
             ASSERT_EQ(static_cast<TFoAssistAlteracao &>(janela).PaginaAtual(), 2);
         },
         [](QWidget &janela) {
             return QList<TLista>{{static_cast<TFoAssistAlteracao &>(janela).DBGrDeclaracao(), textoCelula}};
         }},
        {"abrir",
         [&] {
             auto *janela = new TFoAbreDeclaracao(nullptr, declaracao, colecao);
             // The list is filled by this call and not by the constructor, so it has to come
             // before the window is shown and measured.
             EXPECT_TRUE(janela->AbreLista());
             return janela;
         },
         semPreparo,
         [](QWidget &janela) {
             return QList<TLista>{{static_cast<TFoAbreDeclaracao &>(janela).Lista().Grade(), textoCelula}};
         }},
        {"excluir",
         [&] {
             auto *janela = new TFoExcluiDeclaracao(nullptr, colecao);
             EXPECT_TRUE(janela->AbreLista());
             return janela;
         },
         semPreparo,
         [](QWidget &janela) {
             return QList<TLista>{{static_cast<TFoExcluiDeclaracao &>(janela).Lista().Grade(), textoCelula}};
         }},
        {"reparar",
         [&] {
             auto *janela = new TFoRepararBanco(nullptr);
             // Takes the catalogue here, where the two dialogs above take it when they are built.
             EXPECT_TRUE(janela->AbreLista(colecao));
             return janela;
         },
         semPreparo,
         [](QWidget &janela) {
             return QList<TLista>{{static_cast<TFoRepararBanco &>(janela).DBGrDeclaracao(), textoCelula}};
         }},
        {"transmissão", [] { return new TFoAssistTransmissao(nullptr); },
         [](QWidget &janela) {
             clica(janela, "btnNext");
             ASSERT_EQ(static_cast<TFoAssistTransmissao &>(janela).PaginaAtual(), 2);
         },
         [](QWidget &janela) {
             const QTableView *grade =
                 static_cast<TFoAssistTransmissao &>(janela).FrPesquisaDeclaracoes->Grade();
             // The one file the fixture wrote. With no rows the width checks would pass without
             // having measured a name.
             EXPECT_EQ(grade->model()->rowCount(), 1);
             return QList<TLista>{{grade, textoCelula}};
         }},
    };
    // The pictures are optional here: without the variable the checks run all the same.
    const QString capturas = qEnvironmentVariable("ZELM_CAPTURAS");
    // Window by window: the CNPJ change clears the open declaration, which
    // the checks work on, as it lists the catalogue.
    for (const TJanela &caso : janelas) {
        SCOPED_TRACE(caso.nome);
        // The window is built again for each size, so widths settled on one screen do not carry
        // over to the other.
        for (const QSize tamanho : {QSize(1366, 768), QSize(1024, 768)}) {
            QScreen *tela = JanelaLegivel::tela(tamanho.width(), tamanho.height());
            ASSERT_NE(tela, nullptr);
            SCOPED_TRACE(tela->name().toStdString());
            const std::unique_ptr<QWidget> janela(caso.cria());
            // The screen and position are set before showing, as a window reopened where the user
            // left it. On the 1024 screen 659 pixels remain to the right, on the 1366 one 1001.
            janela->setScreen(tela);
            janela->move(tela->availableGeometry().topLeft() + QPoint(365, 100));
            janela->show();
            // Column widths are final only after the window has really been laid out on screen.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
            caso.prepara(*janela);
            QApplication::processEvents();
            // The lists point into the window, so they may be used only while it is alive, within
            // this turn of the loop.
            const QList<TLista> listas = caso.listas(*janela);
            JanelaLegivel::esperaCabeNaTela(*janela);
            for (const TLista &lista : listas)
                esperaTextosInteiros(lista);
            // The name joins window and screen width, as in "abrir-1024.png", so the two sizes do
            // not overwrite each other.
            if (!capturas.isEmpty())
                janela->grab().save(QDir(capturas).filePath(
                    QStringLiteral("%1-%2.png").arg(QString::fromUtf8(caso.nome)).arg(tamanho.width())));
        }
    }
}

} // namespace
