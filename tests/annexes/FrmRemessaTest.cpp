#include "annexes/payments_abroad/FrmRemessa.h"
#include "domain/anexos/Remessa.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "store/ItensTeste.h"
#include "store/RemessaDAO.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

const QString Eua = QStringLiteral("249");

// The sheet in a window of its own over a company's declaration.
class FrmRemessaTest : public TesteComItens
{
protected:
    ~FrmRemessaTest() override
    {
        m_janela.reset();
        TFormMessageZelm::LimpaRespostas();
    }

    TfrmRemessa &abre()
    {
        m_janela = std::make_unique<QWidget>();
        auto *coluna = new QVBoxLayout(m_janela.get());
        m_folha = new TfrmRemessa(m_janela.get());
        coluna->addWidget(m_folha);
        m_janela->resize(1100, 700);
        m_janela->show();
        m_janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_janela.get()));
        m_folha->Inicializa(&m_declaracao);
        return *m_folha;
    }

    template <typename T = QWidget> T *controle(const char *nome)
    {
        auto *achado = m_folha->findChild<T *>(QString::fromLatin1(nome));
        EXPECT_NE(achado, nullptr) << nome;
        return achado;
    }
    QLineEdit *edit(const char *nome) { return controle<QLineEdit>(nome); }
    QString rotulo(const char *nome) { return controle<QLabel>(nome)->text(); }
    QString contador() { return rotulo("lblContador"); }

    // Picks an item as the user does, with the Down key from the item above.
    void escolhe(const char *nome, int indice)
    {
        auto *combo = controle<QComboBox>(nome);
        combo->setFocus();
        combo->setCurrentIndex(indice - 1);
        QTest::keyClick(combo, Qt::Key_Down);
    }
    void escolhePais(const QString &codigo)
    {
        escolhe("cbbCdPais", controle<QComboBox>("cbbCdPais")->findData(codigo.toInt()));
    }
    void digita(const char *nome, const QString &texto)
    {
        QLineEdit *campo = edit(nome);
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
    }
    void clica(const char *botao) { QTest::mouseClick(controle<QToolButton>(botao), Qt::LeftButton); }

    // A beneficiary typed in the blank sheet: a person unless a company's
    // relation is given.
    void preenche(const QString &nif, const QString &nome, const QString &relacao = {})
    {
        escolhe("cbbInTipoBeneficiario", relacao.isEmpty() ? 0 : 1);
        escolhePais(Eua);
        digita("edtNIF", nif);
        digita("edtNome", nome);
        if (!relacao.isEmpty())
            edit("cbbRelFonteBeneficiario")->setText(relacao);
    }
    // Stores the beneficiary typed and starts a new one.
    void inclui(const QString &nif, const QString &nome, const QString &relacao = {})
    {
        preenche(nif, nome, relacao);
        clica("btnBbAdd");
    }

    int32_t gravadas()
    {
        TkroRemessaDAO dao(m_declaracao);
        return dao.Total();
    }
    QStringList mensagens()
    {
        QStringList textos;
        for (const auto &mensagem : TFormMessageZelm::MensagensRespondidas())
            textos << mensagem.texto;
        return textos;
    }

    std::unique_ptr<QWidget> m_janela;
    TfrmRemessa *m_folha = nullptr;
};

} // namespace

// The kind of beneficiary sets the labels, the lengths and the relation; a
// person loses a relation already chosen.
TEST_F(FrmRemessaTest, TipoDeBeneficiario)
{
    abre();
    EXPECT_EQ(m_folha->property("contextoAjuda").toInt(), 2010003);
    EXPECT_EQ(rotulo("lbl2"), QStringLiteral("CPF/CNPJ"));
    EXPECT_EQ(contador(), QStringLiteral("1/1"));
    EXPECT_FALSE(edit("cbbRelFonteBeneficiario")->isEnabled());

    escolhe("cbbInTipoBeneficiario", 1);
    EXPECT_EQ(rotulo("lbl2"), QStringLiteral("CNPJ"));
    EXPECT_EQ(rotulo("lbl3"), QStringLiteral("Nome empresarial"));
    EXPECT_EQ(edit("edtNI")->maxLength(), 14);
    EXPECT_EQ(edit("edtNome")->maxLength(), 150);
    EXPECT_TRUE(edit("cbbRelFonteBeneficiario")->isEnabled());
    edit("cbbRelFonteBeneficiario")->setText(QStringLiteral("900"));

    escolhe("cbbInTipoBeneficiario", 0);
    EXPECT_EQ(rotulo("lbl2"), QStringLiteral("CPF"));
    EXPECT_EQ(rotulo("lbl3"), QStringLiteral("Nome"));
    EXPECT_EQ(edit("edtNI")->maxLength(), 11);
    EXPECT_EQ(edit("edtNome")->maxLength(), 60);
    EXPECT_FALSE(edit("cbbRelFonteBeneficiario")->isEnabled());
    EXPECT_TRUE(edit("cbbRelFonteBeneficiario")->text().isEmpty());
}

// A NIF and its reasons exclude each other; leaving the panel without
// exactly one of them is refused.
TEST_F(FrmRemessaTest, NifEMotivos)
{
    TfrmRemessa &folha = abre();
    auto *dispensado = controle<QCheckBox>("CheckBox1");
    auto *pais = controle<QCheckBox>("CheckBox2");
    preenche(QStringLiteral("AB12"), QStringLiteral("JOHN SMITH"));
    EXPECT_FALSE(dispensado->isEnabled());
    EXPECT_FALSE(pais->isEnabled());

    digita("edtNIF", QString());
    QTest::keyClick(edit("edtNIF"), Qt::Key_Backspace);
    ASSERT_TRUE(dispensado->isEnabled());
    QTest::mouseClick(dispensado, Qt::LeftButton);
    EXPECT_FALSE(edit("edtNIF")->isEnabled());
    TFormMessageZelm::RespondeProximas({1});
    QTest::mouseClick(pais, Qt::LeftButton);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Selecione apenas um dos motivos do não preenchimento do NIF")});
    EXPECT_FALSE(pais->isChecked());
    EXPECT_TRUE(dispensado->isChecked());

    // Neither: refused, nothing stored.
    QTest::mouseClick(dispensado, Qt::LeftButton);
    TFormMessageZelm::LimpaRespostas();
    TFormMessageZelm::RespondeProximas({1});
    EXPECT_FALSE(folha.ConfirmaEdicao());
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Informe o NIF ou selecione o motivo do não preenchimento.")});
    EXPECT_TRUE(folha.EdicaoRecusada());
    EXPECT_EQ(gravadas(), 0);

    // A reason alone is stored when the panel is left.
    QTest::mouseClick(pais, Qt::LeftButton);
    EXPECT_TRUE(folha.ConfirmaEdicao());
    EXPECT_EQ(gravadas(), 1);
    TkroRemessaDAO dao(m_declaracao);
    EXPECT_EQ(dao.ListaRemessas().at(0)->GetInPaisDispensaNif(), QStringLiteral("S"));
    EXPECT_EQ(dao.ListaRemessas().at(0)->GetInBenefDispensaNif(), QStringLiteral("N"));
}

// Each rule of a store refuses with its text and its control focused.
TEST_F(FrmRemessaTest, RecusasAoGravar)
{
    const QString cnpj =
        QStringLiteral("112223330001") + TNi::CalculaDigitosCnpj(QStringLiteral("112223330001"));
    struct Caso
    {
        int tipo;
        bool pais;
        QString ni;
        QString nome;
        QString relacao;
        QString mensagem;
        const char *foco;
    };
    const Caso casos[] = {
        {0,
         false,
         {},
         QStringLiteral("JOHN"),
         {},
         QStringLiteral("Informe o país de residência"),
         "cbbCdPais"},
        {0,
         true,
         QStringLiteral("12345678900"),
         QStringLiteral("JOHN"),
         {},
         QStringLiteral("CPF inválido"),
         "edtNI"},
        {1, true, QStringLiteral("11222333000100"), QStringLiteral("ACME"), QStringLiteral("900"),
         QStringLiteral("CNPJ inválido"), "edtNI"},
        {1,
         true,
         cnpj,
         QStringLiteral("ACME"),
         {},
         QStringLiteral("Informe a relação fonte pagadora/beneficiário"),
         "cbbRelFonteBeneficiario"},
        {1, true, {}, {}, QStringLiteral("900"), QStringLiteral("Informe o nome empresarial"), "edtNome"},
        {0, true, {}, {}, {}, QStringLiteral("Informe o nome"), "edtNome"},
    };
    TfrmRemessa &folha = abre();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.mensagem.toStdString());
        // The field checks on the way report too.
        TFormMessageZelm::LimpaRespostas();
        TFormMessageZelm::RespondeProximas({1, 1, 1, 1, 1, 1});
        folha.btnBbDesfazerClick();
        escolhe("cbbInTipoBeneficiario", caso.tipo);
        if (caso.pais)
            escolhePais(Eua);
        digita("edtNIF", QStringLiteral("X1"));
        digita("edtNI", caso.ni);
        digita("edtNome", caso.nome);
        edit("cbbRelFonteBeneficiario")->setText(caso.relacao);
        EXPECT_FALSE(folha.ConfirmaEdicao());
        EXPECT_TRUE(mensagens().contains(caso.mensagem)) << mensagens().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(folha.EdicaoRecusada());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(caso.foco));
    }
    EXPECT_EQ(gravadas(), 0);
}

// Three stored beneficiaries: the counter and the buttons follow each move.
TEST_F(FrmRemessaTest, NavegacaoEContador)
{
    abre();
    inclui(QStringLiteral("N1"), QStringLiteral("ANA"));
    inclui(QStringLiteral("N2"), QStringLiteral("BETO"));
    inclui(QStringLiteral("N3"), QStringLiteral("CARLA"));
    EXPECT_EQ(gravadas(), 3);
    EXPECT_EQ(contador(), QStringLiteral("4/4"));
    const auto botoes = [this] {
        QString estado;
        for (const char *nome :
             {"btnBbFirst", "btnBbPrior", "btnBbNext", "btnBbLast", "btnPesquisar", "btnBbDelete"})
            estado += controle<QToolButton>(nome)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return estado;
    };
    EXPECT_EQ(botoes(), QStringLiteral("110010"));

    clica("btnBbFirst");
    EXPECT_EQ(edit("edtNome")->text(), QStringLiteral("ANA"));
    EXPECT_EQ(contador(), QStringLiteral("1/3"));
    EXPECT_EQ(botoes(), QStringLiteral("001111"));
    clica("btnBbNext");
    EXPECT_EQ(edit("edtNome")->text(), QStringLiteral("BETO"));
    EXPECT_EQ(botoes(), QStringLiteral("111111"));
    clica("btnBbLast");
    EXPECT_EQ(contador(), QStringLiteral("3/3"));
    EXPECT_EQ(botoes(), QStringLiteral("110011"));
    clica("btnBbPrior");
    EXPECT_EQ(edit("edtNome")->text(), QStringLiteral("BETO"));
    EXPECT_EQ(RemessaAtual, QString::number(m_folha->GetId()));

    // An edit is stored by the move that leaves it; undo brings back the stored row.
    digita("edtNome", QStringLiteral("BETO SILVA"));
    clica("btnBbNext");
    clica("btnBbPrior");
    EXPECT_EQ(edit("edtNome")->text(), QStringLiteral("BETO SILVA"));
    digita("edtCidade", QStringLiteral("ROMA"));
    clica("btnBbDesfazer");
    EXPECT_TRUE(edit("edtCidade")->text().isEmpty());
    EXPECT_TRUE(m_folha->ConfirmaEdicao());
}

// A new row naming a stored beneficiary lands on it quietly; an edited row
// taking another's NIF is told so and gets its own NIF back. NIFs compare
// as the delivery file writes them, whatever their letter case.
TEST_F(FrmRemessaTest, Duplicados)
{
    abre();
    inclui(QStringLiteral("N1"), QStringLiteral("ANA"));
    inclui(QStringLiteral("N2"), QStringLiteral("BETO"));

    escolhe("cbbInTipoBeneficiario", 0);
    escolhePais(Eua);
    digita("edtNIF", QStringLiteral("n1"));
    edit("edtNI")->setFocus();
    EXPECT_EQ(edit("edtNome")->text(), QStringLiteral("ANA"));
    EXPECT_EQ(contador(), QStringLiteral("1/2"));
    EXPECT_TRUE(TFormMessageZelm::MensagensRespondidas().isEmpty());

    clica("btnBbLast");
    TFormMessageZelm::RespondeProximas({1, 1});
    digita("edtNIF", QStringLiteral("N1"));
    edit("edtNI")->setFocus();
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Já existe remessa para esse tipo de pessoa, país e NIF")});
    EXPECT_EQ(edit("edtNIF")->text(), QStringLiteral("N2"));
    digita("edtNIF", QStringLiteral("n1"));
    edit("edtNI")->setFocus();
    EXPECT_EQ(mensagens().size(), 2);
    EXPECT_EQ(edit("edtNIF")->text(), QStringLiteral("N2"));
    EXPECT_EQ(gravadas(), 2);
}

// Deleting asks first; the last one left leaves a blank sheet. Positioning
// focuses the field asked for, the street for "0" and nothing for "-1".
TEST_F(FrmRemessaTest, ExclusaoEPosicionamento)
{
    TfrmRemessa &folha = abre();
    inclui(QStringLiteral("N1"), QStringLiteral("ACME"), QStringLiteral("510"));
    inclui(QStringLiteral("N2"), QStringLiteral("BETO"));
    TkroRemessaDAO dao(m_declaracao);
    const int32_t primeira = dao.ListaRemessas().at(0)->GetId();

    folha.Posicionar(QString::number(primeira), QStringLiteral("8"), QStringLiteral("0"));
    EXPECT_EQ(edit("edtNome")->text(), QStringLiteral("ACME"));
    EXPECT_EQ(QApplication::focusWidget(), edit("edtLogradouro"));
    EXPECT_EQ(controle<QLabel>("wwdbedit3")->text(),
              QStringLiteral("Fonte pagadora é filial, sucursal ou agência de beneficiária no exterior."));
    EXPECT_EQ(RemessaAtual, QString::number(primeira));
    edit("edtCidade")->setFocus();
    folha.Posicionar(QString::number(primeira), QStringLiteral("8"), QStringLiteral("-1"));
    EXPECT_EQ(QApplication::focusWidget(), edit("edtCidade"));

    TFormMessageZelm::RespondeProximas({7});
    clica("btnBbDelete");
    EXPECT_EQ(gravadas(), 2);
    TFormMessageZelm::RespondeProximas({6, 6});
    clica("btnBbDelete");
    EXPECT_EQ(gravadas(), 1);
    EXPECT_EQ(edit("edtNome")->text(), QStringLiteral("BETO"));
    clica("btnBbDelete");
    EXPECT_EQ(gravadas(), 0);
    EXPECT_EQ(contador(), QStringLiteral("1/1"));
    EXPECT_TRUE(edit("edtNome")->text().isEmpty());
    clica("btnBbAdd");
    EXPECT_EQ(gravadas(), 0);
}

// A click that opens an empty list opens it: the list's own check waits
// until the user leaves it.
TEST_F(FrmRemessaTest, CliqueAbreListaVaziaSemMensagem)
{
    abre();
    m_folha->Mostra(0);
    TFormMessageZelm::RespondeProximas({1, 1, 1, 1});
    auto *tipo = controle<QComboBox>("cbbInTipoBeneficiario");
    ASSERT_TRUE(tipo->hasFocus());
    QTest::mouseClick(tipo, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(tipo->view()->isVisible());
    tipo->hidePopup();
    escolhe("cbbInTipoBeneficiario", 0);
    auto *pais = controle<QComboBox>("cbbCdPais");
    QTest::mouseClick(pais, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(pais->view()->isVisible());
    pais->hidePopup();
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
}

// The identification panel takes the height its fields need, each label
// just above its field; the payments take the rest.
TEST_F(FrmRemessaTest, PainelSemVaosEntreRotulosECampos)
{
    abre();
    m_janela->resize(1366, 700);
    QApplication::processEvents();
    QWidget *painel = controle("Panel3");
    EXPECT_LE(painel->height(), painel->sizeHint().height() + 2);
    for (const char *nome : {"cbbInTipoBeneficiario", "cbbCdPais", "edtNome", "edtBairro"}) {
        QWidget *campo = controle(nome);
        QLabel *acima = nullptr;
        for (auto *rotulo : painel->findChildren<QLabel *>()) {
            const QRect r = rotulo->geometry();
            if (rotulo->parentWidget() == campo->parentWidget() && r.left() == campo->geometry().left() &&
                r.bottom() < campo->geometry().top())
                if (acima == nullptr || r.bottom() > acima->geometry().bottom())
                    acima = rotulo;
        }
        ASSERT_NE(acima, nullptr) << nome;
        EXPECT_LE(campo->geometry().top() - acima->geometry().bottom(), 12) << nome;
    }
}

// A NIF of the most characters the field takes is read whole, with the
// sheet as wide as the frame of the program's first window.
TEST_F(FrmRemessaTest, NifMaisLongoCabeInteiro)
{
    abre();
    m_janela->resize(830, 700);
    preenche(QStringLiteral("123456789012345678901234567890"), QStringLiteral("JOHN SMITH"));
    QApplication::processEvents();
    QLineEdit *nif = edit("edtNIF");
    ASSERT_EQ(30, nif->text().size());
    EXPECT_GE(nif->width(), nif->fontMetrics().horizontalAdvance(nif->text()) + 8);
}

// The type and the country stand level with the NIF beside them: their
// labels with the NIF's label, their lists with its field.
TEST_F(FrmRemessaTest, TipoEPaisNiveladosComONif)
{
    abre();
    m_janela->resize(1366, 700);
    QApplication::processEvents();
    QApplication::processEvents();
    QWidget *janela = m_janela.get();
    const auto topoDoTexto = [janela](const QLabel *rotulo) {
        return rotulo->mapTo(janela, rotulo->contentsRect().topLeft()).y();
    };
    const auto meio = [janela](const QWidget *campo) {
        return campo->mapTo(janela, campo->rect().center()).y();
    };
    const QLabel *nif = controle<QLabel>("lblNIF");
    for (const QString &texto : {QStringLiteral("Beneficiário"), QStringLiteral("País de residência")}) {
        const QLabel *achado = nullptr;
        for (const QLabel *rotulo : controle("Panel3")->findChildren<QLabel *>())
            if (rotulo->text() == texto)
                achado = rotulo;
        ASSERT_NE(achado, nullptr) << texto.toStdString();
        EXPECT_NEAR(topoDoTexto(achado), topoDoTexto(nif), 1) << texto.toStdString();
    }
    for (const char *nome : {"cbbInTipoBeneficiario", "cbbCdPais"})
        EXPECT_NEAR(meio(controle(nome)), meio(controle("edtNIF")), 2) << nome;
}
