#include "PrincipalAnexosTeste.h"

#include "annexes/health_plans/FrDependentesPlanoSaude.h"
#include "annexes/payments_abroad/FrValoresRemessa.h"
#include "app/Partida.h"
#include "app/SinaisEncerramento.h"
#include "domain/ambiente/EstadoProcesso.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/ambiente/SinaisProcesso.h"
#include "shell/assistentes/FoAssistAlteracao.h"
#include "shell/controles/ZelmCustomEdit.h"
#include "shell/controles/ZelmCustomGrid.h"
#include "shell/controles/ZelmGridRra.h"
#include "shell/dialogos/FoExcluiDeclaracao.h"
#include "shell/dialogos/FoNovaDeclaracao.h"
#include "shell/principal/EditControleAtivo.h"
#include "shell/principal/Porteiro.h"
#include "support/ConteudoBanco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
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

const QString Pergunta = QStringLiteral("Confirma sair do programa?");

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
    // Keys one by one to the focused control, as an open cell editor takes
    // them, and Tab.
    static void teclasNoFoco(const QString &digitado)
    {
        for (const QChar c : digitado)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    static void tabNoFoco()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }

    // The holder ANA's dependant LUCAS typed into a new row with Tab, and
    // stored as the holder's name is clicked.
    void gravaDependenteLucas()
    {
        incluiDependenteDeAna();
        for (const QString &campo :
             {QStringLiteral("222555888") + TNi::CalculaDigitosCpf(QStringLiteral("222555888")),
              QStringLiteral("LUCAS"), QStringLiteral("10052010"), QStringLiteral("06"),
              QStringLiteral("50")}) {
            teclasNoFoco(campo);
            tabNoFoco();
        }
        QTest::mouseClick(controle("edtNomeTitular"), Qt::LeftButton);
        QApplication::processEvents();
    }

    // The menu opened with its key (Alt+D), then "Fechar" clicked in it.
    void fechaPeloMenuDaTeclaAlt()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
        QMenu *menu = nullptr;
        for (QWidget *aberto : QApplication::topLevelWidgets())
            if (auto *candidato = qobject_cast<QMenu *>(aberto);
                candidato != nullptr && candidato->isVisible())
                menu = candidato;
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QAction *fechar = m_principal->Menus().Acao(QStringLiteral("MiFecharDeclaracao"));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(fechar).center());
        QApplication::processEvents();
    }

    // The menu of the menu bar that is open, or nullptr.
    static QMenu *menuAberto()
    {
        for (QWidget *aberto : QApplication::topLevelWidgets())
            if (auto *menu = qobject_cast<QMenu *>(aberto); menu != nullptr && menu->isVisible())
                return menu;
        return nullptr;
    }

    // A menu opened with its key and closed with Escape, the focus left on
    // the menu bar; then opened again with its key and the command chosen
    // with its letter.
    static void comandoDepoisDeEscape(Qt::Key menu, Qt::Key comando)
    {
        QTest::keyClick(QApplication::focusWidget(), menu, Qt::AltModifier);
        QMenu *aberto = menuAberto();
        ASSERT_NE(aberto, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(aberto));
        QTest::keyClick(aberto, Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_EQ(menuAberto(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), menu, Qt::AltModifier);
        aberto = menuAberto();
        ASSERT_NE(aberto, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(aberto));
        QTest::keyClick(aberto, comando);
        QApplication::processEvents();
    }

    // A cell of a grid clicked, opened with F2 and typed over.
    void digitaNaCelula(QTableView *grade, int linha, int coluna, const QString &texto)
    {
        ASSERT_NE(grade, nullptr);
        ASSERT_GT(grade->model()->rowCount(), linha);
        clicaNaCelula(grade, linha, coluna);
        QApplication::processEvents();
        QTest::keyClick(grade, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        teclasNoFoco(texto);
    }

    // The first payee's first payment: its date cell typed over.
    void digitaNaDataDoPagamento(const QString &texto)
    {
        digitaNaCelula(pagamentosDaPrimeiraRemessa(), 0, TfrValoresRemessa::ColData, texto);
    }

    // A way out tried twice from where it stands: each try shows one message,
    // the same both times and no question, opens no window of a command and
    // leaves the declaration open; `confere` looks at the rest. `prepara`
    // sets the windows' stand-ins that note what opens.
    void recusaDuasVezes(const std::function<void()> &tenta, QStringList &abertas,
                         const std::function<void()> &prepara, int espera,
                         const std::function<void()> &confere)
    {
        QString mensagem;
        for (const int tentativa : {1, 2}) {
            SCOPED_TRACE("tentativa " + std::to_string(tentativa));
            m_mensagens.clear();
            abertas.clear();
            m_assistente.titulos.clear();
            prepara();
            // Sim, were the question asked, would end the program.
            m_respondeSim = true;
            tenta();
            m_respondeSim = false;
            QTest::qWait(espera);

            ASSERT_EQ(m_mensagens.size(), 1) << m_mensagens.join(u'|').toStdString();
            EXPECT_NE(m_mensagens.first(), Pergunta);
            if (tentativa == 1)
                mensagem = m_mensagens.first();
            EXPECT_EQ(m_mensagens.first(), mensagem);
            EXPECT_TRUE(abertas.isEmpty()) << abertas.join(u'|').toStdString();
            EXPECT_TRUE(m_assistente.titulos.isEmpty()) << m_assistente.titulos.join(u'|').toStdString();
            ASSERT_TRUE(m_principal->isVisible());
            ASSERT_TRUE(m_principal->DeclaracaoAberta());
            confere();
        }
    }

    static QString textoDe(const QWidget *campo)
    {
        if (const auto *combo = qobject_cast<const QComboBox *>(campo))
            return combo->currentText();
        const auto *edit = qobject_cast<const QLineEdit *>(campo);
        return edit != nullptr ? edit->text() : QString();
    }

    // A CPF that is no CPF typed over the responsible person's, the focus
    // left in its combo.
    void digitaCpfDoResponsavel(const QString &texto)
    {
        clicaNaArvore(101);
        auto *combo = controle<QComboBox>("DblcResponsavel");
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), texto);
    }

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

// A termination signal while the field in hand holds a text its check
// refuses, of each kind of field: only that text is dropped; the e-mail
// changed and left before it on the information sheet is stored, and the
// program ends with no message.
TEST_F(SaidaDeclaracaoTest, SinalDeTerminoDescartaSoOTextoRecusadoDeCadaTipoDeCampo)
{
    // The event date is typed in a special-situation declaration; a payee
    // abroad has a payment whose date cell is typed over.
    TZelm &declaracao = m_principal->DeclaracaoAtual();
    declaracao.SetSituacaoEspecial(true);
    m_principal->ColecaoCatalogo().SalvaDeclaracao(declaracao);
    ASSERT_NO_FATAL_FAILURE(gravaExteriorComPagamentos({"10/03/2015"}, m_idExterior));
    const auto dataDoPagamento = [this] {
        return controle<QTableView>("grdValores")
            ->model()
            ->index(0, TfrValoresRemessa::ColData)
            .data()
            .toString();
    };
    const struct
    {
        const char *campo;
        std::function<void()> digita;
        // What the field shows after the next start.
        std::function<QString()> le;
        QString esperado;
    } casos[] = {
        {"campo de texto", [this] { digitaCpfIncompleto(); },
         [this] {
             clicaNaArvore(201);
             return beneficiarios("DeCpfCnpjBenef")->text();
         },
         QString()},
        {"campo de data",
         [this] {
             QLineEdit *data = informacao("EdDataEvento");
             QTest::mouseClick(data, Qt::LeftButton);
             QTest::keyClicks(data, QStringLiteral("3102"));
             ASSERT_EQ(QApplication::focusWidget(), data);
         },
         [this] { return informacao("EdDataEvento")->text(); }, QString()},
        {"célula de data",
         [this] {
             pagamentosDaPrimeiraRemessa();
             clicaNaCelula(controle<QTableView>("grdValores"), 0, TfrValoresRemessa::ColData);
             for (const QChar c : QStringLiteral("3102"))
                 QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
         },
         [&] {
             pagamentosDaPrimeiraRemessa();
             return dataDoPagamento();
         },
         QStringLiteral("10/03/2015")},
    };
    int vez = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.campo);
        ASSERT_NO_FATAL_FAILURE(reinicia());
        const QString email = QStringLiteral("joao%1@empresa.com.br").arg(++vez);
        digita("DeEmail", email);
        QTest::keyClick(informacao("DeEmail"), Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(caso.digita());

        EXPECT_EQ(encerraPorSinal(), EXIT_SUCCESS);

        ASSERT_NO_FATAL_FAILURE(reinicia());
        EXPECT_EQ(informacao("DeEmail")->text(), email);
        EXPECT_EQ(caso.le(), caso.esperado);
    }
}

// Each date entry of the declaration's sheets, a date typed and not left:
// every way out stores the date typed, seen at the next start; a date out
// of its range or no date at all is refused by every way out with its one
// message, the declaration open, the text as typed in the field and the
// focus there.
TEST_F(SaidaDeclaracaoTest, DataDigitadaGuardadaOuRecusadaPorCadaSaida)
{
    TZelm &declaracao = m_principal->DeclaracaoAtual();
    declaracao.SetSituacaoEspecial(true);
    m_principal->ColecaoCatalogo().SalvaDeclaracao(declaracao);
    // A beneficiary with a serious illness, whose report date is typed.
    ASSERT_NO_FATAL_FAILURE(reinicia());
    clicaNaArvore(201);
    QTest::mouseClick(beneficiarios("DeCpfCnpjBenef"), Qt::LeftButton);
    QTest::keyClicks(beneficiarios("DeCpfCnpjBenef"), CpfBeneficiario);
    QApplication::processEvents();
    acrescenta(beneficiarios("DeNomeBenef"), QStringLiteral("JOSE DA SILVA"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0561"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    auto *molestia = beneficiarios<QCheckBox>("chkMolestia");
    ASSERT_TRUE(molestia->isVisible());
    QTest::mouseClick(molestia, Qt::LeftButton, {}, QPoint(5, molestia->height() / 2));
    ASSERT_TRUE(molestia->isChecked());
    clicaNaArvore(201);

    const auto laudo = [this] {
        clicaNaArvore(201);
        QTest::mouseClick(beneficiarios<QAbstractButton>("BbFirst"), Qt::LeftButton);
        QApplication::processEvents();
        return beneficiarios("edtDataMolestia");
    };
    const struct
    {
        const char *data;
        std::function<QLineEdit *()> campo;
        QString foraDoIntervalo;
        // Another field of the same sheet, clicked to leave the date.
        std::function<QWidget *()> vizinho;
    } datas[] = {
        {"data do evento", [this] { return informacao("EdDataEvento"); }, QStringLiteral("15/06/2014"),
         [this] { return informacao("DeEmail"); }},
        {"data do laudo", laudo, QStringLiteral("10/01/2016"),
         [this] { return beneficiarios("DeNomeBenef"); }},
    };
    const QString menu = QStringLiteral("&Declaração");
    const struct
    {
        const char *saida;
        std::function<void()> sai;
    } saidas[] = {
        {"Ctrl+F", [this] { teclaCtrl(Qt::Key_F); }},
        {"Fechar no menu", [&] { escolheNoMenu(menu, "MiFecharDeclaracao"); }},
        {"Sair no menu com Sim",
         [&] {
             m_respondeSim = true;
             escolheNoMenu(menu, "MiSair");
             m_respondeSim = false;
         }},
        {"fechar a janela com Sim", [this] { fechaComSim(); }},
    };
    for (const auto &data : datas) {
        int dia = 10;
        for (const auto &saida : saidas) {
            SCOPED_TRACE(std::string(data.data) + ", " + saida.saida);
            ASSERT_NO_FATAL_FAILURE(reinicia());
            QLineEdit *campo = data.campo();
            ASSERT_NE(campo, nullptr);
            ASSERT_TRUE(campo->isVisible());
            QTest::mouseClick(campo, Qt::LeftButton);
            campo->selectAll();
            const QString digitada = QStringLiteral("%1/12/2015").arg(++dia);
            QTest::keyClicks(campo, digitada);
            ASSERT_EQ(QApplication::focusWidget(), campo);
            m_mensagens.clear();

            saida.sai();

            EXPECT_FALSE(m_principal->DeclaracaoAberta() && m_principal->isVisible());
            EXPECT_TRUE(m_mensagens.isEmpty() || m_mensagens == QStringList{Pergunta})
                << m_mensagens.join(u'|').toStdString();
            ASSERT_NO_FATAL_FAILURE(reinicia());
            EXPECT_EQ(data.campo()->text(), digitada);
        }

        const struct
        {
            const char *saida;
            std::function<void(QLineEdit *)> sai;
        } recusas[] = {
            {"Ctrl+F", [this](QLineEdit *) { teclaCtrl(Qt::Key_F); }},
            {"Fechar no menu", [&](QLineEdit *) { escolheNoMenu(menu, "MiFecharDeclaracao"); }},
            {"Sair no menu", [&](QLineEdit *) { escolheNoMenu(menu, "MiSair"); }},
            {"fechar a janela", [this](QLineEdit *) { m_principal->close(); }},
            {"Tab", [](QLineEdit *campo) { QTest::keyClick(campo, Qt::Key_Tab); }},
            {"clique noutro campo",
             [&data](QLineEdit *) { QTest::mouseClick(data.vizinho(), Qt::LeftButton); }},
        };
        for (const QString &recusada : {data.foraDoIntervalo, QStringLiteral("31022015")}) {
            for (const auto &recusa : recusas) {
                SCOPED_TRACE(std::string(data.data) + ", " + recusada.toStdString() + ", " + recusa.saida);
                ASSERT_NO_FATAL_FAILURE(reinicia());
                QLineEdit *campo = data.campo();
                QTest::mouseClick(campo, Qt::LeftButton);
                campo->selectAll();
                QTest::keyClicks(campo, recusada);
                const QString digitada = campo->text();
                m_mensagens.clear();

                recusa.sai(campo);
                QTest::qWait(50);

                EXPECT_EQ(m_mensagens.size(), 1) << m_mensagens.join(u'|').toStdString();
                EXPECT_TRUE(m_principal->DeclaracaoAberta());
                EXPECT_TRUE(m_principal->isVisible());
                EXPECT_TRUE(QTest::qWaitFor([campo] { return QApplication::focusWidget() == campo; }, 1000));
                EXPECT_EQ(campo->text(), digitada);
            }
        }
    }

    // Desfazer drops a refused report date: the stored one shows again, and
    // the way out asks its question.
    ASSERT_NO_FATAL_FAILURE(reinicia());
    QLineEdit *campo = laudo();
    const QString guardada = campo->text();
    QTest::mouseClick(campo, Qt::LeftButton);
    campo->selectAll();
    QTest::keyClicks(campo, QStringLiteral("31022015"));
    teclaCtrl(Qt::Key_F);
    QTest::qWait(50);
    ASSERT_TRUE(m_principal->DeclaracaoAberta());

    QTest::mouseClick(beneficiarios<QAbstractButton>("BbDesfazer"), Qt::LeftButton);
    QApplication::processEvents();

    EXPECT_EQ(campo->text(), guardada);
    EXPECT_TRUE(fechaComSim());
    EXPECT_EQ(m_mensagens, QStringList{Pergunta});
}

// The store fails for real when a termination signal commits the e-mail in
// hand (the catalogue refuses the declaration's row): the program ends
// through the store's fatal path, with its code, and no message is left
// waiting for an answer.
TEST_F(SaidaDeclaracaoTest, SinalDeTerminoComFalhaAoGuardarEncerraPeloCaminhoFatal)
{
    m_principal.reset();
    TColecao::LiberaConexoes();
    ExecutaNoArquivo(PastaPrograma::catalogo(),
                     QStringLiteral("CREATE EXCEPTION E_TESTE_CATALOGO 'falha de teste'"));
    ExecutaNoArquivo(
        PastaPrograma::catalogo(),
        QStringLiteral("CREATE TRIGGER T_TESTE_CATALOGO FOR RESPONSAVEIS BEFORE INSERT OR UPDATE AS BEGIN "
                       "IF (NEW.ED_EMAIL = 'falha@empresa.com.br') THEN EXCEPTION E_TESTE_CATALOGO; END"));
    ASSERT_NO_FATAL_FAILURE(inicia());
    digita("DeEmail", QStringLiteral("falha@empresa.com.br"));

    EXPECT_EQ(encerraPorSinal(), EstadoProcesso::CodigoSaidaFalhaFatal);
}

// A CPF of ten digits typed and not left: every command that closes the
// declaration and every way out, each from a fresh start and tried twice in
// a row, shows the refusal once at each try and nothing else; the program
// and the declaration stay open, the command's window never opens, the
// focus is back in the field with the text as typed. Desfazer is the way to
// leave without it.
TEST_F(SaidaDeclaracaoTest, CadaSaidaRecusaOCpfInvalidoUmaVezACadaTentativa)
{
    const QString recusa = QStringLiteral("CPF/CNPJ inválido: 1234567890.");
    // The windows the commands open, counted as they come up.
    QStringList abertas;
    const auto abre = [&abertas](const char *janela) { abertas << QString::fromLatin1(janela); };
    TServicosPrincipal &servicos = ServicosPrincipal();
    servicos.ExecutaImportacao = [&abre](QWidget *, TColecaoZelm &) { abre("importação"); };
    servicos.ExecutaRepararBanco = [&abre](QWidget *, TColecaoZelm &) { abre("verificação"); };
    servicos.ExecutaTransmissao = [&abre](QWidget *) { abre("transmissão"); };
    servicos.ExecutaCopiaSeguranca = [&abre](QWidget *) { abre("cópia"); };
    servicos.ExecutaRestauracao = [&abre](QWidget *) {
        abre("restauração");
        return true;
    };
    const auto roteiros = [&abre] {
        TRoteiroJanela<TfrmTipoDeclarante>::DefineProximo([&abre](TfrmTipoDeclarante &) { abre("nova"); });
        TRoteiroJanela<TFoAbreDeclaracao>::DefineProximo([&abre](TFoAbreDeclaracao &) { abre("abrir"); });
        TRoteiroJanela<TFoExcluiDeclaracao>::DefineProximo(
            [&abre](TFoExcluiDeclaracao &) { abre("excluir"); });
        TRoteiroJanela<TFoAssistAlteracao>::DefineProximo(
            [&abre](TFoAssistAlteracao &) { abre("alteração"); });
    };
    const QString declaracao = QStringLiteral("&Declaração");
    const QString ferramentas = QStringLiteral("&Ferramentas");
    const QString copia = QStringLiteral("Cóp&ia de segurança");
    const struct
    {
        const char *saida;
        std::function<void()> tenta;
    } saidas[] = {
        {"Ctrl+N", [this] { teclaCtrl(Qt::Key_N); }},
        {"Ctrl+A", [this] { teclaCtrl(Qt::Key_A); }},
        {"Excluir no menu", [&] { escolheNoMenu(declaracao, "MiExcluir"); }},
        {"Ctrl+I", [this] { teclaCtrl(Qt::Key_I); }},
        {"Verificação de consistência no menu", [&] { escolheNoMenu(ferramentas, "MiReparaBancodeDados"); }},
        {"Ctrl+T", [this] { teclaCtrl(Qt::Key_T); }},
        {"Cópia de segurança › Gravar", [&] { escolheNoSubmenu(ferramentas, copia, "MiGravarCopia"); }},
        {"Cópia de segurança › Restaurar", [&] { escolheNoSubmenu(ferramentas, copia, "MiRestaurarCopia"); }},
        {"Alteração de indicação de matriz do CNPJ no menu",
         [&] { escolheNoMenu(ferramentas, "ActAltera"); }},
        {"Fechar no menu", [&] { escolheNoMenu(declaracao, "MiFecharDeclaracao"); }},
        {"Ctrl+F", [this] { teclaCtrl(Qt::Key_F); }},
        {"Sair no menu", [&] { escolheNoMenu(declaracao, "MiSair"); }},
        {"fechar a janela", [this] { m_principal->close(); }},
        // The key reaches the window, then the window manager closes it.
        {"Alt+F4",
         [this] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier);
             QApplication::processEvents();
             m_principal->close();
         }},
    };
    for (const auto &saida : saidas) {
        SCOPED_TRACE(saida.saida);
        ASSERT_NO_FATAL_FAILURE(reinicia());
        ASSERT_NO_FATAL_FAILURE(digitaCpfIncompleto());
        QLineEdit *cpf = beneficiarios("DeCpfCnpjBenef");
        for (const int tentativa : {1, 2}) {
            SCOPED_TRACE("tentativa " + std::to_string(tentativa));
            m_mensagens.clear();
            abertas.clear();
            roteiros();
            // Sim, were the question asked, would end the program.
            m_respondeSim = true;
            saida.tenta();
            m_respondeSim = false;
            QTest::qWait(50);

            EXPECT_EQ(m_mensagens, QStringList{recusa});
            EXPECT_TRUE(abertas.isEmpty()) << abertas.join(u'|').toStdString();
            ASSERT_TRUE(m_principal->isVisible());
            ASSERT_TRUE(m_principal->DeclaracaoAberta());
            EXPECT_TRUE(QTest::qWaitFor([cpf] { return QApplication::focusWidget() == cpf; }, 1000));
            EXPECT_EQ(TNi::RemoveSeparadores(cpf->text()), CpfIncompleto);
        }
    }
    TRoteiroJanela<TfrmTipoDeclarante>::Limpa();
    TRoteiroJanela<TFoExcluiDeclaracao>::Limpa();
    TRoteiroJanela<TFoAssistAlteracao>::Limpa();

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
    pagamentosDaPrimeiraRemessa();
    clicaNaCelula(controle<QTableView>("grdValores"), 0, TfrValoresRemessa::ColValorPago);
    for (const QChar c : QStringLiteral("1500,00"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    m_mensagens.clear();

    teclaCtrl(Qt::Key_F);

    EXPECT_FALSE(m_principal->DeclaracaoAberta());
    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'|').toStdString();
    ASSERT_NO_FATAL_FAILURE(reinicia());
    auto *grade = pagamentosDaPrimeiraRemessa();
    EXPECT_EQ(grade->model()->index(0, TfrValoresRemessa::ColValorPago).data().toString(),
              QStringLiteral("1.500,00"));
}

// The field in hand of every kind of editor holds a text its check refuses:
// every command that leaves the declaration and every way out, the menu's
// keys too, tried twice from a fresh state, shows that one message at each
// try and nothing else; the declaration stays open, no command's window
// opens, and the text and the focus stay in the field. A signal then drops
// only that text and stores every other change of the sheet.
TEST_F(SaidaDeclaracaoTest, CampoEmMaoRecusadoPorCadaSaidaDeCadaEditor)
{
    // A special situation, whose event date is typed; a payee abroad with
    // one payment, and a health plan's holder with one dependant, stored
    // through their sheets.
    TZelm &especial = m_principal->DeclaracaoAtual();
    especial.SetSituacaoEspecial(true);
    m_principal->ColecaoCatalogo().SalvaDeclaracao(especial);
    ASSERT_NO_FATAL_FAILURE(gravaExteriorComPagamentos({"10/03/2015"}, m_idExterior));
    ASSERT_NO_FATAL_FAILURE(reinicia());
    gravaDependenteLucas();
    m_mensagens.clear();
    ASSERT_NO_FATAL_FAILURE(reinicia());

    // A cell of a grid clicked, opened with F2 and typed over.
    const auto celula = [this](const char *grade, int linha, int coluna, const QString &texto) {
        digitaNaCelula(controle<QTableView>(grade), linha, coluna, texto);
    };
    const auto primeiraRemessa = [this] { pagamentosDaPrimeiraRemessa(); };
    const struct
    {
        const char *editor;
        std::function<void()> digita;
    } editores[] = {
        {"texto", [this] { digitaCpfIncompleto(); }},
        {"data",
         [this] {
             QLineEdit *data = informacao("EdDataEvento");
             clicaNaArvore(101);
             QTest::mouseClick(data, Qt::LeftButton);
             data->selectAll();
             QTest::keyClicks(data, QStringLiteral("31022015"));
         }},
        {"grade do exterior",
         [&] {
             primeiraRemessa();
             celula("grdValores", 0, TfrValoresRemessa::ColData, QStringLiteral("31022015"));
         }},
        {"grade dos dependentes",
         [&] {
             clicaNaArvore(800);
             celula("grdDependente", 0, TfrDependentesPlanoSaude::ColCpf, QStringLiteral("12345678900"));
         }},
        {"lista do responsável", [this] { digitaCpfDoResponsavel(QStringLiteral("0")); }},
        // A valid CPF the panel refuses: its own dependant's.
        {"titular com o CPF do dependente",
         [this] {
             clicaNaArvore(800);
             digita("edtCPFTitular",
                    QStringLiteral("222555888") + TNi::CalculaDigitosCpf(QStringLiteral("222555888")));
         }},
    };

    QStringList abertas;
    const auto abre = [&abertas](const char *janela) { abertas << QString::fromLatin1(janela); };
    TServicosPrincipal &servicos = ServicosPrincipal();
    servicos.ExecutaImportacao = [&abre](QWidget *, TColecaoZelm &) { abre("importação"); };
    servicos.ExecutaTransmissao = [&abre](QWidget *) { abre("transmissão"); };
    const auto roteiros = [&abre] {
        TRoteiroJanela<TfrmTipoDeclarante>::DefineProximo([&abre](TfrmTipoDeclarante &) { abre("nova"); });
        TRoteiroJanela<TFoAbreDeclaracao>::DefineProximo([&abre](TFoAbreDeclaracao &) { abre("abrir"); });
    };
    const QString declaracao = QStringLiteral("&Declaração");
    const struct
    {
        const char *saida;
        std::function<void()> tenta;
    } saidas[] = {
        {"Ctrl+N", [this] { teclaCtrl(Qt::Key_N); }},
        {"Ctrl+A", [this] { teclaCtrl(Qt::Key_A); }},
        {"Ctrl+I", [this] { teclaCtrl(Qt::Key_I); }},
        {"Ctrl+T", [this] { teclaCtrl(Qt::Key_T); }},
        {"Ctrl+E", [this] { teclaCtrl(Qt::Key_E); }},
        {"Ctrl+F", [this] { teclaCtrl(Qt::Key_F); }},
        {"Fechar no menu", [&] { escolheNoMenu(declaracao, "MiFecharDeclaracao"); }},
        {"Alt+D e Fechar", [this] { fechaPeloMenuDaTeclaAlt(); }},
        // The focus stays on the menu bar as the menu closes.
        {"Alt+D, Esc, Alt+D, F", [] { comandoDepoisDeEscape(Qt::Key_D, Qt::Key_F); }},
        {"Alt+D, Esc, Alt+D, N", [] { comandoDepoisDeEscape(Qt::Key_D, Qt::Key_N); }},
        {"Alt+F, Esc, Alt+F, P", [] { comandoDepoisDeEscape(Qt::Key_F, Qt::Key_P); }},
        {"Sair no menu", [&] { escolheNoMenu(declaracao, "MiSair"); }},
        {"fechar a janela", [this] { m_principal->close(); }},
    };
    for (const auto &editor : editores) {
        for (const auto &saida : saidas) {
            SCOPED_TRACE(std::string(editor.editor) + ", " + saida.saida);
            // A fresh state: what a case before left in hand is dropped, or
            // the program started again where it was left.
            if (!m_principal->isVisible() || !m_principal->DeclaracaoAberta()) {
                ASSERT_NO_FATAL_FAILURE(reinicia());
            }
            DescartaEdicaoControleAtivo(m_principal.get());
            ASSERT_NO_FATAL_FAILURE(editor.digita());
            QApplication::processEvents();
            QWidget *campo = QApplication::focusWidget();
            ASSERT_NE(campo, nullptr);
            const QString digitado = textoDe(campo);
            recusaDuasVezes(saida.tenta, abertas, roteiros, 60, [&] {
                EXPECT_EQ(Porteiro::JanelaExistente(NomesJanelas::FoPesquisar), nullptr);
                EXPECT_TRUE(QTest::qWaitFor([campo] { return QApplication::focusWidget() == campo; }, 1000))
                    << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                    : "-")
                    << " "
                    << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                    : "");
                // A CPF the field accepted is shown with its separators.
                static const QRegularExpression separadores(QStringLiteral("[.\\-]"));
                EXPECT_EQ(textoDe(campo).remove(separadores), QString(digitado).remove(separadores));
            });
        }
    }
    TRoteiroJanela<TfrmTipoDeclarante>::Limpa();
}

// A field of each kind left with a text its check refuses, by each way the
// focus leaves it for another control of the window (Tab, a click, a click
// after a menu opened with its key and closed): one message, shown once the
// focus change has ended, and the focus and the text back in the field.
TEST_F(SaidaDeclaracaoTest, CampoRecusadoAoSerDeixadoMostraUmaMensagemEVolta)
{
    // A special situation, whose event date is shown and typed.
    TZelm &especial = m_principal->DeclaracaoAtual();
    especial.SetSituacaoEspecial(true);
    m_principal->ColecaoCatalogo().SalvaDeclaracao(especial);
    const struct
    {
        const char *editor;
        std::function<void()> digita;
        const char *outro;
    } editores[] = {
        {"texto",
         [this] {
             // The declarant's name erased.
             clicaNaArvore(101);
             digita("DeNome", QString());
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
         },
         "DeEmail"},
        {"data",
         [this] {
             clicaNaArvore(101);
             digita("EdDataEvento", QStringLiteral("31022015"));
         },
         "DeEmail"},
        {"lista do responsável", [this] { digitaCpfDoResponsavel(QStringLiteral("0")); }, "DeEmail"},
    };
    const struct
    {
        const char *saida;
        std::function<void(QWidget *outro)> sai;
    } saidas[] = {
        {"Tab", [](QWidget *) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
        {"clique em outro campo", [](QWidget *outro) { QTest::mouseClick(outro, Qt::LeftButton); }},
        {"Alt+F, Esc e clique em outro campo",
         [](QWidget *outro) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
             QMenu *menu = menuAberto();
             ASSERT_NE(menu, nullptr);
             QTest::keyClick(menu, Qt::Key_Escape);
             QTest::mouseClick(outro, Qt::LeftButton);
         }},
    };
    for (const auto &editor : editores) {
        for (const auto &saida : saidas) {
            SCOPED_TRACE(std::string(editor.editor) + ", " + saida.saida);
            ASSERT_NO_FATAL_FAILURE(reinicia());
            ASSERT_NO_FATAL_FAILURE(editor.digita());
            QApplication::processEvents();
            QWidget *campo = QApplication::focusWidget();
            ASSERT_NE(campo, nullptr);
            const QString digitado = textoDe(campo);
            m_mensagens.clear();

            ASSERT_NO_FATAL_FAILURE(saida.sai(controle(editor.outro)));
            QTest::qWait(100);

            ASSERT_EQ(m_mensagens.size(), 1) << m_mensagens.join(u'|').toStdString();
            EXPECT_TRUE(QTest::qWaitFor([campo] { return QApplication::focusWidget() == campo; }, 1000));
            EXPECT_EQ(textoDe(campo), digitado);
            EXPECT_EQ(menuAberto(), nullptr);
        }
    }
}

// The responsible person's CPF, left for a menu opened with its key and
// closed with Escape, refused as a click takes the focus elsewhere; the
// menus opened again with their keys, one from the other, neither check it
// again nor take the program down with them.
TEST_F(SaidaDeclaracaoTest, MenusDepoisDeUmaRecusaNaoVerificamDeNovo)
{
    const QStringList recusa{QStringLiteral("CPF inválido: 0.")};
    ASSERT_NO_FATAL_FAILURE(digitaCpfDoResponsavel(QStringLiteral("0")));
    QWidget *campo = QApplication::focusWidget();
    m_mensagens.clear();
    QTest::keyClick(campo, Qt::Key_F, Qt::AltModifier);
    ASSERT_NE(menuAberto(), nullptr);
    QTest::keyClick(menuAberto(), Qt::Key_Escape);
    QTest::mouseClick(controle("DeEmail"), Qt::LeftButton);
    QTest::qWait(100);
    ASSERT_EQ(m_mensagens, recusa);
    ASSERT_TRUE(QTest::qWaitFor([campo] { return QApplication::focusWidget() == campo; }, 1000));

    QTest::keyClick(campo, Qt::Key_F, Qt::AltModifier);
    ASSERT_NE(menuAberto(), nullptr);
    QTest::keyClick(menuAberto(), Qt::Key_D, Qt::AltModifier);
    QTest::qWait(100);
    QMenu *declaracao = menuAberto();
    ASSERT_NE(declaracao, nullptr);
    EXPECT_EQ(declaracao->title(), QStringLiteral("&Declaração"));
    QTest::keyClick(declaracao, Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::qWait(100);

    EXPECT_EQ(m_mensagens, recusa);
    EXPECT_TRUE(m_principal->isVisible());
    EXPECT_EQ(textoDe(campo), QStringLiteral("0"));
}

// A signal while a grid's cell holds a refused text: that text is dropped,
// the change left before it in the same row is stored.
TEST_F(SaidaDeclaracaoTest, SinalNaGradeGuardaOQueFoiDeixadoAntes)
{
    ASSERT_NO_FATAL_FAILURE(gravaExteriorComPagamentos({"10/03/2015"}, m_idExterior));
    ASSERT_NO_FATAL_FAILURE(reinicia());
    const auto teclas = [](const QString &digitado) {
        for (const QChar c : digitado)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    };
    const auto primeiraRemessa = [this] { return pagamentosDaPrimeiraRemessa(); };
    QTableView *grade = primeiraRemessa();
    clicaNaCelula(grade, 0, TfrValoresRemessa::ColValorPago);
    teclas(QStringLiteral("1500,00"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    clicaNaCelula(grade, 0, TfrValoresRemessa::ColData);
    QTest::keyClick(grade, Qt::Key_F2);
    qobject_cast<QLineEdit *>(QApplication::focusWidget())->selectAll();
    teclas(QStringLiteral("31022015"));

    EXPECT_EQ(encerraPorSinal(), EXIT_SUCCESS);

    ASSERT_NO_FATAL_FAILURE(reinicia());
    grade = primeiraRemessa();
    EXPECT_EQ(grade->model()->index(0, TfrValoresRemessa::ColValorPago).data().toString(),
              QStringLiteral("1.500,00"));
    EXPECT_EQ(grade->model()->index(0, TfrValoresRemessa::ColData).data().toString(),
              QStringLiteral("10/03/2015"));

    // A dependant's name changed and left, its birth date refused in hand.
    gravaDependenteLucas();
    ASSERT_NO_FATAL_FAILURE(reinicia());
    clicaNaArvore(800);
    auto *dependentes = controle<QTableWidget>("grdDependente");
    ASSERT_EQ(dependentes->rowCount(), 1);
    clicaNaCelula(dependentes, 0, TfrDependentesPlanoSaude::ColNome);
    QTest::keyClick(dependentes, Qt::Key_F2);
    qobject_cast<QLineEdit *>(QApplication::focusWidget())->selectAll();
    teclas(QStringLiteral("LUCAS B"));
    tabNoFoco();
    clicaNaCelula(dependentes, 0, TfrDependentesPlanoSaude::ColNascimento);
    QTest::keyClick(dependentes, Qt::Key_F2);
    qobject_cast<QLineEdit *>(QApplication::focusWidget())->selectAll();
    teclas(QStringLiteral("31022010"));

    EXPECT_EQ(encerraPorSinal(), EXIT_SUCCESS);

    ASSERT_NO_FATAL_FAILURE(reinicia());
    clicaNaArvore(800);
    dependentes = controle<QTableWidget>("grdDependente");
    ASSERT_EQ(dependentes->rowCount(), 1);
    EXPECT_EQ(dependentes->item(0, TfrDependentesPlanoSaude::ColNome)->text(), QStringLiteral("LUCAS B"));
    EXPECT_EQ(dependentes->item(0, TfrDependentesPlanoSaude::ColNascimento)->text(),
              QStringLiteral("10/05/2010"));
}

// The declarant's name erased and not left: every way out, tried twice,
// shows its one refusal and no question, the declaration open with the
// field empty and the focus in it; a signal stores the name as it was.
TEST_F(SaidaDeclaracaoTest, NomeApagadoRecusadoPorCadaSaidaENuncaGuardadoVazio)
{
    const QString recusa = QStringLiteral("Nome empresarial incompleto ou inválido.");
    QLineEdit *nome = informacao("DeNome");
    const QString guardado = nome->text();
    ASSERT_FALSE(guardado.isEmpty());
    const QString menu = QStringLiteral("&Declaração");
    const struct
    {
        const char *saida;
        std::function<void()> tenta;
    } saidas[] = {
        {"fechar a janela", [this] { m_principal->close(); }},
        {"Sair no menu", [&] { escolheNoMenu(menu, "MiSair"); }},
        {"Ctrl+F", [this] { teclaCtrl(Qt::Key_F); }},
        {"Tab", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
    };
    for (const auto &saida : saidas) {
        SCOPED_TRACE(saida.saida);
        DescartaEdicaoControleAtivo(m_principal.get());
        nome = informacao("DeNome");
        QTest::mouseClick(nome, Qt::LeftButton);
        nome->selectAll();
        QTest::keyClick(nome, Qt::Key_Backspace);
        ASSERT_TRUE(nome->text().isEmpty());
        for (const int tentativa : {1, 2}) {
            SCOPED_TRACE("tentativa " + std::to_string(tentativa));
            m_mensagens.clear();
            m_respondeSim = true;
            saida.tenta();
            m_respondeSim = false;
            QTest::qWait(60);

            EXPECT_EQ(m_mensagens, QStringList{recusa});
            ASSERT_TRUE(m_principal->isVisible());
            ASSERT_TRUE(m_principal->DeclaracaoAberta());
            EXPECT_TRUE(QTest::qWaitFor([nome] { return QApplication::focusWidget() == nome; }, 1000));
            EXPECT_TRUE(nome->text().isEmpty());
            // The second Tab leaves the field, the stored name shown again.
            if (std::string(saida.saida) == "Tab")
                break;
        }
    }

    nome = informacao("DeNome");
    QTest::mouseClick(nome, Qt::LeftButton);
    nome->selectAll();
    QTest::keyClick(nome, Qt::Key_Backspace);

    EXPECT_EQ(encerraPorSinal(), EXIT_SUCCESS);

    ASSERT_NO_FATAL_FAILURE(reinicia());
    EXPECT_EQ(informacao("DeNome")->text(), guardado);
}

// A special situation's event date typed over the stored one and not left,
// then a way out: the field's question of the months it removes comes
// first and alone, then the way out's own; "Não" keeps the stored date and
// the payment after it, "Sim" stores the new date, and a signal, answered
// by nobody, counts as "Não".
TEST_F(SaidaDeclaracaoTest, PerguntaDaDataDoEventoAntesDaSaida)
{
    const QString guardada = QStringLiteral("30/09/2015");
    TZelm &declaracao = m_principal->DeclaracaoAtual();
    declaracao.SetSituacaoEspecial(true);
    declaracao.SetDataEvento(guardada);
    m_principal->ColecaoCatalogo().SalvaDeclaracao(declaracao);
    ASSERT_NO_FATAL_FAILURE(gravaExteriorComPagamentos({"10/03/2015"}, m_idExterior));
    const auto pagamentos = [this] {
        pagamentosDaPrimeiraRemessa();
        return controle<QTableView>("grdValores")->model()->rowCount();
    };
    const auto ePergunta280 = [](const QString &texto) {
        return texto.startsWith(QStringLiteral("Todos os valores posteriores ao mês fevereiro"));
    };
    const struct
    {
        const char *saida;
        bool sim;
        std::function<void()> sai;
        // The questions asked, the exit's after the field's.
        int perguntas;
        bool fecha;
    } casos[] = {
        {"Ctrl+F, Não", false, [this] { teclaCtrl(Qt::Key_F); }, 1, true},
        {"fechar a janela, Não", false, [this] { m_principal->close(); }, 2, false},
        // The last: the new date stored.
        {"fechar a janela, Sim", true, [this] { m_principal->close(); }, 2, true},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.saida);
        ASSERT_NO_FATAL_FAILURE(reinicia());
        QLineEdit *data = informacao("EdDataEvento");
        ASSERT_EQ(data->text(), guardada);
        QTest::mouseClick(data, Qt::LeftButton);
        data->selectAll();
        QTest::keyClicks(data, QStringLiteral("15022015"));
        m_mensagens.clear();

        m_respondeSim = caso.sim;
        caso.sai();
        m_respondeSim = false;
        QTest::qWait(60);

        ASSERT_EQ(m_mensagens.size(), caso.perguntas) << m_mensagens.join(u'|').toStdString();
        EXPECT_TRUE(ePergunta280(m_mensagens.first())) << m_mensagens.first().toStdString();
        if (caso.perguntas == 2) {
            EXPECT_EQ(m_mensagens.at(1), Pergunta);
        }
        EXPECT_EQ(caso.fecha, !m_principal->DeclaracaoAberta() || !m_principal->isVisible());
        if (!caso.fecha) {
            EXPECT_EQ(informacao("EdDataEvento")->text(), guardada);
        }
        ASSERT_NO_FATAL_FAILURE(reinicia());
        EXPECT_EQ(informacao("EdDataEvento")->text(), caso.sim ? QStringLiteral("15/02/2015") : guardada);
        if (!caso.sim) {
            EXPECT_EQ(pagamentos(), 1);
        }
    }

    // Nobody answers at a signal: the stored date and payment stay.
    ASSERT_NO_FATAL_FAILURE(reinicia());
    QLineEdit *data = informacao("EdDataEvento");
    QTest::mouseClick(data, Qt::LeftButton);
    data->selectAll();
    QTest::keyClicks(data, QStringLiteral("15012015"));
    EXPECT_EQ(encerraPorSinal(), EXIT_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(reinicia());
    EXPECT_EQ(informacao("EdDataEvento")->text(), QStringLiteral("15/02/2015"));
}

// A signal while the event date's question is open, a real message window
// shown and nobody answering it: the question counts as "Não", and after a
// restart the event date is the previous one and nothing stored changed.
TEST_F(SaidaDeclaracaoTest, SinalComAPerguntaDaDataDoEventoAberta)
{
    const QString guardada = QStringLiteral("30/09/2015");
    TZelm &declaracao = m_principal->DeclaracaoAtual();
    declaracao.SetSituacaoEspecial(true);
    declaracao.SetDataEvento(guardada);
    m_principal->ColecaoCatalogo().SalvaDeclaracao(declaracao);
    ASSERT_NO_FATAL_FAILURE(gravaExteriorComPagamentos({"10/03/2015"}, m_idExterior));
    const QString arquivo = QDir(m_programa.dados()).filePath(declaracao.GetArquivo());
    const QString catalogo = QDir(m_programa.dados()).filePath(QStringLiteral("ZELM.FDB"));
    // Every row of both files, one a line, so that a change reads as a diff.
    const auto conteudo = [&arquivo, &catalogo] {
        std::string linhas;
        for (const QString &banco : {arquivo, catalogo}) {
            const ConteudoBanco tabelas = LeConteudoBanco(banco);
            for (auto tabela = tabelas.cbegin(); tabela != tabelas.cend(); ++tabela)
                for (const QString &linha : tabela.value())
                    linhas += (tabela.key() + u' ' + linha + u'\n').toStdString();
        }
        return linhas;
    };
    const std::string antes = conteudo();
    // The question opened by the field's own commit and by a way out.
    const struct
    {
        const char *abre;
        std::function<void()> pergunta;
    } casos[] = {
        {"Tab", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
        {"Ctrl+F", [this] { teclaCtrl(Qt::Key_F); }},
        {"fechar a janela", [this] { m_principal->close(); }},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.abre);
        ASSERT_NO_FATAL_FAILURE(reinicia());
        QLineEdit *data = informacao("EdDataEvento");
        ASSERT_EQ(data->text(), guardada);
        QTest::mouseClick(data, Qt::LeftButton);
        data->selectAll();
        QTest::keyClicks(data, QStringLiteral("15022015"));

        // Nobody clicks the question: the signal comes while it is open.
        m_vigia.stop();
        QString pergunta;
        std::optional<int> codigo;
        QTimer sinal;
        QObject::connect(&sinal, &QTimer::timeout, [&] {
            auto *janela = QApplication::activeModalWidget();
            if (janela == nullptr || janela->objectName() != QStringLiteral("FormMessageZelm") ||
                !janela->isVisible() || codigo.has_value())
                return;
            pergunta = janela->findChild<QLabel *>(QStringLiteral("Label1"))->text();
            codigo = encerraPorSinal();
            // The process is gone here: what it stored is read now; the
            // window is then closed as the window system closes it.
            EXPECT_EQ(conteudo(), antes);
            janela->close();
        });
        sinal.start(20);
        caso.pergunta();
        QApplication::processEvents();
        sinal.stop();
        m_vigia.start(20);

        EXPECT_TRUE(pergunta.startsWith(QStringLiteral("Todos os valores posteriores ao mês fevereiro")))
            << pergunta.toStdString();
        EXPECT_EQ(codigo, std::optional<int>(EXIT_SUCCESS));
        ASSERT_NO_FATAL_FAILURE(reinicia());
        EXPECT_EQ(informacao("EdDataEvento")->text(), guardada);
        pagamentosDaPrimeiraRemessa();
        EXPECT_EQ(controle<QTableView>("grdValores")->model()->rowCount(), 1);
    }
}

// The field in hand of every kind of editor holds a text its check takes:
// every way out, the menu's keys too, leaves the declaration at the first
// try with no message but the exit's question, and the next start shows
// the text stored.
TEST_F(SaidaDeclaracaoTest, CampoEmMaoAceitoGuardadoPorCadaSaidaDeCadaEditor)
{
    TZelm &especial = m_principal->DeclaracaoAtual();
    especial.SetSituacaoEspecial(true);
    m_principal->ColecaoCatalogo().SalvaDeclaracao(especial);
    ASSERT_NO_FATAL_FAILURE(gravaExteriorComPagamentos({"10/03/2015"}, m_idExterior));
    ASSERT_NO_FATAL_FAILURE(reinicia());
    const auto teclas = [](const QString &digitado) {
        for (const QChar c : digitado)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    };
    const auto tab = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    };
    const auto cpf = [](const QString &base) { return base + TNi::CalculaDigitosCpf(base); };
    // A beneficiary of the declarant with its code, and a holder with one
    // dependant, stored.
    clicaNaArvore(201);
    QTest::mouseClick(beneficiarios("DeCpfCnpjBenef"), Qt::LeftButton);
    QTest::keyClicks(beneficiarios("DeCpfCnpjBenef"), CpfBeneficiario);
    QApplication::processEvents();
    acrescenta(beneficiarios("DeNomeBenef"), QStringLiteral("JOSE DA SILVA"));
    tab();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0561"));
    tab();
    gravaDependenteLucas();
    // An accumulated income of the declarant, 1.000,00 over two months in
    // January.
    // Both accumulated-income sheets name their controls alike: the one
    // shown is the declarant's.
    const auto doRra = [this]<typename T = QLineEdit>(const char *nome)
    {
        T *achado = nullptr;
        for (T *candidato : m_principal->findChildren<T *>(QString::fromLatin1(nome)))
            if (candidato->isVisible())
                achado = candidato;
        EXPECT_NE(achado, nullptr) << nome;
        return achado;
    };
    clicaNaArvore(150);
    acrescenta(doRra("edtCpfBeneficiario"), CpfBeneficiario);
    tab();
    acrescenta(doRra("edtNomeBeneficiario"), QStringLiteral("JOSE DA SILVA"));
    tab();
    acrescenta(doRra("edtNaturezaRra"), QStringLiteral("DIFERENCAS SALARIAIS"));
    auto *rra = doRra.operator()<TZelmGridRra>("ZelmGridRra1");
    rra->setFocus();
    QApplication::processEvents();
    rra->SelecionaCelula(1, 1);
    teclas(QStringLiteral("1000"));
    rra->SelecionaCelula(rra->ColCount() - 1, 1);
    teclas(QStringLiteral("2"));
    QTest::mouseClick(doRra("edtNaturezaRra"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(fechaComSim()) << m_mensagens.join(u'|').toStdString();
    ASSERT_NO_FATAL_FAILURE(reinicia());

    // A cell clicked and typed into, as the grid opens its editor.
    const auto celula = [&](const char *grade, int linha, int coluna, const QString &texto) {
        auto *vista = controle<QTableView>(grade);
        ASSERT_NE(vista, nullptr);
        clicaNaCelula(vista, linha, coluna);
        QApplication::processEvents();
        QTest::keyClick(vista, Qt::Key_F2);
        if (auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            editor->selectAll();
        teclas(texto);
    };
    const auto primeiroBeneficiario = [this] {
        clicaNaArvore(201);
        QTest::mouseClick(beneficiarios<QAbstractButton>("BbFirst"), Qt::LeftButton);
        QApplication::processEvents();
    };
    const auto primeiraRemessa = [this] { pagamentosDaPrimeiraRemessa(); };
    const auto celulaDaRemessa = [this](int coluna) {
        return controle<QTableView>("grdValores")->model()->index(0, coluna).data().toString();
    };
    const struct
    {
        const char *editor;
        std::function<void(int)> digita;
        std::function<QString()> le;
        std::function<QString(int)> esperado;
    } editores[] = {
        {"texto", [this](int n) { digita("DeEmail", QStringLiteral("joao%1@empresa.com.br").arg(n)); },
         [this] { return informacao("DeEmail")->text(); },
         [](int n) { return QStringLiteral("joao%1@empresa.com.br").arg(n); }},
        {"data",
         [this](int n) {
             clicaNaArvore(101);
             digita("EdDataEvento", QStringLiteral("%1/12/2015").arg(10 + n));
         },
         [this] { return informacao("EdDataEvento")->text(); },
         [](int n) { return QStringLiteral("%1/12/2015").arg(10 + n); }},
        {"grade de meses",
         [&](int n) {
             primeiroBeneficiario();
             clicaNaCelula(beneficiarios<QTableView>("DgrRendimentosDeducoes"), 2, 1);
             teclas(QStringLiteral("%1,00").arg(100 + n));
         },
         [&] {
             primeiroBeneficiario();
             return beneficiarios<TZelmCustomGrid>("DgrRendimentosDeducoes")->ObtemTextoCelula(1, 2);
         },
         [](int n) { return QStringLiteral("%1,00").arg(100 + n); }},
        {"grade do exterior",
         [&](int n) {
             primeiraRemessa();
             // Above the payment's IRRF.
             celula("grdValores", 0, TfrValoresRemessa::ColValorPago, QStringLiteral("%1,00").arg(500 + n));
         },
         [&] {
             primeiraRemessa();
             return celulaDaRemessa(TfrValoresRemessa::ColValorPago);
         },
         [](int n) { return QStringLiteral("%1,00").arg(500 + n); }},
        {"grade dos dependentes",
         [&](int n) {
             clicaNaArvore(800);
             celula("grdDependente", 0, TfrDependentesPlanoSaude::ColCpf,
                    cpf(QStringLiteral("33366699%1").arg(n)));
         },
         [&] {
             clicaNaArvore(800);
             auto *grade = controle<QTableWidget>("grdDependente");
             return grade->rowCount() > 0
                        ? TNi::RemoveSeparadores(grade->item(0, TfrDependentesPlanoSaude::ColCpf)->text())
                        : QString();
         },
         [&](int n) { return cpf(QStringLiteral("33366699%1").arg(n)); }},
        {"grade do rendimento acumulado",
         [&](int n) {
             clicaNaArvore(150);
             QTest::mouseClick(doRra.operator()<QAbstractButton>("btnPrimeiroBeneficiarioAtivo"),
                               Qt::LeftButton);
             QApplication::processEvents();
             auto *grade = doRra.operator()<TZelmGridRra>("ZelmGridRra1");
             grade->setFocus();
             grade->SelecionaCelula(1, 1);
             teclas(QStringLiteral("%1").arg(500 + n));
         },
         [&] {
             clicaNaArvore(150);
             QTest::mouseClick(doRra.operator()<QAbstractButton>("btnPrimeiroBeneficiarioAtivo"),
                               Qt::LeftButton);
             QApplication::processEvents();
             return doRra.operator()<TZelmGridRra>("ZelmGridRra1")->ObtemTextoCelula(1, 1);
         },
         [](int n) { return QStringLiteral("%1,00").arg(500 + n); }},
    };
    const QString declaracao = QStringLiteral("&Declaração");
    const struct
    {
        const char *saida;
        std::function<void()> sai;
    } saidas[] = {
        {"Ctrl+F", [this] { teclaCtrl(Qt::Key_F); }},
        {"Fechar no menu", [&] { escolheNoMenu(declaracao, "MiFecharDeclaracao"); }},
        {"Alt+D e Fechar", [this] { fechaPeloMenuDaTeclaAlt(); }},
        {"Sair no menu com Sim",
         [&] {
             m_respondeSim = true;
             escolheNoMenu(declaracao, "MiSair");
             m_respondeSim = false;
         }},
        {"fechar a janela com Sim", [this] { fechaComSim(); }},
    };
    // Each case's text is read at the start that begins the next one.
    std::function<void()> confere;
    int n = 0;
    for (const auto &editor : editores) {
        for (const auto &saida : saidas) {
            const std::string caso = std::string(editor.editor) + ", " + saida.saida;
            ASSERT_NO_FATAL_FAILURE(reinicia());
            if (confere)
                confere();
            SCOPED_TRACE(caso);
            const int valor = ++n % 10;
            ASSERT_NO_FATAL_FAILURE(editor.digita(valor));
            m_mensagens.clear();

            saida.sai();
            QTest::qWait(30);

            EXPECT_FALSE(m_principal->DeclaracaoAberta() && m_principal->isVisible());
            EXPECT_TRUE(m_mensagens.isEmpty() || m_mensagens == QStringList{Pergunta})
                << m_mensagens.join(u'|').toStdString();
            confere = [&editor, caso, valor] {
                SCOPED_TRACE(caso + ", guardado");
                EXPECT_EQ(editor.le(), editor.esperado(valor));
            };
        }
    }
    ASSERT_NO_FATAL_FAILURE(reinicia());
    confere();
}

// A sheet in hand whose record its check refuses (a company abroad without
// its relation, a dependant paid nothing, a payment's date refused in its
// open cell, an RRA item's CPF): every change of
// sheet (the tree, Alt+letter) and every command or way out, tried twice
// from a fresh start, shows that one message and nothing more; the sheet
// stays shown with the focus back on the field concerned, and no window of
// a command opens.
TEST_F(SaidaDeclaracaoTest, FolhaEmMaoRecusadaPorCadaTrocaDeFolha)
{
    ASSERT_NO_FATAL_FAILURE(gravaExteriorComPagamentos({"10/03/2015"}, m_idExterior));
    ASSERT_NO_FATAL_FAILURE(reinicia());
    gravaDependenteLucas();
    m_mensagens.clear();

    const auto celulaDaData = [this] { digitaNaDataDoPagamento(QStringLiteral("31022015")); };
    const auto doRra = [this](const char *nome) {
        QLineEdit *achado = nullptr;
        for (QLineEdit *candidato : m_principal->findChildren<QLineEdit *>(QString::fromLatin1(nome)))
            if (candidato->isVisible())
                achado = candidato;
        return achado;
    };
    const struct
    {
        const char *folha;
        TPaginaDeclaracao pagina;
        const char *campo;
        std::function<void()> digita;
    } folhas[] = {
        {"empresa no exterior sem a relação", TPaginaDeclaracao::tsRemessa, "cbbRelFonteBeneficiario",
         [this] {
             clicaNaArvore(601);
             QTest::mouseClick(controle<QToolButton>("btnBbAdd"), Qt::LeftButton);
             ASSERT_NO_FATAL_FAILURE(escolheNaLista("cbbInTipoBeneficiario", 1));
             auto *paises = controle<QComboBox>("cbbCdPais");
             ASSERT_NO_FATAL_FAILURE(
                 escolheNaLista("cbbCdPais", paises->findText(QStringLiteral("ARGENTINA"))));
             digita("edtNIF", QStringLiteral("AR999"));
             digita("edtNome", QStringLiteral("PORTENA SA"));
         }},
        {"dependente sem valor", TPaginaDeclaracao::tsPlanoSaude, "grdDependente",
         [this] {
             clicaNaArvore(800);
             QTest::mouseClick(controle<QWidget>("grdDependente"), Qt::LeftButton);
             QApplication::processEvents();
             QTest::mouseClick(controle<QAbstractButton>("btnIncluiDependente"), Qt::LeftButton);
             QApplication::processEvents();
             tabNoFoco();
             for (const QString &campo :
                  {QStringLiteral("Ana"), QStringLiteral("01012010"), QStringLiteral("06")}) {
                 teclasNoFoco(campo);
                 tabNoFoco();
             }
             teclasNoFoco(QStringLiteral("0"));
         }},
        {"data recusada na célula aberta", TPaginaDeclaracao::tsRemessa, "grdValores",
         [&] { ASSERT_NO_FATAL_FAILURE(celulaDaData()); }},
        {"CPF do RRA", TPaginaDeclaracao::tsRraDeclarante, "edtCpfBeneficiario",
         [&] {
             clicaNaArvore(150);
             acrescenta(doRra("edtCpfBeneficiario"), QStringLiteral("7"));
         }},
    };

    QStringList abertas;
    const auto roteiros = [&abertas] {
        TRoteiroJanela<TfrmTipoDeclarante>::DefineProximo(
            [&abertas](TfrmTipoDeclarante &) { abertas << QStringLiteral("nova"); });
    };
    const struct
    {
        const char *troca;
        std::function<void()> tenta;
    } trocas[] = {
        {"Informações na árvore", [this] { clicaNaArvore(101); }},
        {"Titular/Dependente na árvore", [this] { clicaNaArvore(801); }},
        {"Alt+I",
         [] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
             QApplication::processEvents();
         }},
        {"Alt+B",
         [] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
             QApplication::processEvents();
         }},
        {"Ctrl+N", [this] { teclaCtrl(Qt::Key_N); }},
        {"Ctrl+E", [this] { teclaCtrl(Qt::Key_E); }},
        {"Ctrl+F", [this] { teclaCtrl(Qt::Key_F); }},
        {"fechar a janela", [this] { m_principal->close(); }},
    };
    for (const auto &folha : folhas) {
        for (const auto &troca : trocas) {
            SCOPED_TRACE(std::string(folha.folha) + ", " + troca.troca);
            ASSERT_NO_FATAL_FAILURE(reinicia());
            ASSERT_NO_FATAL_FAILURE(folha.digita());
            QApplication::processEvents();
            m_mensagens.clear();
            // Both accumulated-income sheets name their controls alike: the
            // field is the one shown.
            QWidget *campo = nullptr;
            for (QWidget *candidato : m_principal->findChildren<QWidget *>(QString::fromLatin1(folha.campo)))
                if (candidato->isVisible())
                    campo = candidato;
            ASSERT_NE(campo, nullptr);
            recusaDuasVezes(troca.tenta, abertas, roteiros, 80, [&] {
                EXPECT_EQ(m_principal->Quadro().PaginaAtiva(), folha.pagina);
                EXPECT_TRUE(QTest::qWaitFor(
                    [campo] {
                        QWidget *foco = QApplication::focusWidget();
                        return foco != nullptr && (foco == campo || campo->isAncestorOf(foco));
                    },
                    1000))
                    << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                    : "-");
            });
        }
    }
    TRoteiroJanela<TfrmTipoDeclarante>::Limpa();
    // The company abroad was never stored: only the payee stored before.
    EXPECT_EQ(TkroRemessaDAO(m_principal->DeclaracaoAtual()).ListaRemessas().size(), 1U);
}

// A payment's date refused by a command, then Esc in its open cell: the cell
// shows the stored date again, and the refused text rides along to no other
// sheet or command.
TEST_F(SaidaDeclaracaoTest, DataRecusadaDeixadaComEscNaoAcompanhaOUsuario)
{
    ASSERT_NO_FATAL_FAILURE(gravaExteriorComPagamentos({"10/03/2015"}, m_idExterior));
    ASSERT_NO_FATAL_FAILURE(reinicia());
    ASSERT_NO_FATAL_FAILURE(digitaNaDataDoPagamento(QStringLiteral("31022015")));
    auto *grade = controle<QTableView>("grdValores");
    m_mensagens.clear();
    teclaCtrl(Qt::Key_F);
    QTest::qWait(60);
    ASSERT_EQ(m_mensagens, QStringList{QStringLiteral("Data inválida: 31/02/2015.")});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(grade->model()->index(0, TfrValoresRemessa::ColData).data().toString(),
              QStringLiteral("10/03/2015"));

    m_mensagens.clear();
    clicaNaArvore(101);
    QTest::qWait(60);
    EXPECT_EQ(m_principal->Quadro().PaginaAtiva(), TPaginaDeclaracao::TsInformacoes);
    teclaCtrl(Qt::Key_F);
    QTest::qWait(60);
    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'|').toStdString();
    EXPECT_FALSE(m_principal->DeclaracaoAberta());
}
} // namespace
