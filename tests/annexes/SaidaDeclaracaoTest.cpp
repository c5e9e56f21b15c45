#include "PrincipalAnexosTeste.h"

#include "annexes/payments_abroad/FrValoresRemessa.h"
#include "app/Partida.h"
#include "app/SinaisEncerramento.h"
#include "domain/ambiente/EstadoProcesso.h"
#include "domain/ambiente/SinaisProcesso.h"
#include "shell/controles/ZelmCustomEdit.h"
#include "shell/controles/ZelmCustomGrid.h"
#include "store/fb/ErroBanco.h"

#include <QTableView>
#include <QToolButton>

#include <csignal>
#include <optional>

// Leaving the program with the window's own close (the close box, Alt+F4,
// the window manager) while a field still holds what was typed: what
// passes the field's check is stored before the question, what fails it
// keeps the window open with its message.
namespace {
const QString CpfBeneficiario =
    QStringLiteral("123456789") + TNi::CalculaDigitosCpf(QStringLiteral("123456789"));

const QString CpfIncompleto = QStringLiteral("1234567890");

class SaidaDeclaracaoTest : public TestePrincipalAnexos
{
protected:
    // A click in the field, the cursor at its end and the keys typed, the
    // focus left in it.
    void acrescenta(QLineEdit *campo, const QString &texto)
    {
        QTest::mouseClick(campo, Qt::LeftButton);
        QTest::keyClick(campo, Qt::Key_End);
        QTest::keyClicks(campo, texto);
        EXPECT_EQ(QApplication::focusWidget(), campo);
    }

    // The window's close answered with Sim; true when the program ended.
    bool fechaComSim()
    {
        m_respondeSim = true;
        m_mensagens.clear();
        const bool fechou = m_principal->close();
        m_respondeSim = false;
        return fechou;
    }

    // The program started again over the same declaration.
    void reinicia()
    {
        m_principal.reset();
        ASSERT_NO_FATAL_FAILURE(inicia());
    }

    void clicaNaCelula(QTableView *grade, int linha, int coluna)
    {
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(grade->model()->index(linha, coluna)).center());
    }

    // Ten digits of a CPF typed for the declarant's new beneficiary, the
    // focus left in them.
    void digitaCpfIncompleto()
    {
        clicaNaArvore(201);
        QLineEdit *cpf = beneficiarios("DeCpfCnpjBenef");
        QTest::mouseClick(cpf, Qt::LeftButton);
        QTest::keyClicks(cpf, CpfIncompleto);
        ASSERT_EQ(QApplication::focusWidget(), cpf);
    }

    QLineEdit *informacao(const char *nome) { return controle(nome); }

    // A termination signal through the program's own watch and ending, the
    // end seen by the test's replacement; the code the process ended with.
    int encerraPorSinal()
    {
        // As the program's first line does: the signal waits for the watch.
        SinaisProcesso::BloqueiaEncerramento();
        m_mensagens.clear();
        m_codigoSaida.reset();
        EstadoProcesso::DefineEncerramento([this](int codigo) { m_codigoSaida = codigo; });
        const TSinaisEncerramento sinais([this] {
            try {
                EncerraPorSinal(m_principal.get());
            } catch (const EstadoProcesso::EncerramentoInterceptado &) {
                // The end, seen.
            } catch (const std::exception &erro) {
                ADD_FAILURE() << "escapou do fim: " << erro.what();
            }
        });
        std::raise(SIGTERM);
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_codigoSaida.has_value(); }, 5000));
        EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'|').toStdString();
        return m_codigoSaida.value_or(-1);
    }

    std::optional<int> m_codigoSaida;

    int32_t m_idExterior = 0;

    // A control of the declarant's beneficiaries, whose names the sources'
    // sheets repeat.
    template <typename T = QLineEdit> T *beneficiarios(const char *nome)
    {
        auto *quadro = m_principal->findChild<QWidget *>(QStringLiteral("FrBeneficiariosZelm"));
        return quadro->findChild<T *>(QString::fromLatin1(nome));
    }
};

const QString Pergunta = QStringLiteral("Confirma sair do programa?");

// The e-mail, the declarant's name and the responsible person's name typed
// and not left: after Sim the program ends, and the next start shows them.
TEST_F(SaidaDeclaracaoTest, InformacoesDigitadasGuardadasAoFecharAJanela)
{
    const struct
    {
        const char *campo;
        QString acrescimo;
    } casos[] = {
        {"DeEmail", QStringLiteral("q")},
        {"DeNome", QStringLiteral(" Z")},
        {"DeNomeResp", QStringLiteral(" JUNIOR")},
    };
    // An e-mail that takes one more letter and stays valid.
    acrescenta(informacao("DeEmail"), QStringLiteral("joao.silva@empresa.com.b"));
    QTest::keyClick(informacao("DeEmail"), Qt::Key_Tab);
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.campo);
        const QString esperado = informacao(caso.campo)->text() + caso.acrescimo;
        ASSERT_NO_FATAL_FAILURE(acrescenta(informacao(caso.campo), caso.acrescimo));

        EXPECT_TRUE(fechaComSim());

        EXPECT_EQ(m_mensagens, QStringList{Pergunta});
        ASSERT_NO_FATAL_FAILURE(reinicia());
        EXPECT_EQ(informacao(caso.campo)->text(), esperado);
    }
}

// "Não" leaves the responsible person's name as typed, still in the field
// being edited; leaving it then stores it.
TEST_F(SaidaDeclaracaoTest, NaoDeixaONomeDoResponsavelComoDigitado)
{
    QLineEdit *nome = informacao("DeNomeResp");
    const QString esperado = nome->text() + QStringLiteral(" JUNIOR");
    ASSERT_NO_FATAL_FAILURE(acrescenta(nome, QStringLiteral(" JUNIOR")));
    m_mensagens.clear();

    EXPECT_FALSE(m_principal->close());

    EXPECT_EQ(m_mensagens, QStringList{Pergunta});
    EXPECT_TRUE(m_principal->isVisible());
    EXPECT_EQ(nome->text(), esperado);
    EXPECT_TRUE(QTest::qWaitFor([nome] { return QApplication::focusWidget() == nome; }, 1000));
    QTest::keyClicks(nome, QStringLiteral("R"));
    QTest::keyClick(nome, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(reinicia());
    EXPECT_EQ(informacao("DeNomeResp")->text(), esperado + QStringLiteral("R"));
}

// A text that fails its check keeps the program open: one message, no
// question, the focus back in the field with the text as typed.
TEST_F(SaidaDeclaracaoTest, TextoRecusadoNaoFechaOPrograma)
{
    ASSERT_NO_FATAL_FAILURE(digitaCpfIncompleto());
    QLineEdit *cpf = beneficiarios("DeCpfCnpjBenef");

    EXPECT_FALSE(fechaComSim());

    ASSERT_EQ(m_mensagens.size(), 1) << m_mensagens.join(u'|').toStdString();
    EXPECT_NE(m_mensagens.first(), Pergunta);
    EXPECT_TRUE(m_principal->isVisible());
    EXPECT_TRUE(m_principal->DeclaracaoAberta());
    EXPECT_TRUE(QTest::qWaitFor([cpf] { return QApplication::focusWidget() == cpf; }, 1000));
    EXPECT_EQ(TNi::RemoveSeparadores(cpf->text()), CpfIncompleto);
}

// One field of each other sheet holds what was typed when the window is
// closed: it is stored and shown at the next start, or refused with its
// message while the window stays open with the text.
TEST_F(SaidaDeclaracaoTest, CampoDeCadaFolhaGuardadoOuRecusadoAoFecharAJanela)
{
    // A payment abroad stored behind the open declaration, shown at the
    // next start.
    ASSERT_NO_FATAL_FAILURE(gravaExteriorComPagamentos({"10/03/2015"}, m_idExterior));
    ASSERT_NO_FATAL_FAILURE(reinicia());

    const auto grade = [this](const char *nome) { return controle<QTableView>(nome); };
    const auto texto = [](QTableView *tabela, int linha, int coluna) {
        return tabela->model()->index(linha, coluna).data().toString();
    };
    // Keys one by one to the focused control, as an open cell editor takes them.
    const auto teclas = [](const QString &digitado) {
        for (const QChar c : digitado)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    };
    const auto primeiroBeneficiario = [this] {
        auto *quadro = m_principal->findChild<QWidget *>(QStringLiteral("FrBeneficiariosZelm"));
        QTest::mouseClick(quadro->findChild<QAbstractButton *>(QStringLiteral("BbFirst")), Qt::LeftButton);
        QApplication::processEvents();
    };
    // A CPF and a name typed on the declarant's sheet, each taken with Enter
    // up to the name; with its code the name is taken too.
    const auto novoBeneficiario = [this](bool comCodigo) {
        // A whole CPF moves on to the name by itself.
        QTest::mouseClick(beneficiarios("DeCpfCnpjBenef"), Qt::LeftButton);
        QTest::keyClicks(beneficiarios("DeCpfCnpjBenef"), CpfBeneficiario);
        QApplication::processEvents();
        acrescenta(beneficiarios("DeNomeBenef"), QStringLiteral("JOSE DA SILVA"));
        if (!comCodigo)
            return;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0561"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    };
    const auto primeiraRemessa = [this] {
        QTest::mouseClick(controle<QToolButton>("btnBbFirst"), Qt::LeftButton);
        QApplication::processEvents();
    };

    const struct
    {
        const char *caso;
        int16_t ficha;
        std::function<void()> vai;
        std::function<void()> digita;
        // What the sheet shows once there again; empty where the sheet refuses.
        std::function<QString()> le;
        QString esperado;
    } casos[] = {
        {"nome de um beneficiário novo",
         201,
         [] {},
         [&] { novoBeneficiario(false); },
         {},
         QStringLiteral("JOSE DA SILVA")},
        {"valor de um mês", 201, [] {},
         [&] {
             novoBeneficiario(true);
             clicaNaCelula(beneficiarios<QTableView>("DgrRendimentosDeducoes"), 2, 1);
             teclas(QStringLiteral("2500,00"));
         },
         [&] {
             primeiroBeneficiario();
             return beneficiarios<TZelmCustomGrid>("DgrRendimentosDeducoes")->ObtemTextoCelula(1, 2);
         },
         QStringLiteral("2.500,00")},
        {"valor pago ao exterior", 601, primeiraRemessa,
         [&] {
             clicaNaCelula(grade("grdValores"), 0, TfrValoresRemessa::ColValorPago);
             teclas(QStringLiteral("1500,00"));
         },
         [&] { return texto(grade("grdValores"), 0, TfrValoresRemessa::ColValorPago); },
         QStringLiteral("1.500,00")},
        {"operadora do plano de saúde sem registro",
         800,
         [] {},
         [&] {
             acrescenta(controle("edtCNPJOperadora"),
                        QStringLiteral("123456780001") +
                            TNi::CalculaDigitosCnpj(QStringLiteral("123456780001")));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             acrescenta(controle("edtNomeOperadora"), QStringLiteral("SAUDE SA"));
         },
         {},
         QStringLiteral("SAUDE SA")},
        {"natureza do rendimento acumulado",
         150,
         [] {},
         [&] {
             acrescenta(controle("edtCpfBeneficiario"), CpfBeneficiario);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             acrescenta(controle("edtNomeBeneficiario"), QStringLiteral("JOSE DA SILVA"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             acrescenta(controle("edtNaturezaRra"), QStringLiteral("DIFERENCAS SALARIAIS"));
         },
         {},
         QStringLiteral("DIFERENCAS SALARIAIS")},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        clicaNaArvore(caso.ficha);
        caso.vai();
        ASSERT_NO_FATAL_FAILURE(caso.digita());
        QWidget *campo = QApplication::focusWidget();
        ASSERT_NE(campo, nullptr);

        const bool fechou = fechaComSim();

        if (caso.le) {
            EXPECT_TRUE(fechou) << m_mensagens.join(u'|').toStdString();
            EXPECT_EQ(m_mensagens, QStringList{Pergunta});
            ASSERT_NO_FATAL_FAILURE(reinicia());
            clicaNaArvore(caso.ficha);
            caso.vai();
            EXPECT_EQ(caso.le(), caso.esperado);
        } else {
            EXPECT_FALSE(fechou);
            ASSERT_EQ(m_mensagens.size(), 1);
            EXPECT_NE(m_mensagens.first(), Pergunta);
            EXPECT_TRUE(m_principal->isVisible());
            auto *edit = qobject_cast<QLineEdit *>(campo);
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), caso.esperado);
            // Dropped, so the next case starts from a program that leaves.
            ASSERT_NO_FATAL_FAILURE(reinicia());
        }
    }
}
// A termination signal ends the work with no message: a valid e-mail being
// typed is stored; an invalid CPF being typed for a new beneficiary is not,
// and what was typed before it on the information sheet stays.
TEST_F(SaidaDeclaracaoTest, SinalDeTerminoGuardaSoOQuePassaNaVerificacao)
{
    const QString email = QStringLiteral("joao@empresa.com.br");
    ASSERT_NO_FATAL_FAILURE(acrescenta(informacao("DeEmail"), email));

    EXPECT_EQ(encerraPorSinal(), EXIT_SUCCESS);

    ASSERT_NO_FATAL_FAILURE(reinicia());
    EXPECT_EQ(informacao("DeEmail")->text(), email);

    ASSERT_NO_FATAL_FAILURE(acrescenta(informacao("DeNome"), QStringLiteral(" S")));
    const QString nome = informacao("DeNome")->text();
    ASSERT_NO_FATAL_FAILURE(digitaCpfIncompleto());

    EXPECT_EQ(encerraPorSinal(), EXIT_SUCCESS);

    ASSERT_NO_FATAL_FAILURE(reinicia());
    EXPECT_EQ(informacao("DeNome")->text(), nome);
    EXPECT_EQ(informacao("DeEmail")->text(), email);
    clicaNaArvore(201);
    EXPECT_TRUE(beneficiarios("DeCpfCnpjBenef")->text().isEmpty());
}

// The field in hand fails to be stored (its connection gone) when a
// termination signal comes: the program still ends, with the fatal-failure
// code and no message, and what was typed before it is stored.
TEST_F(SaidaDeclaracaoTest, SinalDeTerminoComFalhaAoGuardarEncerraComErroEGuardaORestante)
{
    ASSERT_NO_FATAL_FAILURE(acrescenta(informacao("DeNome"), QStringLiteral(" S")));
    const QString nome = informacao("DeNome")->text();
    QTest::keyClick(informacao("DeNome"), Qt::Key_Tab);
    auto *email = qobject_cast<TZelmCustomEdit *>(informacao("DeEmail"));
    ASSERT_NE(email, nullptr);
    email->AposModificar = [](TZelmCustomEdit *) {
        throw ErroBanco(QStringLiteral("Conexão com o banco de dados perdida."));
    };
    ASSERT_NO_FATAL_FAILURE(acrescenta(email, QStringLiteral("joao@empresa.com.br")));

    EXPECT_EQ(encerraPorSinal(), EstadoProcesso::CodigoSaidaFalhaFatal);

    ASSERT_NO_FATAL_FAILURE(reinicia());
    EXPECT_EQ(informacao("DeNome")->text(), nome);
}

// A CPF of ten digits typed and not left: every way out, each tried twice
// in a row, shows the refusal once and nothing else; the program and the
// declaration stay open, the focus back in the field with the text as
// typed. Desfazer is the way to leave without it.
TEST_F(SaidaDeclaracaoTest, CadaSaidaRecusaOCpfInvalidoACadaTentativa)
{
    const QString recusa = QStringLiteral("CPF/CNPJ inválido: 1234567890.");
    const struct
    {
        const char *saida;
        std::function<void()> tenta;
    } saidas[] = {
        {"fechar a janela", [this] { m_principal->close(); }},
        // The key reaches the window, then the window manager closes it.
        {"Alt+F4",
         [this] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier);
             QApplication::processEvents();
             m_principal->close();
         }},
        {"Sair no menu", [this] { escolheNoMenu(QStringLiteral("&Declaração"), "MiSair"); }},
        {"Fechar no menu", [this] { escolheNoMenu(QStringLiteral("&Declaração"), "MiFecharDeclaracao"); }},
        {"Ctrl+F", [this] { teclaCtrl(Qt::Key_F); }},
    };
    ASSERT_NO_FATAL_FAILURE(digitaCpfIncompleto());
    QLineEdit *cpf = beneficiarios("DeCpfCnpjBenef");
    for (const auto &saida : saidas)
        for (const int tentativa : {1, 2}) {
            SCOPED_TRACE(std::string(saida.saida) + ", tentativa " + std::to_string(tentativa));
            m_mensagens.clear();
            // Sim, were the question asked, would end the program.
            m_respondeSim = true;
            saida.tenta();
            m_respondeSim = false;

            EXPECT_EQ(m_mensagens, QStringList{recusa});
            ASSERT_TRUE(m_principal->isVisible());
            ASSERT_TRUE(m_principal->DeclaracaoAberta());
            EXPECT_TRUE(QTest::qWaitFor([cpf] { return QApplication::focusWidget() == cpf; }, 1000));
            EXPECT_EQ(TNi::RemoveSeparadores(cpf->text()), CpfIncompleto);
        }

    // Desfazer drops it: the way out asks its question.
    desfaz();

    EXPECT_TRUE(fechaComSim());

    EXPECT_EQ(m_mensagens, QStringList{Pergunta});
}

// "Fechar" (Ctrl+F) while an amount is typed in the payments-abroad grid:
// the amount is stored with the declaration's close.
TEST_F(SaidaDeclaracaoTest, FecharGuardaOValorDigitadoNaGradeDoExterior)
{
    ASSERT_NO_FATAL_FAILURE(gravaExteriorComPagamentos({"10/03/2015"}, m_idExterior));
    ASSERT_NO_FATAL_FAILURE(reinicia());
    clicaNaArvore(601);
    QTest::mouseClick(controle<QToolButton>("btnBbFirst"), Qt::LeftButton);
    QApplication::processEvents();
    clicaNaCelula(controle<QTableView>("grdValores"), 0, TfrValoresRemessa::ColValorPago);
    for (const QChar c : QStringLiteral("1500,00"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    m_mensagens.clear();

    teclaCtrl(Qt::Key_F);

    EXPECT_FALSE(m_principal->DeclaracaoAberta());
    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'|').toStdString();
    ASSERT_NO_FATAL_FAILURE(reinicia());
    clicaNaArvore(601);
    QTest::mouseClick(controle<QToolButton>("btnBbFirst"), Qt::LeftButton);
    QApplication::processEvents();
    auto *grade = controle<QTableView>("grdValores");
    EXPECT_EQ(grade->model()->index(0, TfrValoresRemessa::ColValorPago).data().toString(),
              QStringLiteral("1.500,00"));
}
} // namespace
