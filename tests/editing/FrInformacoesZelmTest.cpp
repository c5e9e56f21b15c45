/*
 * Checks the frame that edits a declaration's header by typing and clicking in its controls, then
 * reading the result from the declaration object, the controls and two databases. The fixture puts
 * the frame in a window beside a plain field, because many values are taken over when the focus
 * leaves a control. The window must be active before a test moves the focus. Questions to the user
 * are answered by m_respostas, which also keeps their texts.
 */
#include "editing/DeclaracaoTeste.h"

#include "domain/mensagens/ExibidorMensagens.h"
#include "editing/FrInformacoesZelm.h"
#include "shell/PrincipalTeste.h"
#include "shell/controles/ZelmEdit.h"
#include "store/Consulta.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {
// Reads one value from the catalogue file through a connection of its own. Firebird shows a
// transaction no uncommitted work of others, so a value found here was really committed by the
// frame.
QString valorCatalogo(const QString &programa, const QString &sql)
{
    Conexao conexao;
    conexao.conecta(programa + QStringLiteral("/ZELM.FDB"), credenciaisTeste());
    Transacao transacao(conexao);
    // Declared after the transaction and so destroyed before it, since the query holds a pointer
    // to it.
    Consulta consulta;
    consulta.defineTransacao(&transacao);
    consulta.defineSql(sql);
    consulta.abre();
    // Takes the first column of the row reached by opening the query, so the statement should
    // select a single value.
    return consulta.campo(0).texto();
}

// The same value from the open declaration's own database.
QString valorDeclaracao(const QString &sql)
{
    // Uses the connection the application already has open on the declaration, but in a new
    // transaction.
    Transacao transacao(*TColecao::ObtemBancoDeclaracao());
    Consulta consulta;
    consulta.defineTransacao(&transacao);
    consulta.defineSql(sql);
    consulta.abre();
    return consulta.campo(0).texto();
}
} // namespace

class FrInformacoesZelmTest : public TesteDeclaracao
{
protected:
    // The frame points to the declaration and the catalogue, which the base destructor frees, so
    // the window goes first.
    ~FrInformacoesZelmTest() override { m_janela.reset(); }

    TFrInformacoesZelm &inicia(TZelm &declaracao)
    {
        m_janela = std::make_unique<QWidget>();
        auto *coluna = new QVBoxLayout(m_janela.get());
        // The window owns the frame; m_quadro is a plain pointer that dangles once m_janela is
        // reset, until the next call of this method.
        m_quadro = new TFrInformacoesZelm(m_janela.get());
        coluna->addWidget(m_quadro);
        // Exists to take the focus away from the frame's controls.
        m_fora = new QLineEdit(m_janela.get());
        m_fora->setObjectName(QStringLiteral("fora"));
        coluna->addWidget(m_fora);
        // Declaration and collection go in before Inicia, which loads the controls from them.
        // Whatever a test wants seen at load time must be set on the declaration before inicia is
        // called.
        m_quadro->SetDeclaracao(&declaracao);
        m_quadro->SetColecao(&catalogo());
        m_quadro->Inicia(nullptr);
        m_janela->resize(900, 760);
        m_janela->show();
        m_janela->activateWindow();
        // Qt sends focus events to widgets of the active window. Without this wait setFocus might
        // bring no focus-out, and the edits would not be taken over.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_janela.get()));
        return *m_quadro;
    }

    // Gives null when no child has that name or the child is not a T.
    template <typename T = QWidget> T *controle(const char *nome)
    {
        return m_quadro->findChild<T *>(QString::fromLatin1(nome));
    }

    // Names the rows in layout order, so a comparison checks their order as well as their
    // presence. isVisibleTo asks about the frame alone and does not depend on the window being on
    // screen.
    QStringList linhasVisiveis()
    {
        QStringList nomes;
        QLayout *linhas = controle("pnlIndicadores")->layout();
        for (int i = 0; i < linhas->count(); ++i)
            if (QWidget *painel = linhas->itemAt(i)->widget();
                painel != nullptr && painel->isVisibleTo(m_quadro))
                nomes << painel->objectName();
        return nomes;
    }

    // The focus leaves a control of the frame for the field outside it.
    void sai(QWidget *de)
    {
        de->setFocus();
        m_fora->setFocus();
    }

    // base is the CPF without its two check digits, which is how NR_PF holds it. The row has an
    // area code for the phone but none for the fax.
    void insereResponsavel(const QString &base, const QString &nome)
    {
        catalogo(); // opens the catalogue's connection
        Transacao transacao(*TColecao::ObtemBancoCatalogo());
        Comando comando(transacao,
                        QStringLiteral("INSERT INTO RESPONSAVEIS (NR_PF, NM_RESP, ED_DDD, ED_TELEFONE, "
                                       "ED_RAMAL, ED_FAX, ED_EMAIL) VALUES (?, ?, '61', '33334444', "
                                       "'12', '33335555', 'resp@exemplo.com.br')"));
        comando.defineParametro(0, base);
        comando.defineParametro(1, nome);
        comando.executa();
        transacao.confirma();
    }

    // Tests queue answers in respostas and read the messages shown from textos.
    RespostasMensagens m_respostas;
    std::unique_ptr<QWidget> m_janela;
    TFrInformacoesZelm *m_quadro = nullptr;
    QLineEdit *m_fora = nullptr;
};

TEST_F(FrInformacoesZelmTest, LinhasDeIndicadoresPorTipoENatureza)
{
    struct Caso
    {
        bool cpf;
        int natureza;
        const char *linhas;
    };
    // A CPF declarant has the pnlServicoNotarial row, which no CNPJ case shows. Natures 0 and 8
    // give the same eight rows, nature 4 gives five and nature 1 three.
    const Caso casos[] = {
        {true, 9, "pnlServicoNotarial pnlPlanoSaude pnlRemessa pnlEspecial"},
        {false, 0,
         "pnlPlanoSaude pnlFC pnlDepositario pnlRemessa pnlSocioOstensivo pnlCopa pnlOlimpiada pnlEspecial"},
        {false, 8,
         "pnlPlanoSaude pnlFC pnlDepositario pnlRemessa pnlSocioOstensivo pnlCopa pnlOlimpiada pnlEspecial"},
        {false, 1, "pnlPlanoSaude pnlRemessa pnlEspecial"},
        {false, 4, "pnlPlanoSaude pnlFC pnlDepositario pnlRemessa pnlEspecial"},
    };
    for (const Caso &caso : casos) {
        // One declarant per case: the catalogue holds one declaration per NI and year.
        const QString ni = caso.cpf ? cpf()
                                    : comDigitos(QStringLiteral("1122233") + QString::number(caso.natureza) +
                                                 QStringLiteral("0001"));
        // For nature 4 the CNPJ base is 1122233, 4 and 0001, that is 112223340001, plus its check
        // digits. The nature must be a single digit here, or the base would no longer have twelve.
        TZelm &declaracao = cria(ni, QStringLiteral("2015"), caso.natureza);
        declaracao.SetPlanoSaude(true);
        inicia(declaracao);
        EXPECT_EQ(QString::fromLatin1(caso.linhas), linhasVisiveis().join(QLatin1Char(' '))) << caso.natureza;
        EXPECT_EQ(caso.cpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ"),
                  controle<QLabel>("LbCpfCgc")->text());
        EXPECT_EQ(!caso.cpf, controle("edtNatureza")->isVisibleTo(m_quadro));
        EXPECT_EQ(!caso.cpf, controle("DeRespNoCnpj")->isVisibleTo(m_quadro));
        // The name may have 60 characters for a CPF and 150 for a CNPJ.
        EXPECT_EQ(caso.cpf ? 60 : 150, controle<TZelmCustomEdit>("DeNome")->LimiteTexto());
        EXPECT_EQ(QStringLiteral("Sim"),
                  controle("pnlPlanoSaude")->findChild<QLabel *>(QStringLiteral("lbValor"))->text());
        // The declaration is not marked as a special situation, so the event date stays hidden.
        EXPECT_FALSE(controle("EdDataEvento")->isVisibleTo(m_quadro));
        // The next cria destroys the current declaration, and the frame still points to it; the
        // window has to go first.
        m_janela.reset();
    }
}

TEST_F(FrInformacoesZelmTest, ResponsavelEscolhidoDigitadoDesconhecidoELimpo)
{
    // Nine digits, as the catalogue stores them. The declaration object holds eleven, so the
    // comparisons with GetNi add the check digits.
    const QString base = QStringLiteral("987654321");
    insereResponsavel(base, QStringLiteral("MARIA DA LISTA"));
    TZelm &declaracao = cria(cnpj());
    inicia(declaracao);
    auto *combo = controle<QComboBox>("DblcResponsavel");
    TResponsavel &responsavel = declaracao.GetResponsavel();

    // Picked from the list: the fax takes the phone's area code.
    ASSERT_EQ(1, combo->count());
    combo->setFocus();
    // The signal is emitted directly, because setting the index from code does not send activated
    // as a user's choice does.
    emit combo->activated(0);
    EXPECT_EQ(base + TNi::CalculaDigitosCpf(base), responsavel.GetNi());
    EXPECT_EQ(QStringLiteral("MARIA DA LISTA"), responsavel.Nome().GetTexto());
    EXPECT_EQ(QStringLiteral("61"), responsavel.Fax().Ddd().GetTexto());
    EXPECT_EQ(QStringLiteral("3333-5555"), controle<QLineEdit>("DeFax")->text());
    ASSERT_TRUE(m_quadro->ConfirmaEdicao());
    // The choice is stored in two places: the CPF base in the catalogue's row and the name in the
    // declaration's own database.
    EXPECT_EQ(base, valorCatalogo(m_programa.dados(), QStringLiteral("SELECT RESP_PF FROM ZELMS")));
    EXPECT_EQ(QStringLiteral("MARIA DA LISTA"), valorDeclaracao(QStringLiteral("SELECT NM_RESP FROM ZELMS")));

    // Typed, not in the list: the CPF stays, the rest empties.
    const QString outro = QStringLiteral("111444777");
    combo->setFocus();
    // Entered with separators, while GetNi below must return the digits alone.
    combo->setEditText(TNi::FormataCpf(outro + TNi::CalculaDigitosCpf(outro)));
    sai(combo);
    EXPECT_EQ(outro + TNi::CalculaDigitosCpf(outro), responsavel.GetNi());
    EXPECT_TRUE(responsavel.Nome().GetTexto().isEmpty());
    EXPECT_TRUE(responsavel.Fone().Numero().GetTexto().isEmpty());
    EXPECT_TRUE(controle<QLineEdit>("DeEmail")->text().isEmpty());

    // Typed without separators, in the list.
    combo->setFocus();
    combo->setEditText(base + TNi::CalculaDigitosCpf(base));
    sai(combo);
    EXPECT_EQ(QStringLiteral("MARIA DA LISTA"), responsavel.Nome().GetTexto());
    // ConfirmaEdicao is not called again after the unknown CPF; both databases must still agree
    // with the person shown.
    EXPECT_EQ(base, valorCatalogo(m_programa.dados(), QStringLiteral("SELECT RESP_PF FROM ZELMS")));
    EXPECT_EQ(QStringLiteral("MARIA DA LISTA"), valorDeclaracao(QStringLiteral("SELECT NM_RESP FROM ZELMS")));

    // Cleared.
    combo->setFocus();
    combo->setEditText(QString());
    sai(combo);
    EXPECT_TRUE(responsavel.GetNi().isEmpty());
    EXPECT_TRUE(responsavel.Nome().GetTexto().isEmpty());
    EXPECT_TRUE(controle<QLineEdit>("DeNomeResp")->text().isEmpty());
}

TEST_F(FrInformacoesZelmTest, DeclaranteQueEOProprioResponsavelTravaONome)
{
    TZelm &declaracao = cria(cpf());
    // Set before inicia, so that the frame finds both CPFs equal while loading and locks the name.
    declaracao.GetResponsavel().SetNi(cpf());
    inicia(declaracao);
    auto *nomeResp = controle<QLineEdit>("DeNomeResp");
    EXPECT_TRUE(nomeResp->isReadOnly());
    EXPECT_EQ(QStringLiteral("JOSE DA SILVA"), nomeResp->text());

    auto *nome = controle<QLineEdit>("DeNome");
    nome->setFocus();
    nome->selectAll();
    QTest::keyClicks(nome, QStringLiteral("JOAO"));
    // The focus is still in DeNome: the locked field follows the typing and does not wait for the
    // commit.
    EXPECT_EQ(QStringLiteral("JOAO"), nomeResp->text());
}

TEST_F(FrInformacoesZelmTest, RetificadoraAvisaSoDepoisDeCarregadaEOriginalLimpaORecibo)
{
    TZelm &declaracao = cria(cnpj());
    declaracao.SetTipoDeclaracao(QStringLiteral("R"));
    inicia(declaracao);
    EXPECT_TRUE(controle<QRadioButton>("RbSimRetificadora")->isChecked());
    // Loading checks the "Sim" button by itself, and that must not bring the warning.
    EXPECT_TRUE(m_respostas.textos.isEmpty());
    EXPECT_TRUE(controle("DeNrRecibo")->isEnabled());

    // Going back to the original type disables the receipt number as well as clearing it.
    controle<QRadioButton>("RbNaoRetificadora")->click();
    EXPECT_EQ(QStringLiteral("O"), declaracao.GetTipoDeclaracao());
    EXPECT_FALSE(controle("DeNrRecibo")->isEnabled());
    EXPECT_TRUE(declaracao.GetNrRecibo().GetTexto().isEmpty());

    controle<QRadioButton>("RbSimRetificadora")->click();
    // One message after three states of the buttons: it belongs to the user's click on "Sim", not
    // to loading or to the click on "Não".
    ASSERT_EQ(1, m_respostas.textos.size());
    EXPECT_TRUE(m_respostas.textos.at(0).startsWith(
        QStringLiteral("A declaração retificadora substitui INTEGRALMENTE")));
    EXPECT_EQ(QStringLiteral("R"), declaracao.GetTipoDeclaracao());
}

TEST_F(FrInformacoesZelmTest, DataDoEventoPerguntaAntesDeExcluirMenosEmDezembro)
{
    struct Caso
    {
        QDate data;
        QList<int32_t> respostas;
        int perguntas;
        // The ISO date the database must hold after the case.
        const char *gravada;
    };
    // A March event leaves later months whose values would be removed, so the user is asked: "Não"
    // stores no date and "Sim" stores it. After December no month follows, so the date is stored
    // without a question. "Não" comes first, while there is no earlier date in the database.
    const Caso casos[] = {
        {QDate(2015, 3, 10), {RespostaMensagem::Nao}, 1, ""},
        {QDate(2015, 3, 10), {RespostaMensagem::Sim}, 1, "2015-03-10"},
        {QDate(2015, 12, 5), {}, 0, "2015-12-05"},
    };
    TZelm &declaracao = cria(cpf());
    // Needed for the date field to be visible.
    declaracao.SetSituacaoEspecial(true);
    inicia(declaracao);
    auto *data = controle<QLineEdit>("EdDataEvento");
    ASSERT_NE(nullptr, data);
    ASSERT_TRUE(data->isVisibleTo(m_quadro));
    EXPECT_EQ(QString(), data->text());
    for (const Caso &caso : casos) {
        // Emptied for each case, so that the count below covers one question at most.
        m_respostas.textos.clear();
        m_respostas.respostas = caso.respostas;
        data->setFocus();
        data->selectAll();
        // Typed without separators, 10032015 for 10 March 2015, over the selected old text.
        QTest::keyClicks(data, caso.data.toString(QStringLiteral("ddMMyyyy")));
        // Leaving the field is what brings the question and the write.
        m_fora->setFocus();
        ASSERT_EQ(caso.perguntas, m_respostas.textos.size()) << caso.gravada;
        if (caso.perguntas > 0) {
            EXPECT_EQ(QStringLiteral(
                          "Todos os valores posteriores ao mês março serão excluídos. Deseja continuar?"),
                      m_respostas.textos.at(0));
        }
        Transacao transacao(*TColecao::ObtemBancoDeclaracao());
        Consulta consulta;
        consulta.defineTransacao(&transacao);
        consulta.defineSql(QStringLiteral("SELECT DATA_EVENTO FROM ZELMS"));
        consulta.abre();
        // The zero date is no date.
        const QDate gravada = consulta.campo(0).data();
        // An invalid date and the zero date are both turned into an empty text, so that a missing
        // date has one form to compare.
        EXPECT_EQ(QString::fromLatin1(caso.gravada), gravada.isValid() && gravada != QDate(1899, 12, 30)
                                                         ? gravada.toString(Qt::ISODate)
                                                         : QString())
            << caso.gravada;
    }
    // The last case remains in the declaration, in day/month/year form.
    EXPECT_EQ(QStringLiteral("05/12/2015"), declaracao.GetDataEvento());
}

// A command started by a key while the picker still has the focus saves
// the date shown.
TEST_F(FrInformacoesZelmTest, DataDoEventoChegaAoCabecalhoAntesDeSair)
{
    TZelm &declaracao = cria(cpf());
    declaracao.SetSituacaoEspecial(true);
    inicia(declaracao);
    auto *data = controle<QLineEdit>("EdDataEvento");
    ASSERT_NE(nullptr, data);
    data->setFocus();
    // Typed with separators this time. December is used so that no question comes between the
    // typing and the commit.
    QTest::keyClicks(data, QStringLiteral("05/12/2015"));
    ASSERT_TRUE(m_quadro->ConfirmaEdicao());
    // Proves that the date was saved by ConfirmaEdicao itself and not by the field losing the
    // focus.
    EXPECT_TRUE(data->hasFocus());
    Transacao transacao(*TColecao::ObtemBancoDeclaracao());
    Consulta consulta;
    consulta.defineTransacao(&transacao);
    consulta.defineSql(QStringLiteral("SELECT DATA_EVENTO FROM ZELMS"));
    consulta.abre();
    EXPECT_EQ(QDate(2015, 12, 5), consulta.campo(0).data());
}

TEST_F(FrInformacoesZelmTest, CabecalhoQueNaoGravaRecusaOComandoEGuardaOFoco)
{
    TZelm &declaracao = cria(cnpj());
    inicia(declaracao);
    auto *nome = controle<QLineEdit>("DeNome");
    nome->setFocus();
    // Cut after inicia, which needs the connection to load; from here on the header cannot be
    // written to the catalogue.
    TColecao::ObtemBancoCatalogo()->desconecta();

    EXPECT_FALSE(m_quadro->ConfirmaEdicao());
    // The user stays in the field being edited when the command is refused.
    EXPECT_TRUE(nome->hasFocus());
}

// Each kind of bound edit, typed as the user does: its whole stored value in
// its display form once left, and in its stored form again when clicked.
TEST_F(FrInformacoesZelmTest, CamposMostramOValorInteiroComESemFoco)
{
    TZelm &declaracao = cria(cnpj());
    // The receipt number is enabled for a rectifying declaration and disabled for an original one,
    // so DeNrRecibo could not be typed in otherwise.
    declaracao.SetTipoDeclaracao(QStringLiteral("R"));
    // A person other than the declarant, since the name is read-only when the two are the same.
    declaracao.GetResponsavel().SetNi(cpf());
    inicia(declaracao);
    struct Caso
    {
        const char *campo;
        QString digitado;
        QString mostrado;
    };
    // The hyphen of a phone number stands before its last four digits: 33334444 becomes 3333-4444
    // and the nine digits 987654321 become 98765-4321. Fields with equal texts have no display
    // form of their own and must come through uncut.
    const Caso casos[] = {
        {"DeRespNoCnpj", QStringLiteral("12345678909"), QStringLiteral("123.456.789-09")},
        {"DeNrRecibo", QStringLiteral("123456789091"), QStringLiteral("123456789091")},
        {"DeNomeResp", QStringLiteral("MARIA DE SOUZA"), QStringLiteral("MARIA DE SOUZA")},
        {"DeDDD", QStringLiteral("61"), QStringLiteral("(61)")},
        {"DeTelefone", QStringLiteral("33334444"), QStringLiteral("3333-4444")},
        {"DeRamal", QStringLiteral("123456"), QStringLiteral("123456")},
        {"DeFax", QStringLiteral("987654321"), QStringLiteral("98765-4321")},
        {"DeEmail", QStringLiteral("resp@exemplo.com.br"), QStringLiteral("resp@exemplo.com.br")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.campo);
        auto *edit = controle<QLineEdit>(caso.campo);
        // Real clicks are used for entering and leaving, because the change between the two forms
        // hangs on the focus.
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_TRUE(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, caso.digitado);
        QTest::mouseClick(m_fora, Qt::LeftButton);
        EXPECT_EQ(caso.mostrado, edit->text());
        QTest::mouseClick(edit, Qt::LeftButton);
        // The separators must be gone again on return, or the next edit would start from the
        // display form.
        EXPECT_EQ(caso.digitado, edit->text());
        QTest::mouseClick(m_fora, Qt::LeftButton);
        // A visit without typing must give back the same display form.
        EXPECT_EQ(caso.mostrado, edit->text());
    }
    // The declaration receives the digits without the separators that the field shows.
    EXPECT_EQ(QStringLiteral("12345678909"), declaracao.GetRespCnpj().GetNi());
    EXPECT_EQ(QStringLiteral("11.222.333/0001-81"), controle<QLineEdit>("DeCpfCnpj")->text());
    // None of the typed values may have been refused with a message; if one was, its text is
    // printed.
    EXPECT_TRUE(m_respostas.textos.isEmpty()) << m_respostas.textos.join(u'|').toStdString();
}
