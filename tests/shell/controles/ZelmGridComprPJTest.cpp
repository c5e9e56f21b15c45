/*
 * Drives the statement grid with real key presses, mouse clicks and the clipboard, then checks
 * both the cells shown and the statement behind them. A test adds its items first and then calls
 * Mostra, which builds the window and hands the statement to the grid; a later change made
 * straight to the statement is followed by AtualizaLinhas. Cells are written as column and row,
 * with the titles in row 0, while the statement counts its lines from 0, so grid row 1 is Mes(0).
 * Column 2, the description, is where the keyboard walks and where the tests type text; the
 * amounts can be selected and copied but not changed.
 */
#include "shell/controles/ZelmGridComprPJ.h"
#include "domain/comprovantes/ComprovantePJ.h"
#include "domain/declaracao/BeneficiarioZelm.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "support/BancoTeste.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {
using Celula = std::pair<int, int>;

// A company's statement built from items of a declaration with no storage,
// and the grid over it in an active window, with a plain field after it.
class GradeComprPJ : public ::testing::Test
{
protected:
    // One item of the code with income in the given months (the tax
    // withheld a tenth of it).
    void AdicionaItem(const char *codigo, std::initializer_list<std::pair<int, int64_t>> meses)
    {
        // Held by pointer, so an item keeps its address when the vector grows and a reference
        // taken to it stays valid.
        m_itens.push_back(std::make_unique<TZelmItem>(m_declaracao, m_declaracao));
        TZelmItem &item = *m_itens.back();
        item.CodigoRetencao().SetCodigo(QString::fromLatin1(codigo));
        item.CodigoRetencao().SetRegime(QStringLiteral("C"));
        item.CodigoRetencao().SetResumo(QStringLiteral("Resumo ") + QString::fromLatin1(codigo));
        for (const auto &[mes, centavos] : meses) {
            item.Tributaveis().GetRendimento(mes).SetValor(Dinheiro::deCentavos(centavos));
            // Integer division drops the fraction: 123456 centavos give 12345, shown as 123,45 and
            // not 123,46.
            item.Tributaveis().GetImpostoRetido(mes).SetValor(Dinheiro::deCentavos(centavos / 10));
        }
        m_comprovante.AdicionaItem(item);
    }

    void Mostra()
    {
        auto *layout = new QVBoxLayout(&m_janela);
        m_grade = new TZelmGridComprPJ(&m_janela);
        layout->addWidget(m_grade);
        m_seguinte = new QLineEdit(&m_janela);
        layout->addWidget(m_seguinte);
        // The column widths expected by the tests are worked out from this 590.
        m_grade->setFixedWidth(590);
        m_grade->SetComprovante(&m_comprovante);
        m_janela.show();
        m_janela.activateWindow();
        // The grid can take the keyboard focus only in an active window, so activation is awaited
        // before setFocus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_janela));
        m_grade->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Types on the grid: the first key opens the editor, the others go on
    // in it.
    void Digita(const QString &texto) { QTest::keyClicks(m_grade, texto); }

    Celula Atual() const { return {m_grade->Col(), m_grade->Row()}; }

    // Records the current cell after each key press, so a wrong stop on the way shows even when
    // the last cell is right.
    std::vector<Celula> Caminho(int tecla, int vezes)
    {
        std::vector<Celula> caminho;
        for (int i = 0; i < vezes; ++i) {
            QTest::keyClick(m_grade, static_cast<Qt::Key>(tecla));
            caminho.push_back(Atual());
        }
        return caminho;
    }

    // Reads the text as displayed, with the thousands separator, so 123456 centavos come back as
    // 1.234,56.
    QStringList Linha(int linha) const
    {
        QStringList textos;
        for (int c = 0; c < m_grade->ColCount(); ++c)
            textos << m_grade->ObtemTextoCelula(c, linha);
        return textos;
    }

    // The model's index takes the row first, the reverse of this method's arguments. The click
    // goes to the viewport because visualRect answers in its coordinates.
    void Clica(int coluna, int linha)
    {
        const QPoint ponto = m_grade->visualRect(m_grade->model()->index(linha, coluna)).center();
        QTest::mouseClick(m_grade->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
    }

    RegistroMensagens m_mensagens;
    // The order of these members matters: the beneficiary takes the declaration's address and the
    // statement takes the beneficiary. Destruction runs backwards, so the window deletes the grid
    // before the statement it was given goes away.
    TZelm m_declaracao;
    TBeneficiarioZelm m_beneficiario{&m_declaracao};
    TComprovantePJ m_comprovante{m_beneficiario};
    std::vector<std::unique_ptr<TZelmItem>> m_itens;
    QWidget m_janela;
    // Null until Mostra runs; the window is its Qt parent and deletes it.
    TZelmGridComprPJ *m_grade = nullptr;
    QLineEdit *m_seguinte = nullptr;
};

TEST_F(GradeComprPJ, TitulosELinhasDoComprovante)
{
    AdicionaItem("1708", {{3, 123456}, {11, 5000}});
    AdicionaItem("5952", {{1, 99999999}});
    Mostra();
    EXPECT_EQ(m_grade->RowCount(), 4);
    // Four rows, the titles included, at 20 pixels each.
    EXPECT_EQ(m_grade->height(), 80);
    EXPECT_TRUE(m_grade->isVisible());
    EXPECT_EQ(Atual(), Celula(2, 1));
    EXPECT_EQ(Linha(0), (QStringList{QStringLiteral("Mês"), QStringLiteral("Código"),
                                     QStringLiteral("Descrição do rendimento"), QStringLiteral("Rendimento"),
                                     QStringLiteral("Imp. Retido")}));
    EXPECT_EQ(Linha(1),
              (QStringList{QStringLiteral("Mar"), QStringLiteral("1708"), QStringLiteral("Resumo 1708"),
                           QStringLiteral("1.234,56"), QStringLiteral("123,45")}));
    // Lines follow the order in which the items were added, not the calendar: November of 1708
    // stands before January of 5952.
    EXPECT_EQ(Linha(2),
              (QStringList{QStringLiteral("Nov"), QStringLiteral("1708"), QStringLiteral("Resumo 1708"),
                           QStringLiteral("50,00"), QStringLiteral("5,00")}));
    EXPECT_EQ(Linha(3),
              (QStringList{QStringLiteral("Jan"), QStringLiteral("5952"), QStringLiteral("Resumo 5952"),
                           QStringLiteral("999.999,99"), QStringLiteral("99.999,99")}));

    // The rows fit: the description takes all the width that is left.
    const std::vector<int> larguras = {36, 46, 590 - 266, 100, 84};
    // The other four columns take 36 + 46 + 100 + 84 = 266 pixels, which leaves 324 for the
    // description.
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(m_grade->columnWidth(c), larguras[static_cast<size_t>(c)]) << c;
}

TEST_F(GradeComprPJ, AlturaLimitadaEGradeOcultaSemLinhas)
{
    // Twelve items of one month each, and then one item of eight months, give the 20 lines
    // asserted below.
    for (int mes = 1; mes <= 12; ++mes)
        AdicionaItem(mes <= 10 ? "1708" : "3280", {{mes, 100}});
    AdicionaItem("5952", {{1, 100}, {2, 100}, {3, 100}, {4, 100}, {5, 100}, {6, 100}, {7, 100}, {8, 100}});
    ASSERT_EQ(m_comprovante.QuantidadeMeses(), 20);
    Mostra();
    // Twenty lines and the titles would need 21 x 20 = 420 pixels; the height stops at 320.
    EXPECT_EQ(m_grade->height(), 320);
    // Room is left for the vertical scroll bar, but never below 320.
    EXPECT_EQ(m_grade->columnWidth(2), 320);

    // Fifteen lines still fit in 320 pixels.
    m_comprovante.Limpa();
    AdicionaItem(
        "1708",
        {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}});
    AdicionaItem("5952", {{1, 1}, {2, 1}, {3, 1}});
    // The statement was changed behind the grid, so the rows and the height are brought up to date
    // by this call before they are checked.
    m_grade->AtualizaLinhas();
    EXPECT_EQ(m_grade->height(), 320);

    // With no lines the title row stays but the grid hides itself; the first line added later
    // shows it again, with its description current.
    m_comprovante.Limpa();
    m_grade->AtualizaLinhas();
    EXPECT_EQ(m_grade->RowCount(), 1);
    EXPECT_FALSE(m_grade->isVisible());

    AdicionaItem("1708", {{5, 100}});
    m_grade->AtualizaLinhas();
    EXPECT_TRUE(m_grade->isVisible());
    EXPECT_EQ(Atual(), Celula(2, 1));

    // A null statement acts as an empty one, and the titles can still be read.
    m_grade->SetComprovante(nullptr);
    EXPECT_EQ(m_grade->RowCount(), 1);
    EXPECT_FALSE(m_grade->isVisible());
    EXPECT_EQ(m_grade->ObtemTextoCelula(3, 0), QStringLiteral("Rendimento"));
}

TEST_F(GradeComprPJ, TecladoAndaSoPelaDescricao)
{
    AdicionaItem("1708", {{1, 100}, {2, 100}, {3, 100}});
    Mostra();
    EXPECT_EQ(Caminho(Qt::Key_Down, 2), (std::vector<Celula>{{2, 2}, {2, 3}}));
    EXPECT_EQ(Caminho(Qt::Key_Up, 1), (std::vector<Celula>{{2, 2}}));
    EXPECT_EQ(Caminho(Qt::Key_Return, 2), (std::vector<Celula>{{2, 3}, {2, 1}}));
    EXPECT_EQ(Caminho(Qt::Key_Right, 1), (std::vector<Celula>{{2, 2}}));
    EXPECT_EQ(Caminho(Qt::Key_Left, 2), (std::vector<Celula>{{2, 1}, {2, 3}}));

    // Past the last line Tab leaves the grid.
    QTest::keyClick(m_grade, Qt::Key_Tab);
    EXPECT_TRUE(m_seguinte->hasFocus());
    EXPECT_EQ(Atual(), Celula(2, 1));

    // The title row may not be selected; the other cells may, by the mouse.
    m_grade->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(m_grade->PodeEditarCelula(2, 0));
    EXPECT_TRUE(m_grade->PodeEditarCelula(0, 1));
    Clica(4, 2);
    EXPECT_EQ(Atual(), Celula(4, 2));
    QTest::keyClick(m_grade, Qt::Key_Tab);
    EXPECT_EQ(Atual(), Celula(2, 3));
}

TEST_F(GradeComprPJ, DescricaoDigitadaVaiAoComprovante)
{
    AdicionaItem("1708", {{1, 100}, {2, 100}});
    Mostra();
    Digita(QStringLiteral("Servicos, de consultoria"));
    ASSERT_NE(m_grade->EditorAberto(), nullptr);
    QTest::keyClick(m_grade->EditorAberto(), Qt::Key_Return);
    EXPECT_EQ(m_grade->EditorAberto(), nullptr);
    // A description is text: nothing is cut after its comma.
    EXPECT_EQ(m_comprovante.Mes(0).GetNaturezaRendimento(), QStringLiteral("Servicos, de consultoria"));
    EXPECT_TRUE(m_comprovante.Alterado());
    EXPECT_EQ(Atual(), Celula(2, 2));

    // F2 starts from the text shown; Esc keeps what was stored.
    m_grade->SelecionaCelula(2, 1);
    QTest::keyClick(m_grade, Qt::Key_F2);
    ASSERT_NE(m_grade->EditorAberto(), nullptr);
    EXPECT_EQ(m_grade->EditorAberto()->text(), QStringLiteral("Servicos, de consultoria"));
    QTest::keyClicks(m_grade->EditorAberto(), QStringLiteral(" e outros"));
    QTest::keyClick(m_grade->EditorAberto(), Qt::Key_Escape);
    EXPECT_EQ(m_comprovante.Mes(0).GetNaturezaRendimento(), QStringLiteral("Servicos, de consultoria"));

    // Emptied, the line goes back to the code's own text.
    QTest::keyClick(m_grade, Qt::Key_F2);
    m_grade->EditorAberto()->clear();
    // Closing on an empty text drops the typed description, so the cell shows the summary that
    // AdicionaItem gave the code.
    EXPECT_TRUE(m_grade->FechaEditor());
    EXPECT_TRUE(m_comprovante.Mes(0).UsaNaturezaPadrao());
    EXPECT_EQ(m_grade->ObtemTextoCelula(2, 1), QStringLiteral("Resumo 1708"));

    // No more is typed than the database keeps.
    m_grade->SelecionaCelula(2, 2);
    Digita(QString(120, QLatin1Char('x')));
    EXPECT_TRUE(m_grade->FechaEditor());
    EXPECT_EQ(m_comprovante.Mes(1).GetNaturezaRendimento(), QString(100, QLatin1Char('x')));
}

TEST_F(GradeComprPJ, ValoresNaoSaoEditados)
{
    AdicionaItem("1708", {{4, 123456}});
    Mostra();
    // Cleared after the setup, so Alterado can only turn true again through what is sent to the
    // grid.
    m_comprovante.SetAlterado(false);
    Clica(3, 1);
    ASSERT_EQ(Atual(), Celula(3, 1));
    Digita(QStringLiteral("12,3456"));
    QTest::keyClick(m_grade, Qt::Key_F2);
    QApplication::clipboard()->setText(QStringLiteral("99"));
    QTest::keyClick(m_grade, Qt::Key_V, Qt::ControlModifier);
    // One check covers the three ways tried to open an editor on an amount: typing, F2 and
    // pasting.
    EXPECT_EQ(m_grade->EditorAberto(), nullptr);
    EXPECT_EQ(m_comprovante.Mes(0).Rendimento().GetTexto(), QStringLiteral("1234,56"));
    EXPECT_FALSE(m_comprovante.Alterado());

    // A copy takes the amount as shown.
    QTest::keyClick(m_grade, Qt::Key_C, Qt::ControlModifier);
    // The clipboard held 99 until now, so this text proves that the copy took place.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1.234,56"));
    EXPECT_TRUE(m_mensagens.textos().isEmpty());
}
} // namespace
