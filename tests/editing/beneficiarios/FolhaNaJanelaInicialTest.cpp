/*
 * Drives the beneficiaries sheet inside the whole main window, at its opening size, with real
 * mouse and key events. Each test begins with abre, whose callback fills a declaration with two
 * stored items and leaves their keys in m_pessoa and m_empresa; mostra then takes the window to
 * either item by its key. Two tests run the same layout check with a company and with a person as
 * declarant, one saves pictures on request, and the last follows the grid's current cell. The keys
 * are empty until abre has run, so mostra has to come after it.
 */
#include "shell/PrincipalTeste.h"

#include "domain/itens/ZelmItem.h"
#include "domain/valores/Ni.h"
#include "editing/InstalaEdicao.h"
#include "editing/beneficiarios/FrBeneficiarios.h"
#include "shell/controles/ZelmGridMesesDeducoes.h"
#include "store/ColecaoZelm.h"
#include "store/ColecaoZelmItem.h"
#include "store/ColecoesZelm.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// The base comes without its check digits, which are worked out and appended: nine digits such as
// 123456789 grow into a CPF of eleven, twelve such as 114447770001 into a CNPJ of fourteen.
QString comDigitos(const QString &base)
{
    return base + TNi::CalculaDigitosNi(base);
}

// A stored item of the declarant with a year of income; answers its key.
QString item(TZelm &declaracao, const QString &base, const QString &nome, const QString &codigo)
{
    TZelmItem novo(declaracao, declaracao);
    novo.SetTipoFonte(QStringLiteral("0"));
    novo.CodigoRetencao().SetCodigo(codigo);
    novo.Beneficiario().SetNi(comDigitos(base));
    novo.Beneficiario().Nome().SetTexto(nome);
    // Months 1 to 12 all get an income and a tax, so those rows have wide figures to show. The
    // typing test also relies on these amounts: after January's tax is overwritten, its income
    // must still be 123456.78.
    for (int mes = 1; mes <= 12; ++mes) {
        novo.Tributaveis().GetRendimento(mes).SetValor(Dinheiro::deReais(123456.78));
        novo.Tributaveis().GetImpostoRetido(mes).SetValor(Dinheiro::deReais(23456.78));
    }
    Itens(declaracao).SalvaItem(novo);
    // Read after the save, because the tests use this key to find the stored item again.
    return novo.GetChave();
}

// The declarant's beneficiaries in the main window at the size it opens
// with, a person's item and a company's.
class FolhaNaJanelaInicial : public TesteFoPrincipal
{
protected:
    // The default services are restored and the editing installed before the replacements below,
    // so neither call can undo them. The function has to stay void, since gtest's fatal assertions
    // do not compile in one that returns a value.
    void abre(const QString &declarante)
    {
        RestauraServicosPrincipal();
        InstalaEdicao();
        ServicosPrincipal().ExecutaNovidade = [] {};
        ServicosPrincipal().ExecutaCalculaResumo = [](TZelm &) { return 1; };
        // The declarant's number is captured by value, so the callback does not depend on the
        // argument's lifetime. The declaration is filled and put in the catalogue before the items
        // are stored under it, and the keys go to the fixture because the callback itself can
        // answer just a bool.
        ServicosPrincipal().ExecutaInicial = [this, declarante](TZelm &declaracao, TColecaoZelm &catalogo) {
            preencheDeclaracao(declaracao, declarante, QStringLiteral("DECLARANTE DE DEMONSTRACAO"));
            catalogo.IncluiDeclaracao(declaracao);
            m_pessoa = item(declaracao, QStringLiteral("123456789"), QStringLiteral("ANA MARIA DE SOUZA"),
                            QStringLiteral("0561"));
            m_empresa =
                item(declaracao, QStringLiteral("114447770001"),
                     QStringLiteral("SERVICOS PROFISSIONAIS DE DEMONSTRACAO LTDA"), QStringLiteral("1708"));
            return true;
        };
        principal().AbrirDialogoInicial();
        // A disabled window ignores mouse and keys, and focus works only in an active one, hence
        // the wait before a test clicks or types.
        principal().setEnabled(true);
        principal().show();
        principal().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&principal()));
    }

    // The sheet is searched by object name at each call and dereferenced at once, so it has to
    // exist already; the tests call mostra first.
    TFrBeneficiarios &folha()
    {
        return *principal().findChild<TFrBeneficiarios *>(QStringLiteral("FrBeneficiariosZelm"));
    }

    TZelmGridRendimentosDeducoes &tributaveis()
    {
        return *folha().findChild<TZelmGridRendimentosDeducoes *>(QStringLiteral("DgrRendimentosDeducoes"));
    }

    // Pending events are run before returning, so that the layout has settled when a caller
    // measures or clicks.
    void mostra(const QString &chave)
    {
        principal().PosicionarCampo(QStringLiteral("1"), chave, 25);
        QApplication::processEvents();
    }

    // The controls of the sheet, and the grids' columns, whose right edge
    // lies beyond what the page shows; "rolagem" when the page scrolls
    // sideways.
    QStringList foraDeVista()
    {
        // Climbs from the sheet to the nearest enclosing scroll area; qobject_cast gives null for
        // the other ancestors, which keeps the loop going.
        QScrollArea *rolagem = nullptr;
        for (QWidget *acima = folha().parentWidget(); acima != nullptr && rolagem == nullptr;
             acima = acima->parentWidget())
            rolagem = qobject_cast<QScrollArea *>(acima);
        // Without a page there is nothing to measure, and an empty list would pass as a good
        // result, so a text is returned that makes the comparison fail.
        if (rolagem == nullptr)
            return {QStringLiteral("sem página")};
        QStringList fora;
        if (rolagem->horizontalScrollBar()->maximum() > 0)
            fora << QStringLiteral("rolagem");
        QWidget *vista = rolagem->viewport();
        // Buttons, line edits, combos and tables count; labels and panels do not. Unnamed widgets
        // are skipped too, as the name is what the result reports.
        for (QWidget *controle : folha().findChildren<QWidget *>()) {
            const bool conta = qobject_cast<QAbstractButton *>(controle) != nullptr ||
                               qobject_cast<QLineEdit *>(controle) != nullptr ||
                               qobject_cast<QComboBox *>(controle) != nullptr ||
                               qobject_cast<QTableView *>(controle) != nullptr;
            if (!conta || !controle->isVisible() || controle->objectName().isEmpty())
                continue;
            // The point is one pixel past the control's right edge, so touching the border is
            // still in view: a control at 900 with width 100 fits a viewport of 1000, and one
            // pixel more is reported.
            if (controle->mapTo(vista, QPoint(controle->width(), 0)).x() > vista->width())
                fora << controle->objectName();
        }
        // A second pass is needed because a grid may fit the page while its own columns run out of
        // its viewport. Column 3 of a grid is reported as its name followed by ":3".
        for (QTableView *grade : folha().findChildren<QTableView *>()) {
            if (!grade->isVisible())
                continue;
            for (int c = 0; c < grade->model()->columnCount(); ++c)
                if (!grade->isColumnHidden(c) && grade->columnWidth(c) > 0 &&
                    grade->columnViewportPosition(c) + grade->columnWidth(c) > grade->viewport()->width())
                    fora << grade->objectName() + u':' + QString::number(c);
        }
        return fora;
    }

    // Every column and button of each value page in view, for the person's
    // item and the company's.
    void confereTudoEmVista()
    {
        // The result means something only at this size, as a larger window could hide a column
        // that does not fit.
        ASSERT_EQ(QSize(1024, 700), principal().size());
        for (const QString &chave : {m_pessoa, m_empresa}) {
            mostra(chave);
            // Comparing with an empty list, instead of asking whether the list is empty, makes a
            // failure print the names of what is out of view.
            for (const int ficha : {201, 202, 203, 204}) {
                folha().MostraFicha(ficha);
                QApplication::processEvents();
                EXPECT_EQ(QStringList(), foraDeVista())
                    << (chave == m_pessoa ? "pessoa " : "empresa ") << ficha;
            }
        }
    }

    QString m_pessoa, m_empresa;
};

TEST_F(FolhaNaJanelaInicial, TudoEmVistaNaDeclaracaoDeEmpresa)
{
    abre(comDigitos(QStringLiteral("112223330001")));
    confereTudoEmVista();
}

// The same two items are stored as in the company's test, so a difference in the result comes from
// the declarant.
TEST_F(FolhaNaJanelaInicial, TudoEmVistaNaDeclaracaoDePessoa)
{
    abre(cpfValido(QStringLiteral("111444777")));
    confereTudoEmVista();
}

// Pictures of the sheet at the window's opening size, for a look by eye:
// only when ZELM_CAPTURAS names the folder to write them to
// (scripts/capturas-beneficiarios runs this under a virtual display).
TEST_F(FolhaNaJanelaInicial, Capturas)
{
    const QString pasta = qEnvironmentVariable("ZELM_CAPTURAS");
    if (pasta.isEmpty())
        GTEST_SKIP() << "ZELM_CAPTURAS not set";
    QDir().mkpath(pasta);
    abre(comDigitos(QStringLiteral("112223330001")));
    // The pairs copy the keys, so the array has to be built after abre has set them.
    const std::pair<QString, const char *> fotos[] = {
        {m_pessoa, "beneficiarios-janela-inicial-pessoa.png"},
        {m_empresa, "beneficiarios-janela-inicial-empresa.png"}};
    for (const auto &[chave, nome] : fotos) {
        mostra(chave);
        // The wait runs the event loop, giving the window time to be painted before the screen is
        // copied.
        QTest::qWait(300);
        const QRect area = principal().frameGeometry();
        EXPECT_LE(area.width(), 1366);
        EXPECT_LE(area.height(), 768);
        // The picture is taken from the screen and not from the widget, so the window's frame is
        // in it.
        const QPixmap tela =
            principal().screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        EXPECT_TRUE(tela.save(QDir(pasta).filePath(QLatin1String(nome))));
    }
}

// A click aimed at the tax withheld of January types there, and the keys
// move the current cell as the month grids walk: Tab, Enter and the arrows.
TEST_F(FolhaNaJanelaInicial, CliqueEDigitacaoNaCelulaVisada)
{
    abre(comDigitos(QStringLiteral("112223330001")));
    mostra(m_pessoa);
    TZelmGridRendimentosDeducoes &grade = tributaveis();
    // Titles are in row 0, so a month's number is also its row. The search starts at column 1 and
    // stops at the first title with "Retido"; the assertion after it rejects both -1, not found,
    // and 1, where the income is expected.
    int retido = -1;
    for (int c = 1; c < grade.ColCount() && retido < 0; ++c)
        if (grade.ObtemTextoCelula(c, 0).contains(QStringLiteral("Retido")))
            retido = c;
    ASSERT_GT(retido, 1);
    // The helper takes column and row, in the order of Col and Row, while the model's index takes
    // the row first.
    const auto clica = [&grade](int coluna, int linha) {
        QTest::mouseClick(grade.viewport(), Qt::LeftButton, {},
                          grade.visualRect(grade.model()->index(linha, coluna)).center());
        QApplication::processEvents();
    };
    clica(retido, 1);
    ASSERT_EQ(retido, grade.Col());
    QTest::keyClicks(&grade, QStringLiteral("100"));
    ASSERT_NE(nullptr, grade.EditorAberto());
    // The first typed digit opens an editor over the cell, so Return is sent to that editor and
    // not to the grid.
    QTest::keyClick(grade.EditorAberto(), Qt::Key_Return);
    TZelmItem &atual = *folha().ItemAtual();
    EXPECT_EQ(Dinheiro::deInteiro(100), atual.Tributaveis().GetImpostoRetido(1).GetValor());
    EXPECT_EQ(Dinheiro::deReais(123456.78), atual.Tributaveis().GetRendimento(1).GetValor());

    // Tab, Enter and Right go on along the month, Left back; Down and Up
    // change the month in the same column.
    clica(1, 2);
    ASSERT_EQ(std::make_pair(1, 2), std::make_pair(grade.Col(), grade.Row()));
    // Each step starts where the one before left the cell. The row is compared by its exact
    // difference, the column by direction alone: from row 2 the first four keys stay in the row,
    // Down goes to 3 and Up returns to 2.
    const struct
    {
        Qt::Key tecla;
        int coluna, linha;
    } passos[] = {{Qt::Key_Tab, 1, 0},   {Qt::Key_Return, 1, 0}, {Qt::Key_Right, 1, 0},
                  {Qt::Key_Left, -1, 0}, {Qt::Key_Down, 0, 1},   {Qt::Key_Up, 0, -1}};
    for (const auto &passo : passos) {
        const int coluna = grade.Col();
        const int linha = grade.Row();
        QTest::keyClick(&grade, passo.tecla);
        const QString tecla = QKeySequence(passo.tecla).toString();
        EXPECT_EQ(passo.linha, grade.Row() - linha) << tecla.toStdString();
        EXPECT_EQ(passo.coluna, grade.Col() == coluna  ? 0
                                : grade.Col() > coluna ? 1
                                                       : -1)
            << tecla.toStdString();
    }

    // A company's grid has the income and the tax: Enter past the tax goes
    // on to the next month's income.
    mostra(m_empresa);
    // The reference taken for the person's item is used again, which relies on the sheet keeping
    // the same grid when the item changes.
    clica(1, 2);
    ASSERT_EQ(std::make_pair(1, 2), std::make_pair(grade.Col(), grade.Row()));
    // Positions are absolute here and form one path, so the order matters: (1,2), Tab to (2,2),
    // Left to (1,2), Right to (2,2), Down to (2,3), Up to (2,2). Return then leaves the last
    // column for (1,3).
    const struct
    {
        Qt::Key tecla;
        int coluna, linha;
    } empresa[] = {{Qt::Key_Tab, 2, 2},  {Qt::Key_Left, 1, 2}, {Qt::Key_Right, 2, 2},
                   {Qt::Key_Down, 2, 3}, {Qt::Key_Up, 2, 2},   {Qt::Key_Return, 1, 3}};
    for (const auto &passo : empresa) {
        QTest::keyClick(&grade, passo.tecla);
        EXPECT_EQ(std::make_pair(passo.coluna, passo.linha), std::make_pair(grade.Col(), grade.Row()))
            << QKeySequence(passo.tecla).toString().toStdString();
    }
}
} // namespace
