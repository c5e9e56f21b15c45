/*
 * Drives the grid of a health plan's dependants as a user would, and checks the cells, the
 * messages and the rows that reach the file. SetUp stores an operator with one holder and opens
 * the editor on that holder, so each test begins with no dependants and a total of 1.000,00. The
 * usual path is novaLinha, cells filled with celula, then sai: moving the focus to the holder's
 * CPF is what makes the grid validate and store the row. Messages are mostly caught in m_respostas
 * and read with ultima, while dependentes reads the table itself, so a value shown but not stored
 * is noticed.
 */
#include "annexes/PlanoSaudeTeste.h"

#include "shell/JanelaLegivel.h"
#include "shell/mensagens/ExibidorMensagensJanela.h"
#include "shell/mensagens/FormMessageZelm.h"

#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using C = TfrDependentesPlanoSaude;

class DependentesPlanoSaudeTest : public TestePlanoSaude
{
protected:
    // An operator with one holder (1.000,00 paid), shown in the editor.
    void SetUp() override
    {
        {
            // Parents go first: the operator takes its stored id before the holder is built on
            // &plano. The block ends the DAOs and the objects before the editor is opened on the
            // same declaration.
            TkroPlanoSaudeDAO operadoras(*m_declaracao);
            TkroTitularPlanoSaudeDAO titulares(*m_declaracao);
            TkroPlanoSaude plano(m_declaracao.get());
            plano.Operadora().SetNi(cnpjOperadora(0));
            plano.Operadora().Nome().SetTexto(QStringLiteral("SAUDE SA"));
            plano.RegistroAns().SetTexto(QStringLiteral("123455"));
            plano.SetId(operadoras.Inclui(plano));
            TkroTitularPlanoSaude pessoa(&plano);
            pessoa.Titular().SetNi(cpfPessoa(0));
            pessoa.Titular().Nome().SetTexto(QStringLiteral("ANA"));
            pessoa.ValorPago().SetValor(Dinheiro::deInteiro(1000));
            m_idTitular = titulares.Inclui(pessoa);
        }
        abre();
        m_janela->Posicionar(QString::number(m_idTitular), QStringLiteral("55"), QStringLiteral("cpf"));
        QApplication::processEvents();
    }

    void novaLinha()
    {
        clica("btnIncluiDependente");
        QApplication::processEvents();
    }
    // Leaving the dependants for the holder's CPF.
    void sai() { foca(edit("edtCPFTitular")); }
    // With no message yet the index is -1, for which QList::value gives an empty string instead of
    // failing, so a missing message shows up as a plain mismatch.
    QString ultima() const { return m_respostas.textos.value(m_respostas.textos.size() - 1); }
    // Ordered by id, so the rows come in the order they were stored. The tests use the column
    // positions: 0 is the CPF, 2 the birth date as yyyymmdd, 4 the amount.
    QList<QVariantList> dependentes() const
    {
        return LinhasArquivo(arquivo(),
                             QStringLiteral("SELECT TPD_NR_PF_PJ, TPD_NOME, TPD_DT_NASC, TPD_TPRD_CD, "
                                            "TPD_VL_PAGO FROM TB_PS_DEPENDENTE ORDER BY TPD_ID"));
    }

    int32_t m_idTitular = 0;
};

TEST_F(DependentesPlanoSaudeTest, DependenteGravadoERelidoComDataDeDoisDigitos)
{
    EXPECT_EQ(controle<QLineEdit>("edtTotalPago")->text(), QStringLiteral("1.000,00"));
    novaLinha();
    EXPECT_EQ(contador("lblContadorDependente"), QStringLiteral("1/1"));
    celula(0, C::ColCpf, cpfPessoa(1));
    celula(0, C::ColNome, QStringLiteral("LUCAS"));
    celula(0, C::ColNascimento, QStringLiteral("05/03/10"));
    EXPECT_EQ(texto(0, C::ColNascimento), QStringLiteral("05/03/2010"));
    celula(0, C::ColRelacao, QStringLiteral("06"));
    // The third decimal is cut, not rounded: 10,999 gives 10,99 and not 11,00. With the holder's
    // 1.000,00 the total further down is 1.010,99.
    celula(0, C::ColValor, QStringLiteral("10,999"));
    EXPECT_EQ(texto(0, C::ColValor), QStringLiteral("10,99"));
    sai();
    EXPECT_TRUE(m_respostas.textos.isEmpty()) << m_respostas.textos.join(u'|').toStdString();
    // What is stored differs from what is shown: the CPF without its two check digits, the
    // relation as its bare code, and a null TPD_NOME for this row with a CPF, although LUCAS was
    // typed.
    EXPECT_EQ(dependentes(),
              (QList<QVariantList>{{cpfPessoa(1).left(9), QVariant(), QStringLiteral("20100305"),
                                    QStringLiteral("06"), 10.99}}));
    EXPECT_EQ(texto(0, C::ColCpf), TNi::FormataNi(cpfPessoa(1)));
    EXPECT_EQ(texto(0, C::ColRelacao), QStringLiteral("06 - Filho(a) ou enteado(a)"));
    EXPECT_EQ(controle<QLineEdit>("edtTotalPago")->text(), QStringLiteral("1.010,99"));

    // Without CPF: written all the same; a two-digit 11 is in the 1900s.
    novaLinha();
    celula(1, C::ColNome, QStringLiteral("MARIA"));
    // Together with the first row this fixes the turning point for two-digit years: 10 is read as
    // 2010, 11 as 1911.
    celula(1, C::ColNascimento, QStringLiteral("05/03/11"));
    EXPECT_EQ(texto(1, C::ColNascimento), QStringLiteral("05/03/1911"));
    celula(1, C::ColValor, QStringLiteral("5"));
    sai();
    EXPECT_EQ(dependentes().size(), 2);
    EXPECT_EQ(dependentes().value(1).value(2), QStringLiteral("19110305"));
    EXPECT_EQ(grade()->rowCount(), 2);
}

TEST_F(DependentesPlanoSaudeTest, CpfsRecusados)
{
    novaLinha();
    // cpfPessoa(0) is the holder's own CPF, from SetUp, and is refused with message 255. The same
    // CPF on two dependants is another case, message 261, which needs the first row stored before
    // the second is typed.
    celula(0, C::ColCpf, cpfPessoa(0));
    EXPECT_EQ(ultima(), msg(255, TNi::FormataNi(cpfPessoa(0))));
    corrige(cpfPessoa(1));
    EXPECT_EQ(texto(0, C::ColCpf), TNi::FormataNi(cpfPessoa(1)));
    celula(0, C::ColNome, QStringLiteral("LUCAS"));
    celula(0, C::ColValor, QStringLiteral("1"));
    sai();
    ASSERT_EQ(dependentes().size(), 1);

    foca(grade());
    novaLinha();
    celula(1, C::ColCpf, cpfPessoa(1));
    EXPECT_EQ(ultima(), msg(261, TNi::FormataNi(cpfPessoa(1))));
}

TEST_F(DependentesPlanoSaudeTest, LinhaSemNomeOuValorNaoEGravada)
{
    novaLinha();
    celula(0, C::ColNome, QStringLiteral("LUCAS"));
    sai();
    EXPECT_EQ(ultima(), msg(259, QStringLiteral("LUCAS")));
    // A refused row stays in the grid with the missing cell current, so the test goes on with the
    // same row 0: first a name without an amount, then an amount without a name.
    EXPECT_EQ(grade()->currentColumn(), C::ColValor);
    celula(0, C::ColNome, QString());
    celula(0, C::ColValor, QStringLiteral("7"));
    sai();
    EXPECT_EQ(ultima(), msg(49));
    EXPECT_TRUE(dependentes().isEmpty());
}

TEST_F(DependentesPlanoSaudeTest, ValorDigitadoComOitoDigitosInteiros)
{
    novaLinha();
    QTableWidget *g = grade();
    g->setCurrentCell(0, C::ColValor);
    g->edit(g->model()->index(0, C::ColValor));
    QApplication::processEvents();
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // Eight integer digits are the limit, so the ninth opens the decimals: 123456789 becomes
    // 12345678,9. The second comma and the letter typed next are both dropped.
    QTest::keyClicks(editor, QStringLiteral("123456789"));
    EXPECT_EQ(editor->text(), QStringLiteral("12345678,9"));
    QTest::keyClicks(editor, QStringLiteral(",a"));
    EXPECT_EQ(editor->text(), QStringLiteral("12345678,9"));
}

TEST_F(DependentesPlanoSaudeTest, LinhaIntocadaSaiSemMensagemEEscCancela)
{
    novaLinha();
    sai();
    EXPECT_TRUE(m_respostas.textos.isEmpty());
    // A row in which nothing was typed is dropped in silence on leaving. The counter still reads
    // 1/1 although the grid has no rows.
    EXPECT_EQ(grade()->rowCount(), 0);
    EXPECT_EQ(contador("lblContadorDependente"), QStringLiteral("1/1"));

    foca(grade());
    novaLinha();
    celula(0, C::ColNome, QStringLiteral("LUCAS"));
    // The answer is queued before Esc, since the question is put while the key is being handled.
    // This one is read back from TFormMessageZelm, not from m_respostas.
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Sim});
    foca(grade());
    QTest::keyClick(grade(), Qt::Key_Escape);
    ASSERT_EQ(TFormMessageZelm::MensagensRespondidas().size(), 1);
    EXPECT_EQ(TFormMessageZelm::MensagensRespondidas().at(0).texto,
              QStringLiteral("Deseja cancelar as alterações?"));
    EXPECT_EQ(TFormMessageZelm::MensagensRespondidas().at(0).titulo, QStringLiteral("Cancelar"));
    TFormMessageZelm::LimpaRespostas();
    EXPECT_EQ(grade()->rowCount(), 0);
    EXPECT_TRUE(dependentes().isEmpty());
}

// The birth date is typed in digits, as the payment dates are: the slashes
// come by themselves. A double click then typing replaces the cell's text.
// The titles stay whole while a cell is edited (its title turns bold).
TEST_F(DependentesPlanoSaudeTest, DataDeNascimentoDigitadaSoComNumeros)
{
    novaLinha();
    celula(0, C::ColNome, QStringLiteral("LUCAS"));
    QTableWidget *g = grade();
    // Clicks go to the viewport, where an item view takes its mouse events and to which
    // visualRect's coordinates refer. The double click follows a plain one, as it does with a real
    // mouse.
    const auto aponta = [g](int coluna, bool duplo) {
        const QPoint centro = g->visualRect(g->model()->index(0, coluna)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centro);
        if (duplo)
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, centro);
        QApplication::processEvents();
    };
    aponta(C::ColNascimento, false);
    // The first digit goes to the grid, which opens the editor with it; the other seven go to that
    // editor, now holding the focus. 1 and 0052010 make 10/05/2010.
    QTest::keyClicks(g, QStringLiteral("1"));
    ASSERT_NE(qobject_cast<QLineEdit *>(QApplication::focusWidget()), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0052010"));
    EXPECT_EQ(qobject_cast<QLineEdit *>(QApplication::focusWidget())->text(), QStringLiteral("10/05/2010"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(texto(0, C::ColNascimento), QStringLiteral("10/05/2010"));
    JanelaLegivel::esperaColunasInteiras(*g);

    aponta(C::ColNascimento, true);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("03022011"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(texto(0, C::ColNascimento), QStringLiteral("03/02/2011"));
    // With the slashes too, over the date there, a one-digit day or month
    // completed by the slash typed after it.
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("25/12/2012"), QStringLiteral("25/12/2012")},
        {QStringLiteral("5/6/2013"), QStringLiteral("05/06/2013")},
        {QStringLiteral("0/11/2013"), QStringLiteral("01/11/2013")},
    };
    // Each pass types over the date left by the one before. A single digit is padded by its slash,
    // 5/6/2013 giving 05/06/2013, and a lone 0 becomes the first day, 01.
    for (const auto &[digitado, guardada] : casos) {
        SCOPED_TRACE(digitado.toStdString());
        aponta(C::ColNascimento, true);
        // Looked up again in each pass, as Return closed the editor of the previous one.
        editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, digitado);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(texto(0, C::ColNascimento), guardada);
    }
    EXPECT_TRUE(m_respostas.textos.isEmpty()) << m_respostas.textos.join(u'|').toStdString();
}

// Enter on the OK of a cell's error, as the keyboard sends it, closes the
// message once: the key never reaches the cell behind it, which opens
// again with the refused text.
TEST_F(DependentesPlanoSaudeTest, EnterNoOkDoErroDeUmaCelulaFechaAMensagemUmaVez)
{
    // Shows real message windows in place of the recorder m_respostas, since the test is about
    // where the Enter key goes.
    TExibidorMensagensJanela::Instala();
    QStringList mostradas;
    // Remembers the window already answered, so that one message seen by several ticks counts
    // once. A QPointer turns null when its window is destroyed, so a later message at the same
    // address is not taken for the old one.
    QPointer<QWidget> ultima;
    QTimer vigia;
    // The message is modal and holds up celula until it is closed, so the answer has to come from
    // a timer, which goes on firing in the message's own event loop.
    QObject::connect(&vigia, &QTimer::timeout, [&mostradas, &ultima] {
        QWidget *janela = QApplication::activeModalWidget();
        if (janela == nullptr || janela->objectName() != QStringLiteral("FormMessageZelm") ||
            !janela->isVisible() || janela == ultima)
            return;
        ultima = janela;
        mostradas << janela->findChild<QLabel *>(QStringLiteral("Label1"))->text();
        // Sent to the native window and not to the button, so the key takes the route of a real
        // one and could reach the cell if the message let it through.
        QTest::keyClick(janela->windowHandle(), Qt::Key_Return);
    });
    vigia.start(20);
    novaLinha();
    celula(0, C::ColNome, QStringLiteral("LUCAS"));
    celula(0, C::ColNascimento, QStringLiteral("10052"));
    // Leaves time for some fifteen more ticks of 20 ms, enough to catch a second message if the
    // same Enter had set one off.
    QTest::qWait(300);
    vigia.stop();
    // Puts the recorder back before the assertions, as a failing ASSERT leaves the test at once.
    InstalaExibidorMensagens(&m_respostas);

    ASSERT_EQ(mostradas.size(), 1) << mostradas.join(u'|').toStdString();
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("10/05/2"));
    EXPECT_EQ(grade()->currentColumn(), C::ColNascimento);
}

TEST_F(DependentesPlanoSaudeTest, ExclusaoPergunta263)
{
    novaLinha();
    celula(0, C::ColNome, QStringLiteral("LUCAS"));
    celula(0, C::ColValor, QStringLiteral("3"));
    sai();
    // The row must be in the file first; otherwise the empty table checked after the deletion
    // would prove nothing.
    ASSERT_EQ(dependentes().size(), 1);
    foca(grade());
    m_respostas.respostas = {RespostaMensagem::Sim};
    clica("btnExcluiDependenteAtivo");
    EXPECT_EQ(ultima(), msg(263, QStringLiteral("LUCAS")));
    EXPECT_TRUE(dependentes().isEmpty());
    // The total falls back from 1.003,00 to the holder's own amount.
    EXPECT_EQ(controle<QLineEdit>("edtTotalPago")->text(), QStringLiteral("1.000,00"));
}

} // namespace
