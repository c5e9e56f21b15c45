#include "PrincipalAnexosTeste.h"

#include "annexes/health_plans/FrDependentesPlanoSaude.h"
#include "annexes/payments_abroad/FrValoresRemessa.h"
#include "support/ConteudoBanco.h"

#include <QComboBox>
#include <QDir>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

// A grid's cell whose text brings a message, typed and left with Tab in the
// main window, the real message window answered with a click on its OK:
// the message runs after the grid's commit of the cell, so the program goes
// on, and the message opens over the grid's window.
namespace {

class MensagensDaGradeTest : public TestePrincipalAnexos
{
protected:
    QString arquivo() const
    {
        return QDir(m_programa.dados()).filePath(m_principal->DeclaracaoAtual().GetArquivo());
    }

    // The key typed where the focus is, as the user's keyboard sends it.
    static void tecla(Qt::Key qual) { QTest::keyClick(QApplication::focusWidget(), qual); }
    static void digitaAqui(const QString &texto)
    {
        for (const QChar c : texto)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }

    // Lets the message window open, be read and closed; false when none did.
    bool esperaMensagem()
    {
        const bool veio = QTest::qWaitFor([this] { return !m_mensagens.isEmpty(); }, 3000);
        // Time for a second message, were there one, and for the view to
        // go on after the message.
        QTest::qWait(100);
        return veio;
    }

    // The window active as each message window shows: the one it belongs
    // to and opens over.
    void vigiaDono() { qApp->installEventFilter(&m_dono); }
    void TearDown() override
    {
        qApp->removeEventFilter(&m_dono);
        TestePrincipalAnexos::TearDown();
    }

    class TDono : public QObject
    {
    public:
        bool eventFilter(QObject *objeto, QEvent *evento) override
        {
            auto *janela = qobject_cast<QWidget *>(objeto);
            if (evento->type() == QEvent::Show && janela != nullptr && janela->isWindow() &&
                janela->objectName() == QStringLiteral("FormMessageZelm")) {
                janelas << QApplication::activeWindow();
                if (aoMostrar)
                    aoMostrar();
            }
            return false;
        }
        QList<QWidget *> janelas;
        // What the test looks at as each message shows.
        std::function<void()> aoMostrar;
    };
    TDono m_dono;
    QList<QWidget *> &m_donos = m_dono.janelas;
};

// Issue: a dependant's birth date typed as 29022015 and left with Tab
// brings "Verifique dia, mês e ano da data de nascimento"; its OK clicked,
// the program ended. The date is kept with its warning, and the row is
// stored as the sheet is left.
TEST_F(MensagensDaGradeTest, DataDeNascimentoComAvisoGuardadaDepoisDoOk)
{
    vigiaDono();
    incluiDependenteDeAna();
    ASSERT_EQ(TPaginaDeclaracao::tsPlanoSaude, m_principal->Quadro().PaginaAtiva());
    auto *grade = controle<QTableWidget>("grdDependente");
    ASSERT_EQ(grade->rowCount(), 1);
    ASSERT_EQ(grade->currentColumn(), TfrDependentesPlanoSaude::ColCpf);
    const QString dependente =
        QStringLiteral("222555888") + TNi::CalculaDigitosCpf(QStringLiteral("222555888"));
    digitaAqui(dependente);
    tecla(Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(grade->currentColumn(), TfrDependentesPlanoSaude::ColNome);
    digitaAqui(QStringLiteral("LUCAS"));
    tecla(Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(grade->currentColumn(), TfrDependentesPlanoSaude::ColNascimento);
    m_mensagens.clear();
    m_donos.clear();

    // The message comes once the view has closed the date's editor: never
    // while the view commits it.
    const QModelIndex data = grade->model()->index(0, TfrDependentesPlanoSaude::ColNascimento);
    bool editorAbertoNaMensagem = true;
    m_dono.aoMostrar = [&] { editorAbertoNaMensagem = grade->indexWidget(data) != nullptr; };
    digitaAqui(QStringLiteral("29022015"));
    tecla(Qt::Key_Tab);
    ASSERT_TRUE(esperaMensagem());
    m_dono.aoMostrar = nullptr;
    EXPECT_FALSE(editorAbertoNaMensagem);

    ASSERT_EQ(m_mensagens.size(), 1) << m_mensagens.join(u'|').toStdString();
    EXPECT_TRUE(
        m_mensagens.at(0).startsWith(QStringLiteral("Verifique dia, mês e ano da data de nascimento")))
        << m_mensagens.at(0).toStdString();
    ASSERT_EQ(m_donos.size(), 1);
    EXPECT_EQ(m_donos.at(0), m_principal.get());
    EXPECT_EQ(grade->rowCount(), 1);
    EXPECT_EQ(grade->item(0, TfrDependentesPlanoSaude::ColNascimento)->text(), QStringLiteral("29/02/2015"));
    // The walk goes on from the date, to the relation and the amount.
    EXPECT_EQ(grade->currentColumn(), TfrDependentesPlanoSaude::ColRelacao);
    digitaAqui(QStringLiteral("06"));
    tecla(Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(grade->currentColumn(), TfrDependentesPlanoSaude::ColValor);
    digitaAqui(QStringLiteral("50"));
    tecla(Qt::Key_Tab);
    QApplication::processEvents();
    QTest::mouseClick(controle("edtNomeTitular"), Qt::LeftButton);
    QApplication::processEvents();

    EXPECT_EQ(m_mensagens.size(), 1) << m_mensagens.join(u'|').toStdString();
    EXPECT_EQ(LinhasArquivo(arquivo(), QStringLiteral("SELECT TPD_DT_NASC FROM TB_PS_DEPENDENTE")),
              QList<QVariantList>{{QStringLiteral("20150229")}});
}

class DataDaRemessaTest : public MensagensDaGradeTest
{
protected:
    // A special-situation declaration with its event on 30/09/2015, a payee
    // abroad paid on 10/03/2015, shown on its sheet.
    void SetUp() override
    {
        MensagensDaGradeTest::SetUp();
        int32_t id = 0;
        ASSERT_NO_FATAL_FAILURE(gravaExteriorComPagamentos({"10/03/2015"}, id));
        // Stored behind the open declaration: opened again, its sheet shows them.
        ASSERT_NO_FATAL_FAILURE(reabrePeloMenu());
        TZelm &declaracao = m_principal->DeclaracaoAtual();
        declaracao.SetSituacaoEspecial(true);
        declaracao.SetDataEvento(QStringLiteral("30/09/2015"));
        clicaNaArvore(601);
        ASSERT_EQ(TPaginaDeclaracao::tsRemessa, m_principal->Quadro().PaginaAtiva());
        QTest::mouseClick(controle<QToolButton>("btnBbFirst"), Qt::LeftButton);
        QApplication::processEvents();
        m_grade = controle<QTableView>("grdValores");
        ASSERT_EQ(m_grade->model()->rowCount(), 1);
    }

    // The payment's date clicked, typed over and left with Tab.
    void digitaData(const QString &data)
    {
        QTest::mouseClick(
            m_grade->viewport(), Qt::LeftButton, {},
            m_grade->visualRect(m_grade->model()->index(0, TfrValoresRemessa::ColData)).center());
        QApplication::processEvents();
        m_mensagens.clear();
        m_donos.clear();
        QTest::keyClick(m_grade, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        digitaAqui(data);
        tecla(Qt::Key_Tab);
    }
    // A new payment with only its date, typed as the user does after a
    // click on "Inclui informações da remessa".
    void incluiPagamentoSoComData()
    {
        QTest::mouseClick(controle<QToolButton>("SpeedButton9"), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(m_grade->model()->rowCount(), 2);
        QTest::keyClicks(m_grade, QStringLiteral("1"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0/03/2015"));
        tecla(Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(m_grade->currentIndex(), m_grade->model()->index(1, TfrValoresRemessa::ColCdRetencao));
        ASSERT_EQ(m_grade->model()->index(1, TfrValoresRemessa::ColData).data().toString(),
                  QStringLiteral("10/03/2015"));
    }
    QDate dataGuardada() const
    {
        return LinhasArquivo(arquivo(), QStringLiteral("SELECT TVRE_DATA FROM TB_VALOR_REMESSA"))
            .value(0)
            .value(0)
            .toDate();
    }

    QTableView *m_grade = nullptr;
};

// Dates the grid refuses, typed over a stored payment's and left with Tab:
// one message, over the main window; the typed text stays in its cell,
// which has the focus; Esc drops it, the stored date unchanged.
TEST_F(DataDaRemessaTest, DataRecusadaMantemOTextoDigitado)
{
    vigiaDono();
    const struct
    {
        const char *digitada;
        QString mostrada;
        QString mensagem;
    } casos[] = {
        // After the special situation's event: never replaced by the event's date.
        {"15112015", QStringLiteral("15/11/2015"), QStringLiteral("Data do pagamento inválida.")},
        {"31022015", QStringLiteral("31/02/2015"), QStringLiteral("Data inválida: 31/02/2015.")},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.digitada);
        ASSERT_NO_FATAL_FAILURE(digitaData(QString::fromLatin1(caso.digitada)));
        ASSERT_TRUE(esperaMensagem());
        EXPECT_EQ(m_mensagens, QStringList{caso.mensagem});
        ASSERT_EQ(m_donos.size(), 1);
        EXPECT_EQ(m_donos.at(0), m_principal.get());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->parentWidget(), m_grade->viewport());
        EXPECT_EQ(editor->text(), caso.mostrada);
        EXPECT_EQ(m_grade->currentIndex(), m_grade->model()->index(0, TfrValoresRemessa::ColData));
        tecla(Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(m_grade->model()->index(0, TfrValoresRemessa::ColData).data().toString(),
                  QStringLiteral("10/03/2015"));
    }
    QTest::mouseClick(controle("edtNome"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(dataGuardada(), QDate(2015, 3, 10));
}

// The event's own date is the latest one taken.
TEST_F(DataDaRemessaTest, DataDoEventoAceita)
{
    ASSERT_NO_FATAL_FAILURE(digitaData(QStringLiteral("30092015")));
    QTest::qWait(100);
    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'|').toStdString();
    QTest::mouseClick(controle("edtNome"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(dataGuardada(), QDate(2015, 9, 30));
}

// A new payment with only its date, left with a click on another sheet's
// node of the tree: its code's message once, and the payments sheet stays
// with the focus in its grid. A second click asks again, once: the message
// never follows the user onto a sheet that does not hold the payment.
TEST_F(DataDaRemessaTest, PagamentoSemCodigoDeixadoPelaArvoreFicaNaFolha)
{
    ASSERT_NO_FATAL_FAILURE(incluiPagamentoSoComData());
    const QStringList codigo{QStringLiteral("Código de receita inválido ou não informado")};
    for (const int tentativa : {1, 2}) {
        SCOPED_TRACE(tentativa);
        m_mensagens.clear();
        clicaNaArvore(800);
        ASSERT_TRUE(esperaMensagem());
        QTest::qWait(50);
        EXPECT_EQ(m_mensagens, codigo) << m_mensagens.join(u'|').toStdString();
        EXPECT_EQ(TPaginaDeclaracao::tsRemessa, m_principal->Quadro().PaginaAtiva());
        QWidget *foco = QApplication::focusWidget();
        EXPECT_TRUE(foco == m_grade || m_grade->isAncestorOf(foco));
    }
}

// A code the list does not have, typed over the stored payment's, then a
// click on "Exclui a remessa": the code's message once, its text kept in its
// open cell with the focus; the beneficiary's exclusion is not asked while
// the cell refuses to be left.
TEST_F(DataDaRemessaTest, ExclusaoComCodigoRecusadoNaoPergunta)
{
    QTest::mouseClick(
        m_grade->viewport(), Qt::LeftButton, {},
        m_grade->visualRect(m_grade->model()->index(0, TfrValoresRemessa::ColCdRetencao)).center());
    QApplication::processEvents();
    QTest::keyClick(m_grade, Qt::Key_F2);
    auto *editor = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    digitaAqui(QStringLiteral("12"));
    m_mensagens.clear();
    QTest::mouseClick(controle<QToolButton>("btnBbDelete"), Qt::LeftButton);
    ASSERT_TRUE(esperaMensagem());
    EXPECT_EQ(m_mensagens, QStringList{QStringLiteral("Código de receita inválido")})
        << m_mensagens.join(u'|').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(editor->currentText(), QStringLiteral("12"));
    EXPECT_EQ(m_grade->currentIndex(), m_grade->model()->index(0, TfrValoresRemessa::ColCdRetencao));
    EXPECT_EQ(TkroRemessaDAO(m_principal->DeclaracaoAtual()).ListaRemessas().size(), 1U);
}

} // namespace
