/*
 * Exercises the month grids of an item, for deductions, compensation and exempt income, by sending
 * keys, mouse and drop events and reading back the cells and the item's values. In these grids row
 * 0 holds the titles, rows 1 to 12 the months, row 13 the totals and row 14 the 13th salary.
 * Typing opens an editor over the current cell; when it closes, the amount goes to the item, and
 * the totals shown follow it. Tests that need the focus or real events pass their own grid to
 * Mostra, after SetItem where the item matters; the others question a grid that was never shown.
 * Column numbers are those displayed, so in the deductions grid they shift when an optional column
 * is turned on or off.
 */
#include "shell/controles/ZelmGridMeses.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "domain/valores/DragMonetario.h"
#include "domain/valores/Monetario.h"
#include "shell/controles/ZelmGridMesesDeducoes.h"
#include "support/BancoTeste.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {
using Celula = std::pair<int, int>;

// Stands between the two lines of a column title in the expected texts.
const QChar Cr(13);

// An item of a declaration with no storage, and the grids over it in an
// active window, with a plain field after them.
class Grades : public ::testing::Test
{
protected:
    // Code 0561 is the starting point; tests about rules that depend on the code set another one
    // before they check.
    Grades() : m_item(m_declaracao, m_declaracao)
    {
        m_item.CodigoRetencao().SetCodigo(QStringLiteral("0561"));
    }

    // The grid is a local of the test and becomes a child of the window. It is destroyed when the
    // test body ends, before the fixture's window, and so takes itself out of the window's
    // children instead of being deleted by it.
    void Mostra(TZelmCustomGrid &grade)
    {
        auto *layout = new QVBoxLayout(&m_janela);
        grade.setParent(&m_janela);
        layout->addWidget(&grade);
        m_seguinte = new QLineEdit(&m_janela);
        layout->addWidget(m_seguinte);
        grade.setFixedSize(590, 269);
        m_janela.show();
        m_janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_janela));
        grade.setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    static Celula Atual(const TZelmCustomGrid &grade) { return {grade.Col(), grade.Row()}; }

    // The cells the walk visits with one key, pressed n times.
    static std::vector<Celula> Caminho(TZelmCustomGrid &grade, int tecla, int vezes,
                                       Qt::KeyboardModifiers modificadores = Qt::NoModifier)
    {
        std::vector<Celula> caminho;
        for (int i = 0; i < vezes; ++i) {
            QTest::keyClick(&grade, static_cast<Qt::Key>(tecla), modificadores);
            caminho.push_back(Atual(grade));
        }
        return caminho;
    }

    // Types into the current cell and lets the posted moves run.
    static void Digita(TZelmCustomGrid &grade, const QString &texto)
    {
        for (const QChar tecla : texto) {
            // The target is looked up again for each key: the first key opens an editor, and a
            // finished amount closes it and moves to another cell.
            QWidget *alvo = grade.EditorAberto() ? static_cast<QWidget *>(grade.EditorAberto()) : &grade;
            QTest::keyClicks(alvo, QString(tecla));
            QApplication::processEvents();
        }
    }

    RegistroMensagens m_mensagens;
    // Must stay declared before m_item, which is built from it.
    TZelm m_declaracao;
    TZelmItem m_item;
    QWidget m_janela;
    QLineEdit *m_seguinte = nullptr;
};

TEST_F(Grades, CompensacaoAndaSoPelasColunasEditaveis)
{
    TZelmGridCompensacao grade;
    grade.SetItem(&m_item);
    Mostra(grade);
    EXPECT_EQ(Atual(grade), Celula(2, 1));
    // Only columns 2 and 3 are walked, so Tab from column 3 goes to column 2 of the next month.
    EXPECT_EQ(Caminho(grade, Qt::Key_Tab, 3), (std::vector<Celula>{{3, 1}, {2, 2}, {3, 2}}));
    EXPECT_EQ(Caminho(grade, Qt::Key_Left, 2), (std::vector<Celula>{{2, 2}, {3, 1}}));
    EXPECT_EQ(Caminho(grade, Qt::Key_Return, 1), (std::vector<Celula>{{2, 2}}));
    grade.SelecionaCelula(2, 12);
    // The totals row is skipped; past the 13th salary the next column.
    EXPECT_EQ(Caminho(grade, Qt::Key_Down, 2), (std::vector<Celula>{{2, 14}, {3, 1}}));
    // Up undoes the step just made: from the top of column 3 it returns to the foot of column 2.
    EXPECT_EQ(Caminho(grade, Qt::Key_Up, 1), (std::vector<Celula>{{2, 14}}));
    // Tax withheld and the month's total may not be selected.
    grade.SelecionaCelula(1, 3);
    grade.SelecionaCelula(4, 3);
    // A refused selection changes nothing, so the cell left by the Up key is still current.
    EXPECT_EQ(Atual(grade), Celula(2, 14));
}

TEST_F(Grades, TabNaUltimaCelulaSaiDaGradeEShiftTabNaPrimeiraVolta)
{
    TZelmGridCompensacao grade;
    grade.SetItem(&m_item);
    Mostra(grade);
    grade.SelecionaCelula(3, 14);
    QTest::keyClick(&grade, Qt::Key_Tab);
    EXPECT_TRUE(m_seguinte->hasFocus());
    // Leaving made the first cell current again.
    EXPECT_EQ(Atual(grade), Celula(2, 1));

    grade.setFocus(Qt::TabFocusReason);
    // The grid is on its first cell after the Tab above, so there is no earlier cell to go to and
    // the focus leaves backwards.
    QTest::keyClick(&grade, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(grade.hasFocus());
}

TEST_F(Grades, EnterNaUltimaCelulaVoltaAoInicioEAvisaOHost)
{
    TZelmGridCompensacao grade;
    grade.SetItem(&m_item);
    int avisos = 0;
    grade.OnPressEnter = [&] {
        // Checked inside the callback to fix the order: the grid goes back to its first cell
        // before it calls the host.
        EXPECT_EQ(Atual(grade), Celula(2, 1));
        ++avisos;
    };
    Mostra(grade);
    grade.SelecionaCelula(3, 14);
    QTest::keyClick(&grade, Qt::Key_Return);
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(Atual(grade), Celula(2, 1));
}

TEST_F(Grades, ChavesDeColunasELinhasMantemACelulaAtual)
{
    TZelmGridRendimentosDeducoes grade;
    grade.SetItem(&m_item);
    Mostra(grade);
    // The host turns the illness column on while the focus is elsewhere.
    m_seguinte->setFocus(Qt::TabFocusReason);
    grade.SetMolestia(true);
    grade.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Atual(grade), Celula(1, 1));
    Digita(grade, QStringLiteral("7"));
    EXPECT_TRUE(grade.FechaEditor());
    EXPECT_EQ(m_item.Tributaveis().GetRendimento(1).GetTexto(), QStringLiteral("7,00"));

    // A current cell past the last column or row comes back inside.
    grade.SelecionaCelula(grade.ColCount() - 1, TZelmGridMeses::LinhaDecimoTerceiro);
    // Turning this deduction off takes away a column, so ColCount() is one less in the next line
    // and the cell has moved left with the last column.
    grade.SetDeducaoPA(false);
    EXPECT_EQ(Atual(grade), Celula(grade.ColCount() - 1, TZelmGridMeses::LinhaDecimoTerceiro));
    grade.SetDecimoTerceiro(false);
    // From row 14 the cell goes to December and not to row 13, which holds the totals.
    EXPECT_EQ(Atual(grade), Celula(grade.ColCount() - 1, 12));
    // A cell that the change locked gives way to the next editable one.
    grade.SetMolestia(false);
    grade.SelecionaCelula(2, 5);
    // For code 0561 the illness column is locked. Turning it on puts it at position 2, under the
    // current cell, so the selection moves on to column 3 of the same month.
    grade.SetMolestia(true);
    EXPECT_EQ(Atual(grade), Celula(3, 5));
}

TEST_F(Grades, TeclasDePaginaInicioEFimAndamPelaAreaEditavel)
{
    TZelmGridCompensacao grade;
    grade.SetItem(&m_item);
    Mostra(grade);
    grade.SelecionaCelula(3, 5);
    // The cases form a chain: each key starts from the cell the one before it reached, beginning
    // at (3, 5), so their order cannot be changed on its own.
    const struct
    {
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        Celula esperada;
    } casos[] = {{Qt::Key_Home, Qt::NoModifier, {2, 5}},      {Qt::Key_End, Qt::NoModifier, {3, 5}},
                 {Qt::Key_PageDown, Qt::NoModifier, {3, 14}}, {Qt::Key_PageUp, Qt::NoModifier, {3, 1}},
                 {Qt::Key_End, Qt::ControlModifier, {3, 14}}, {Qt::Key_Home, Qt::ControlModifier, {2, 1}}};
    for (const auto &caso : casos) {
        QTest::keyClick(&grade, caso.tecla, caso.modificadores);
        EXPECT_EQ(Atual(grade), caso.esperada) << caso.tecla;
    }
}

TEST_F(Grades, BackspaceEDeleteApagamACelula)
{
    TZelmGridRendimentosDeducoes grade;
    grade.SetItem(&m_item);
    Mostra(grade);
    for (const Qt::Key tecla : {Qt::Key_Backspace, Qt::Key_Delete}) {
        // Written again on each turn, since the key tried before has left the cell at zero.
        m_item.Tributaveis().GetRendimento(3).SetTexto(QStringLiteral("10"));
        grade.SelecionaCelula(1, 3);
        QTest::keyClick(&grade, tecla);
        // On the grid itself both keys open an editor that is already empty; the item's value
        // becomes zero when it closes.
        ASSERT_NE(grade.EditorAberto(), nullptr) << tecla;
        EXPECT_TRUE(grade.EditorAberto()->text().isEmpty()) << tecla;
        EXPECT_TRUE(grade.FechaEditor());
        EXPECT_TRUE(m_item.Tributaveis().GetRendimento(3).Zerado()) << tecla;
    }
    // In the editor they take one character.
    grade.SelecionaCelula(1, 4);
    Digita(grade, QStringLiteral("123"));
    // Backspace leaves 12, Home goes before the 1, and Delete removes it, so 2 remains.
    QTest::keyClick(grade.EditorAberto(), Qt::Key_Backspace);
    QTest::keyClick(grade.EditorAberto(), Qt::Key_Home);
    QTest::keyClick(grade.EditorAberto(), Qt::Key_Delete);
    EXPECT_EQ(grade.EditorAberto()->text(), QStringLiteral("2"));
}

TEST_F(Grades, EventoEmJunhoTravaOsMesesSeguintes)
{
    // An event in June locks July to December but not the 13th salary, so Down from June lands on
    // row 14 and then on the top of the next column.
    m_declaracao.SetDataEvento(QStringLiteral("15/06/2015"));
    TZelmGridRendimentosDeducoes grade;
    grade.SetItem(&m_item);
    Mostra(grade);
    grade.SelecionaCelula(1, 6);
    EXPECT_EQ(Caminho(grade, Qt::Key_Down, 2), (std::vector<Celula>{{1, 14}, {2, 1}}));
    for (int mes = 7; mes <= 12; ++mes)
        EXPECT_FALSE(grade.PodeEditarCelula(1, mes)) << mes;
    EXPECT_TRUE(grade.PodeEditarCelula(1, 14));

    // Without the 13th salary the keyboard area ends at December.
    grade.SetDecimoTerceiro(false);
    // The area gives only the outer bounds: it ends at 12 although July to December are locked one
    // by one.
    EXPECT_EQ(grade.ObtemAreaEditavel().ultimaLinha, 12);
}

TEST_F(Grades, NenhumaCelulaEditavelMantemACelula)
{
    m_declaracao.SetDataEvento(QStringLiteral("15/01/2015"));
    TZelmGridCompensacao grade;
    grade.SetItem(&m_item);
    // With the event in January and no 13th salary, row 1 is the only one left open. Its two
    // editable cells are (2, 1) and (3, 1), and the keys below just go from one to the other and
    // back.
    grade.SetDecimoTerceiro(false);
    Mostra(grade);
    grade.SelecionaCelula(2, 1);
    EXPECT_EQ(Caminho(grade, Qt::Key_Down, 1), (std::vector<Celula>{{3, 1}}));
    EXPECT_EQ(Caminho(grade, Qt::Key_Right, 2), (std::vector<Celula>{{2, 1}, {3, 1}}));
}

TEST_F(Grades, DigitarValorCortaEmDuasCasasEAvancaASeguinte)
{
    TZelmGridRendimentosDeducoes grade;
    grade.SetItem(&m_item);
    Mostra(grade);
    Digita(grade, QStringLiteral("1234,567"));
    EXPECT_EQ(m_item.Tributaveis().GetRendimento(1).GetTexto(), QStringLiteral("1234,56"));
    // Nothing closes the editor here: the second decimal ends the amount, which is stored before
    // the current cell moves on.
    EXPECT_EQ(Atual(grade), Celula(2, 1));
    EXPECT_EQ(grade.ObtemTextoCelula(1, 1), QStringLiteral("1.234,56"));

    // Pasted text is stored cut, not rounded; the total follows.
    grade.SelecionaCelula(1, 2);
    QApplication::clipboard()->setText(QStringLiteral("12,3456"));
    QTest::keyClick(&grade, Qt::Key_V, Qt::ControlModifier);
    ASSERT_NE(grade.EditorAberto(), nullptr);
    QTest::keyClick(grade.EditorAberto(), Qt::Key_Return);
    EXPECT_EQ(m_item.Tributaveis().GetRendimento(2).GetTexto(), QStringLiteral("12,34"));
    // The total adds January and February: 1234,56 + 12,34 = 1246,90.
    EXPECT_EQ(grade.ObtemTextoCelula(1, TZelmGridMeses::LinhaTotais), QStringLiteral("1.246,90"));

    // Twelve integer digits stop at eleven.
    grade.SelecionaCelula(1, 3);
    Digita(grade, QStringLiteral("123456789012"));
    EXPECT_EQ(grade.EditorAberto()->text(), QStringLiteral("12345678901"));
    // An amount without decimals does not end by itself, so the editor is still open and has to be
    // closed for the value to be stored.
    EXPECT_TRUE(grade.FechaEditor());
    EXPECT_EQ(m_item.Tributaveis().GetRendimento(3).GetTexto(), QStringLiteral("12345678901,00"));
}

// The arrows move the current cell also while an amount is typed in it,
// and the amount stays in the cell it was typed in.
TEST_F(Grades, SetasMovemACelulaComOValorSendoDigitado)
{
    TZelmGridCompensacao grade;
    grade.SetItem(&m_item);
    Mostra(grade);
    // The steps go round a square of four cells, each typing in the cell the last arrow reached:
    // (2, 1), (3, 1), (3, 2), (2, 2) and back to (2, 1).
    const struct
    {
        const char *valor;
        Qt::Key seta;
        Celula digitada, destino;
    } passos[] = {{"5", Qt::Key_Right, {2, 1}, {3, 1}},
                  {"7", Qt::Key_Down, {3, 1}, {3, 2}},
                  {"9", Qt::Key_Left, {3, 2}, {2, 2}},
                  {"1", Qt::Key_Up, {2, 2}, {2, 1}}};
    for (const auto &passo : passos) {
        SCOPED_TRACE(passo.valor);
        Digita(grade, QString::fromLatin1(passo.valor));
        ASSERT_NE(nullptr, grade.EditorAberto());
        // The arrow is sent to the open editor and not to the grid, so it has to store the amount,
        // close the editor and move in one go.
        QTest::keyClick(grade.EditorAberto(), passo.seta);
        EXPECT_EQ(Atual(grade), passo.destino);
        EXPECT_EQ(grade.EditorAberto(), nullptr);
        EXPECT_EQ(grade.ObtemTextoCelula(passo.digitada.first, passo.digitada.second),
                  QString::fromLatin1(passo.valor) + QStringLiteral(",00"));
    }
}

// A double click opens the cell's editor as typing does: what is typed
// replaces the value shown, whether the cell holds a value or not.
TEST_F(Grades, DigitarAposCliqueDuploSubstituiOValor)
{
    TZelmGridRendimentosDeducoes grade;
    grade.SetItem(&m_item);
    Mostra(grade);
    m_item.Tributaveis().GetRendimento(2).SetTexto(QStringLiteral("7,50"));
    // Row 1 is empty and row 2 holds 7,50; both must end as 25,00, which shows that nothing of the
    // old value is kept.
    for (const int linha : {1, 2}) {
        const QPoint centro = grade.visualRect(grade.model()->index(linha, 1)).center();
        QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, centro);
        QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, centro);
        ASSERT_NE(grade.EditorAberto(), nullptr) << linha;
        QTest::keyClicks(grade.EditorAberto(), QStringLiteral("25"));
        EXPECT_TRUE(grade.FechaEditor());
        EXPECT_EQ(m_item.Tributaveis().GetRendimento(linha).GetTexto(), QStringLiteral("25,00")) << linha;
    }
}

// A pasted amount goes in as its keys: one that typing refuses (more
// integer digits than the cell takes, a second comma, a letter) is refused
// whole, the cell keeping its value, as a refused key is, without a word.
TEST_F(Grades, TextoColadoQueADigitacaoRecusaERecusadoInteiro)
{
    TZelmGridRendimentosDeducoes grade;
    grade.SetItem(&m_item);
    Mostra(grade);
    m_item.Tributaveis().GetRendimento(1).SetTexto(QStringLiteral("7,50"));
    // These differ from an amount with too many decimals, such as 12,3456, which is accepted and
    // cut to 12,34.
    for (const char *colado : {"999999999999999", "12,,5", "12a"}) {
        SCOPED_TRACE(colado);
        grade.SelecionaCelula(1, 1);
        QApplication::clipboard()->setText(QString::fromLatin1(colado));
        QTest::keyClick(&grade, Qt::Key_V, Qt::ControlModifier);
        ASSERT_NE(grade.EditorAberto(), nullptr);
        // The editor opens even for a refused paste, but with the stored value in it, so closing
        // it writes the same 7,50 back.
        EXPECT_EQ(grade.EditorAberto()->text(), QStringLiteral("7,50"));
        EXPECT_TRUE(grade.FechaEditor());
        EXPECT_EQ(m_item.Tributaveis().GetRendimento(1).GetTexto(), QStringLiteral("7,50"));
    }
    EXPECT_TRUE(m_mensagens.textos().isEmpty());
}

TEST_F(Grades, CopiaTextoCruOuDeExibicao)
{
    m_item.Tributaveis().GetRendimento(1).SetTexto(QStringLiteral("1234,5"));
    TZelmGridRendimentosDeducoes grade;
    grade.SetItem(&m_item);
    Mostra(grade);
    QTest::keyClick(&grade, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1234,50"));
    // Read-only changes what a copy takes: the plain 1234,50 while the grid can be edited, the
    // text as shown, 1.234,50, once it cannot.
    grade.SetReadOnly(true);
    QTest::keyClick(&grade, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1.234,50"));
}

TEST_F(Grades, DeducaoPorTipoRecalculaOTotalDoMes)
{
    TZelmGridRendimentosDeducoes grade;
    grade.SetItem(&m_item);
    // Gives April another deduction first. Typing 10 in the official pension must then make 5 + 10
    // = 15, so the month's total is summed from its parts and not overwritten by the last one.
    m_item.Tributaveis().GetDeducaoPP(4).SetTexto(QStringLiteral("5"));
    Mostra(grade);
    // Displayed column 3 is the official pension (the illness column is hidden).
    grade.SelecionaCelula(3, 4);
    Digita(grade, QStringLiteral("10"));
    EXPECT_TRUE(grade.FechaEditor());
    EXPECT_EQ(m_item.Tributaveis().GetDeducao(4).GetTexto(), QStringLiteral("15,00"));
    EXPECT_EQ(grade.ObtemTextoCelula(2, 4), QStringLiteral("15,00"));
}

TEST_F(Grades, ColunasOcultasSaoPuladasNoMapeamento)
{
    TZelmGridRendimentosDeducoes grade;
    grade.SetMultiLinha(true);
    EXPECT_EQ(grade.ColCount(), 8);
    grade.SetDeducaoPP(false);
    EXPECT_EQ(grade.ColCount(), 7);
    std::vector<int> modelo;
    for (int c = 0; c < grade.ColCount(); ++c)
        modelo.push_back(grade.ColunaModelo(c));
    // There are nine model columns. Position 2, the illness column, is hidden from the start and
    // position 5 was just turned off, so the displayed columns skip both.
    EXPECT_EQ(modelo, (std::vector<int>{0, 1, 3, 4, 6, 7, 8}));
    grade.resize(591, 269);
    EXPECT_EQ(grade.ObtemTextoCelula(3, 0), QStringLiteral("Previdência") + Cr + QStringLiteral("Oficial"));
    EXPECT_EQ(grade.ObtemTextoCelula(6, 0), QStringLiteral("Imposto") + Cr + QStringLiteral("Retido"));
    EXPECT_EQ(grade.ObtemTextoCelula(0, 13), QStringLiteral("Totais"));
    EXPECT_EQ(grade.ObtemTextoCelula(0, 14), QStringLiteral("13º Salário"));
    // No item was given to this grid, and the totals still read 0,00.
    EXPECT_EQ(grade.ObtemTextoCelula(1, 13), QStringLiteral("0,00"));

    grade.SetMolestia(true);
    EXPECT_EQ(grade.ObtemTextoCelula(2, 0),
              QStringLiteral("Rend Isento") + Cr + QStringLiteral("Moléstia Grave"));
    // With the illness column on, position 2 is the same displayed and in the model, so the title
    // set for 2 is read back at 2.
    grade.SetTituloColuna(2, QStringLiteral("Outro"));
    grade.resize(590, 269);
    EXPECT_EQ(grade.ObtemTextoCelula(2, 0), QStringLiteral("Outro"));
}

// One case of the table: the item's code, whether the illness column is shown, the value given to
// ModoMolestia, and the displayed columns expected to be locked in January.
struct Travas
{
    const char *codigo;
    bool molestia;
    bool modoMolestia;
    std::vector<int> travadas;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter, so it has to stay
// in the namespace of Travas.
void PrintTo(const Travas &travas, std::ostream *saida)
{
    *saida << travas.codigo << (travas.molestia ? "_molestia" : "") << (travas.modoMolestia ? "_modo" : "");
}

class TravasPorCodigo : public Grades, public ::testing::WithParamInterface<Travas>
{
};

// The grid is never shown here: PodeEditarCelula answers from the item and the grid's settings
// alone.
TEST_P(TravasPorCodigo, ColunasTravadasNaLinhaDeJaneiro)
{
    m_item.CodigoRetencao().SetCodigo(QString::fromLatin1(GetParam().codigo));
    TZelmGridRendimentosDeducoes grade;
    grade.SetItem(&m_item);
    grade.SetMolestia(GetParam().molestia);
    grade.ModoMolestia = GetParam().modoMolestia;
    std::vector<int> travadas;
    // Starts at 1 because column 0 holds the names of the rows.
    for (int c = 1; c < grade.ColCount(); ++c) {
        if (!grade.PodeEditarCelula(c, 1))
            travadas.push_back(c);
    }
    EXPECT_EQ(travadas, GetParam().travadas);
}

// A number means a different column depending on the second field. In the case of 5565 the illness
// column is hidden and 3 is the official pension; in the first case of 5928 it is shown and 3 is
// the month's total of deductions. For 0561 with that column shown, ModoMolestia alone changes the
// locks from 2 to 1, 5 and 7.
INSTANTIATE_TEST_SUITE_P(Tabela, TravasPorCodigo,
                         ::testing::Values(Travas{"0561", false, false, {}}, Travas{"5565", false, true, {3}},
                                           Travas{"5928", true, true, {1, 3, 5, 7}},
                                           Travas{"5928", false, true, {}}, Travas{"0561", true, false, {2}},
                                           Travas{"0561", true, true, {1, 5, 7}}));

TEST_F(Grades, AnoDe2003RecusaJaneiroDoCodigoExtinto)
{
    m_declaracao.SetAnoCalendario(QStringLiteral("2003"));
    m_item.CodigoRetencao().SetCodigo(QStringLiteral("6904"));
    TZelmGridRendimentosDeducoes grade;
    grade.SetItem(&m_item);
    Mostra(grade);
    grade.SelecionaCelula(1, 1);
    // The second decimal makes the grid store the amount without closing the editor by hand; for
    // January that is refused with message 119, and the value stays zero.
    Digita(grade, QStringLiteral("10,00"));
    EXPECT_EQ(m_mensagens.textos(), QStringList{TErro::FormataMensagem(119, QStringLiteral("6904"))});
    EXPECT_TRUE(m_item.Tributaveis().GetRendimento(1).Zerado());

    grade.SelecionaCelula(1, 2);
    Digita(grade, QStringLiteral(",5"));
    EXPECT_TRUE(grade.FechaEditor());
    EXPECT_EQ(m_item.Tributaveis().GetRendimento(2).GetTexto(), QStringLiteral("0,50"));
    // February takes the amount for the same code, so the only message is still the one from
    // January.
    EXPECT_EQ(m_mensagens.textos().size(), 1);
}

TEST_F(Grades, CompensacaoTotalDoMes)
{
    // Set on the item because this column cannot be selected in the grid; with the 5 typed beside
    // it the month adds up to 15,00.
    m_item.Tributaveis().GetImpostoRetido(3).SetTexto(QStringLiteral("10"));
    TZelmGridCompensacao grade;
    grade.SetItem(&m_item);
    Mostra(grade);
    grade.SelecionaCelula(2, 3);
    Digita(grade, QStringLiteral("5"));
    EXPECT_TRUE(grade.FechaEditor());
    EXPECT_EQ(grade.ObtemTextoCelula(4, 3), QStringLiteral("15,00"));
    // The other months are empty, so the totals row repeats the sum of March.
    EXPECT_EQ(grade.ObtemTextoCelula(4, TZelmGridMeses::LinhaTotais), QStringLiteral("15,00"));
    EXPECT_EQ(grade.ObtemTextoCelula(1, 0), QStringLiteral("Imposto Retido"));
}

TEST_F(Grades, IsentosTitulosPorCodigoEColunasOcultas)
{
    TZelmGridIsentos grade;
    grade.SetItem(&m_item);
    EXPECT_EQ(grade.ObtemTextoCelula(1, 0),
              QStringLiteral("Parcela Isenta") + Cr + QStringLiteral("65 Anos"));
    m_item.CodigoRetencao().SetCodigo(QStringLiteral("3533"));
    // Nothing told the grid that the code changed, so the title has to be worked out from the item
    // each time it is read.
    EXPECT_EQ(grade.ObtemTextoCelula(1, 0), QStringLiteral("Parcela isenta de aposentadoria para") + Cr +
                                                QStringLiteral("maiores de 65 (sessenta e cinco) anos"));
    for (int c = 3; c <= 6; ++c)
        EXPECT_FALSE(grade.PodeEditarCelula(c, TZelmGridMeses::LinhaDecimoTerceiro)) << c;
    EXPECT_TRUE(grade.PodeEditarCelula(2, TZelmGridMeses::LinhaDecimoTerceiro));

    grade.SetColunaVisivel(2, false);
    // Applies the change of visibility to the widths. A column hidden in this grid keeps its
    // position with width 0, while the deductions grid leaves it out of ColCount().
    grade.RefazColunas();
    EXPECT_EQ(grade.columnWidth(2), 0);
    EXPECT_FALSE(grade.PodeEditarCelula(2, 1));
    int soma = 0;
    for (int c = 0; c < grade.ColCount(); ++c)
        soma += grade.columnWidth(c);
    // The space of the hidden column goes to the others, so the widths still fill the grid.
    EXPECT_EQ(soma, grade.width());
}

TEST_F(Grades, SoltarValorSoEmItemGravadoECelulaEditavel)
{
    TZelmGridRendimentosDeducoes grade;
    grade.SetItem(&m_item);
    Mostra(grade);
    TDragMonetario dados(QStringLiteral("77,10"));
    // Sends the drop even when the drag was refused on entering, so a refused cell is also checked
    // to ignore the drop itself. The result is whether the entering drag was accepted.
    const auto solta = [&](int coluna, int linha) {
        const QPoint ponto = grade.visualRect(grade.model()->index(linha, coluna)).center();
        QDragEnterEvent entrada(ponto, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grade.viewport(), &entrada);
        QDropEvent soltura(ponto, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grade.viewport(), &soltura);
        return entrada.isAccepted();
    };
    EXPECT_FALSE(solta(1, 5));
    EXPECT_TRUE(m_item.Tributaveis().GetRendimento(5).Zerado());
    // Until now the item had no key, and the same cell refused the drop. With a key, the cell
    // still has to be one that can be edited, which the totals row is not.
    m_item.SetChave(QStringLiteral("1"));
    EXPECT_FALSE(solta(1, TZelmGridMeses::LinhaTotais));
    EXPECT_TRUE(solta(1, 5));
    EXPECT_EQ(m_item.Tributaveis().GetRendimento(5).GetTexto(), QStringLiteral("77,10"));
}

TEST_F(Grades, DicaDaCelulaSobOMouse)
{
    TZelmGridRendimentosDeducoes grade;
    grade.OnHint = [](int coluna, int linha, QString &texto, bool &podeMostrar) {
        texto = QStringLiteral("%1/%2").arg(coluna).arg(linha);
        podeMostrar = linha != 0;
    };
    Mostra(grade);
    // visualRect counts from the viewport, while the hint is asked for in the grid's own
    // coordinates, so the rectangle is moved by the viewport's position.
    const QRect celula = grade.visualRect(grade.model()->index(2, 3)).translated(grade.viewport()->pos());
    QString texto;
    bool podeMostrar = true;
    QRect area;
    grade.MostraDicaCelula(celula.center(), texto, podeMostrar, area);
    EXPECT_EQ(texto, QStringLiteral("3/2"));
    EXPECT_TRUE(podeMostrar);
    // The hint's area is the cell grown by one pixel on each side.
    EXPECT_EQ(area, celula.adjusted(-1, -1, 1, 1));
}

TEST_F(Grades, AlturasELargurasPreenchemAGrade)
{
    TZelmGridCompensacao grade;
    // Resizing alone lays out the rows and columns; the grid is never shown.
    grade.resize(590, 269);
    int altura = 0;
    for (int r = 0; r < grade.RowCount(); ++r)
        altura += grade.rowHeight(r);
    int largura = 0;
    for (int c = 0; c < grade.ColCount(); ++c)
        largura += grade.columnWidth(c);
    EXPECT_EQ(altura, 269 - 3);
    EXPECT_EQ(largura, 590);
    // 266 / 15 gives 17 pixels for a month's row. Fifteen rows of 17 make only 255, so the 11
    // pixels left over have to go to other rows for the sum above to hold.
    EXPECT_EQ(grade.rowHeight(1), (269 - 3) / 15);
}
} // namespace
