/*
 * Checks a month-by-month grid in a real window: which columns it shows, their widths, its totals,
 * which cells accept typing and how many digits they take. The fixture lends the grid an in-memory
 * item, which a test may fill before the window is shown. Mostra has to run before m_grade is
 * used, because the grid is created there. Cells are addressed by column first and row second: row
 * 0 holds the titles, rows 1 to 12 the months and row 13 the totals.
 */
#include "shell/controles/ZelmGridRra.h"
#include "domain/itens/SerieMensal.h"
#include "shell/RraTeste.h"
#include "support/BancoTeste.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <vector>

namespace {
using Celula = std::pair<int, int>;

const QChar Cr(13);

QString Linhas(const char *primeira, const char *segunda)
{
    return QString::fromUtf8(primeira) + Cr + QString::fromUtf8(segunda);
}

class GradeRra : public ::testing::Test
{
protected:
    void Mostra()
    {
        auto *layout = new QVBoxLayout(&m_janela);
        m_grade = new TZelmGridRra(&m_janela);
        layout->addWidget(m_grade);
        layout->addWidget(new QLineEdit(&m_janela));
        m_grade->setFixedSize(589, 269);
        m_grade->SetRra(&m_rra);
        m_janela.show();
        m_janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_janela));
        m_grade->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    void Digita(const QString &texto)
    {
        // The focus widget is looked up again for every key: the first key can open an editor over
        // the cell, and the following ones must reach that editor, not the grid.
        for (const QChar tecla : texto) {
            QTest::keyClicks(QApplication::focusWidget(), QString(tecla));
            QApplication::processEvents();
        }
    }

    QStringList Titulos() const
    {
        QStringList titulos;
        for (int c = 0; c < m_grade->ColCount(); ++c)
            titulos << m_grade->ObtemTextoCelula(c, 0);
        return titulos;
    }

    RegistroMensagens m_mensagens;
    // Declared before m_janela so that it is destroyed after it: the grid, a child of that window,
    // is given this object's address.
    RraEmMemoria m_rra;
    QWidget m_janela;
    TZelmGridRra *m_grade = nullptr;
};

TEST_F(GradeRra, TitulosEColunasPelasChaves)
{
    const QString mes = QStringLiteral("Mês");
    const QString rendimento = Linhas("Rendimento", "Tributável");
    const QString molestia = Linhas("Rend Isento", "Moléstia Grave");
    const QString oficial = Linhas("Previdência", "Oficial");
    const QString pensao = Linhas("Pensão", "Alimentícia");
    const QString retido = Linhas("Imposto", "Retido");
    const QString parcela = Linhas("Parcela Isenta", "65 Anos");
    const QString custas = Linhas("Despesas", "Acão Judicial");
    const QString meses = Linhas("Quantidade", "de Meses");
    struct Caso
    {
        bool molestia;
        bool parcela;
        QStringList titulos;
    };
    const std::vector<Caso> casos = {
        {true, true, {mes, rendimento, molestia, oficial, pensao, retido, parcela, custas, meses}},
        {false, true, {mes, rendimento, oficial, pensao, retido, parcela, custas, meses}},
        {true, false, {mes, rendimento, molestia, oficial, pensao, retido, custas, meses}},
        {false, false, {mes, rendimento, oficial, pensao, retido, custas, meses}},
    };
    Mostra();
    // One grid passes through the four combinations, so a column is brought back as well as
    // hidden: 9, 8, 8 and then 7 columns.
    for (const Caso &caso : casos) {
        m_grade->SetMostraMolestia(caso.molestia);
        m_grade->SetMostraParcelaIsenta(caso.parcela);
        EXPECT_EQ(Titulos(), caso.titulos) << caso.molestia << caso.parcela;
        // No 13th salary: the last row is the totals.
        EXPECT_EQ(m_grade->RowCount(), 14);
        EXPECT_EQ(m_grade->ObtemTextoCelula(0, 13), QStringLiteral("Totais"));
        // The last column is one pixel narrower than the others.
        const int colunas = m_grade->ColCount();
        // Integer division: with nine columns, the width left by column 0 is split among eight and
        // the remainder is dropped.
        const int w = (589 - m_grade->columnWidth(0)) / (colunas - 1);
        EXPECT_EQ(m_grade->columnWidth(1), w);
        EXPECT_EQ(m_grade->columnWidth(colunas - 1), w - 1);
    }
    // A 13th-salary row never appears.
    m_grade->SetDecimoTerceiro(true);
    EXPECT_EQ(m_grade->RowCount(), 14);
}

TEST_F(GradeRra, ValoresTotaisEMesesDepoisDoEvento)
{
    m_rra.GetSerie(IRraGrade::Rendimento).Mes(1).SetTexto(QStringLiteral("1000"));
    m_rra.GetSerie(IRraGrade::Rendimento).Mes(2).SetTexto(QStringLiteral("234,5"));
    m_rra.GetSerie(IRraGrade::Custas).Mes(3).SetTexto(QStringLiteral("10"));
    // Month 6 is the last one open to editing: below, row 7 and the totals row refuse it in every
    // value column.
    m_rra.m_mesEvento = 6;
    Mostra();
    m_grade->SetMostraMolestia(false);
    // Displayed column 6 is the legal costs once the illness column is hidden.
    EXPECT_EQ(m_grade->ObtemTextoCelula(1, 2), QStringLiteral("234,50"));
    // 1000 + 234,5, shown with a point for the thousands and two decimals after the comma.
    EXPECT_EQ(m_grade->ObtemTextoCelula(1, 13), QStringLiteral("1.234,50"));
    EXPECT_EQ(m_grade->ObtemTextoCelula(6, 3), QStringLiteral("10,00"));
    EXPECT_EQ(m_grade->ObtemTextoCelula(6, 13), QStringLiteral("10,00"));
    for (int c = 1; c < m_grade->ColCount(); ++c) {
        EXPECT_TRUE(m_grade->PodeEditarCelula(c, 6)) << c;
        EXPECT_FALSE(m_grade->PodeEditarCelula(c, 7)) << c;
        EXPECT_FALSE(m_grade->PodeEditarCelula(c, 13)) << c;
    }
    // Row 6 is the last editable month here, so Down goes to the first month of the next column
    // instead of to row 7.
    m_grade->SelecionaCelula(1, 6);
    QTest::keyClick(m_grade, Qt::Key_Down);
    EXPECT_EQ(Celula(m_grade->Col(), m_grade->Row()), Celula(2, 1));

    // With no item the values still paint, as zero.
    m_grade->SetRra(nullptr);
    EXPECT_EQ(m_grade->ObtemTextoCelula(1, 1), QStringLiteral("0,00"));
    EXPECT_EQ(m_grade->ObtemTextoCelula(1, 13), QStringLiteral("0,00"));
    // Without an item there is no event month to stop at, so December can be edited.
    EXPECT_TRUE(m_grade->PodeEditarCelula(1, 12));
}

TEST_F(GradeRra, DigitosDaQuantidadeDeMesesPelasColunasMostradas)
{
    Mostra();
    // Typing starts at the first month of column 1, where the grid stands when it gets the focus;
    // of the four decimals typed, the stored text keeps two.
    Digita(QStringLiteral("12,3456"));
    EXPECT_EQ(m_rra.GetSerie(IRraGrade::Rendimento).Mes(1).GetTexto(), QStringLiteral("12,34"));

    // The integer digits go by displayed column, not by what it holds: the
    // number of months takes three with both extra columns shown or only the
    // illness one hidden, six with only the exempt part hidden, eleven with
    // both hidden.
    const struct
    {
        bool molestia;
        bool parcela;
        int digitos;
    } casos[] = {{true, true, 3}, {false, true, 3}, {true, false, 6}, {false, false, 11}};
    const QString doze = QStringLiteral("123456789012");
    for (const auto &caso : casos) {
        m_grade->SetMostraMolestia(caso.molestia);
        m_grade->SetMostraParcelaIsenta(caso.parcela);
        // The number of months is the last column whichever of the others are hidden.
        const int coluna = m_grade->ColCount() - 1;
        m_grade->SelecionaCelula(coluna, 4);
        Digita(doze);
        ASSERT_NE(m_grade->EditorAberto(), nullptr);
        EXPECT_EQ(m_grade->EditorAberto()->text(), doze.left(caso.digitos)) << caso.molestia << caso.parcela;
        // Leaves the editor before the next case changes the columns under it.
        QTest::keyClick(m_grade->EditorAberto(), Qt::Key_Escape);
    }

    // With three digits one decimal ends the cell and the walk moves on.
    m_grade->SetMostraMolestia(true);
    m_grade->SetMostraParcelaIsenta(true);
    m_grade->SelecionaCelula(8, 4);
    // The 4 comes when the three integer digits are already taken and is dropped, which leaves
    // 123,5. Column 8 is the last, so the walk continues at column 1 of the next row.
    Digita(QStringLiteral("1234,5"));
    EXPECT_EQ(Celula(m_grade->Col(), m_grade->Row()), Celula(1, 5));
    EXPECT_EQ(m_grade->ObtemTextoCelula(8, 4), QStringLiteral("123,5"));
    EXPECT_TRUE(m_mensagens.textos().isEmpty());
}
} // namespace
