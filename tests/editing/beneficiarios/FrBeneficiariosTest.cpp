#include "editing/beneficiarios/BeneficiariosTeste.h"

#include "shell/controles/ZelmGridMesesDeducoes.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace {
const QString Ana = QStringLiteral("123456789");
const QString Bruno = QStringLiteral("234567890");
const QString Carla = QStringLiteral("345678901");
} // namespace

class FrBeneficiariosTest : public TesteBeneficiarios
{
protected:
    QString contador() const { return controle<QLabel>("lblContador")->text(); }
};

// Every step of the item buttons leaves the counter and the buttons as the
// user expects, and each save is in the database at once.
TEST_F(FrBeneficiariosTest, IncluiGravaNavegaExcluiEDesfaz)
{
    TZelm &declaracao = cria(cnpj());
    gravaItem(declaracao, declaracao, Ana, QStringLiteral("ANA DE SOUZA"));
    gravaItem(declaracao, declaracao, Bruno, QStringLiteral("BRUNO LIMA"));
    TFrBeneficiarios &quadro = inicia(declaracao);
    EXPECT_EQ(QStringLiteral("3/3"), contador());
    EXPECT_EQ(QStringLiteral("11000"), botoes());

    struct Passo
    {
        const char *nome;
        std::function<void()> acao;
        const char *contador;
        const char *botoes;
        const char *ni;
    };
    const Passo passos[] = {
        {"digita um novo",
         [&] { digitaItem(comDigitos(Carla), QStringLiteral("CARLA DIAS"), QStringLiteral("0561")); }, "3/3",
         "11001", "34567890175"},
        {"inclui: grava e começa outro", [&] { quadro.BbAddClick(); }, "4/4", "11000", ""},
        {"anterior volta ao gravado", [&] { quadro.BbPriorClick(); }, "3/3", "11001", "34567890175"},
        {"primeiro", [&] { quadro.BbFirstClick(); }, "1/3", "00111", "12345678909"},
        {"próximo", [&] { quadro.BbNextClick(); }, "2/3", "11111", "23456789092"},
        {"último", [&] { quadro.BbLastClick(); }, "3/3", "11001", "34567890175"},
        {"exclui com Sim",
         [&] {
             m_exibidor.respostas = {RespostaMensagem::Sim};
             quadro.BbDeleteClick();
         },
         "3/3", "11000", ""},
        {"desfaz volta ao último", [&] { quadro.BbDesfazerClick(); }, "2/2", "11001", "23456789092"},
    };
    for (const Passo &passo : passos) {
        SCOPED_TRACE(passo.nome);
        passo.acao();
        EXPECT_EQ(QString::fromLatin1(passo.contador), contador());
        EXPECT_EQ(QString::fromLatin1(passo.botoes), botoes());
        EXPECT_EQ(QString::fromLatin1(passo.ni),
                  edit("DeCpfCnpjBenef")->text().remove(QRegularExpression("\\D")));
    }
    EXPECT_EQ((QStringList{QStringLiteral("123456789"), QStringLiteral("234567890")}),
              coluna(QStringLiteral("E_NR_PF_PJ"), 1));
    EXPECT_TRUE(m_exibidor.textos.filter(QStringLiteral("Confirma a exclusão do beneficiário")).size() == 1);
}

TEST_F(FrBeneficiariosTest, CadaMomentoDeGravacaoChegaAoBanco)
{
    TZelm &declaracao = cria(cnpj());
    TFrBeneficiarios &quadro = inicia(declaracao);
    const auto rendimentos = [] { return coluna(QStringLiteral("VL_RENDIME_JAN"), 1); };

    digitaItem(comDigitos(Ana), QStringLiteral("ANA DE SOUZA"), QStringLiteral("0561"), 1000);
    EXPECT_TRUE(quadro.ConfirmaEdicao());
    EXPECT_EQ(QStringList{QStringLiteral("1000")}, rendimentos());

    quadro.ItemAtual()->Tributaveis().GetRendimento(1).SetValor(Dinheiro::deInteiro(2000));
    quadro.BbAddClick();
    EXPECT_EQ(QStringList{QStringLiteral("2000")}, rendimentos());

    digitaItem(comDigitos(Bruno), QStringLiteral("BRUNO LIMA"), QStringLiteral("0561"), 3000);
    quadro.BbFirstClick();
    EXPECT_EQ((QStringList{QStringLiteral("2000"), QStringLiteral("3000")}), rendimentos());

    quadro.ItemAtual()->Tributaveis().GetRendimento(1).SetValor(Dinheiro::deInteiro(4000));
    quadro.BbNextClick();
    EXPECT_EQ((QStringList{QStringLiteral("4000"), QStringLiteral("3000")}), rendimentos());

    // Leaving the value pages.
    controle("DgrRendimentosDeducoes")->setFocus();
    quadro.ItemAtual()->Tributaveis().GetRendimento(1).SetValor(Dinheiro::deInteiro(5000));
    edit("DeCpfCnpjBenef")->setFocus();
    EXPECT_EQ((QStringList{QStringLiteral("4000"), QStringLiteral("5000")}), rendimentos());

    // Enter in the taxable grid saves and starts a new item.
    auto *grade = controle<TZelmGridRendimentosDeducoes>("DgrRendimentosDeducoes");
    grade->setFocus();
    quadro.ItemAtual()->Tributaveis().GetRendimento(1).SetValor(Dinheiro::deInteiro(6000));
    grade->OnPressEnter();
    EXPECT_EQ((QStringList{QStringLiteral("4000"), QStringLiteral("6000")}), rendimentos());
    EXPECT_TRUE(quadro.ItemAtual()->GetChave().isEmpty());
    EXPECT_EQ(QStringLiteral("3/3"), contador());
}

// The commit before a command, step by step.
TEST_F(FrBeneficiariosTest, ConfirmaEdicaoPorPasso)
{
    TZelm &declaracao = cria(cnpj());
    gravaItem(declaracao, declaracao, Ana, QStringLiteral("ANA DE SOUZA"));
    gravaItem(declaracao, declaracao, Bruno, QStringLiteral("BRUNO LIMA"));
    TFrBeneficiarios &quadro = inicia(declaracao);

    // A new empty item passes and saves nothing.
    EXPECT_TRUE(quadro.ConfirmaEdicao());
    EXPECT_EQ(2, coluna(QStringLiteral("ZELM_ITEM_DK"), 1).size());

    // A code the catalogue does not know, on a new item: nothing to keep.
    digita("DeCpfCnpjBenef", comDigitos(Carla));
    digita("DeNomeBenef", QStringLiteral("CARLA DIAS"));
    combo("DblcCodRet")->setEditText(QStringLiteral("9999"));
    EXPECT_TRUE(quadro.ConfirmaEdicao());
    EXPECT_EQ(2, coluna(QStringLiteral("ZELM_ITEM_DK"), 1).size());

    // On a stored item the refused code stops the command with its message.
    quadro.BbFirstClick();
    m_exibidor.textos.clear();
    combo("DblcCodRet")->setEditText(QStringLiteral("9999"));
    EXPECT_FALSE(quadro.ConfirmaEdicao());
    ASSERT_EQ(1, m_exibidor.textos.size());
    EXPECT_EQ(QStringLiteral("0561"), quadro.ItemAtual()->CodigoRetencao().GetCodigo());

    // The clash with another stored item (48) is shown by the save.
    quadro.BbFirstClick();
    m_exibidor.textos.clear();
    digita("DeCpfCnpjBenef", comDigitos(Bruno));
    EXPECT_FALSE(quadro.ConfirmaEdicao());
    ASSERT_FALSE(m_exibidor.textos.isEmpty());
    EXPECT_TRUE(m_exibidor.textos.last().startsWith(QStringLiteral(
        "Alteração não pode ser efetuada, pois já existe informação de valor para o beneficiário")));
    EXPECT_EQ((QStringList{QStringLiteral("123456789"), QStringLiteral("234567890")}),
              coluna(QStringLiteral("E_NR_PF_PJ"), 1));
}

TEST_F(FrBeneficiariosTest, ConfirmaEdicaoRecusaErroPendenteDoCampo)
{
    TZelm &declaracao = cria(cnpj());
    TFrBeneficiarios &quadro = inicia(declaracao);
    TZelmEdit *ni = edit("DeCpfCnpjBenef");
    ni->setFocus();
    QTest::keyClicks(ni, QStringLiteral("12345678900"));
    EXPECT_FALSE(quadro.ConfirmaEdicao());
    EXPECT_TRUE(ni->hasFocus());
}

// The month rules of the extinct codes: 117 or 118 with the code, and the
// focus on the code.
TEST_F(FrBeneficiariosTest, ConfirmaEdicaoComRegraDosMeses)
{
    TZelm &declaracao = cria(cnpj(), QStringLiteral("2015"), 0);
    TFrBeneficiarios &quadro = inicia(declaracao);
    digitaItem(comDigitos(Ana), QStringLiteral("ANA DE SOUZA"), QStringLiteral("3249"));
    quadro.ItemAtual()->Tributaveis().GetRendimento(2).SetValor(Dinheiro::deInteiro(500));
    m_exibidor.textos.clear();
    EXPECT_FALSE(quadro.ConfirmaEdicao());
    ASSERT_EQ(1, m_exibidor.textos.size());
    EXPECT_TRUE(m_exibidor.textos.first().contains(QStringLiteral("3249")))
        << m_exibidor.textos.first().toStdString();
    EXPECT_TRUE(combo("DblcCodRet")->hasFocus() || combo("DblcCodRet")->lineEdit()->hasFocus());
    EXPECT_TRUE(coluna(QStringLiteral("ZELM_ITEM_DK"), 1).isEmpty());
}

// A stored item whose check fails is left by Next without any message; the
// stored record stays as it was.
TEST_F(FrBeneficiariosTest, ItemGravadoInvalidoDeixadoPorProximo)
{
    TZelm &declaracao = cria(cnpj());
    gravaItem(declaracao, declaracao, Ana, QStringLiteral("ANA DE SOUZA"));
    gravaItem(declaracao, declaracao, Bruno, QStringLiteral("BRUNO LIMA"));
    TFrBeneficiarios &quadro = inicia(declaracao);
    quadro.BbFirstClick();
    quadro.ItemAtual()->Beneficiario().Nome().SetTextoTolerante(QString());
    quadro.ItemAtual()->Tributaveis().GetRendimento(1).SetValor(Dinheiro::deInteiro(9999));
    m_exibidor.textos.clear();
    quadro.BbNextClick();
    EXPECT_TRUE(m_exibidor.textos.isEmpty()) << m_exibidor.textos.join(u'|').toStdString();
    EXPECT_EQ(QStringLiteral("2/2"), contador());
    EXPECT_EQ(QStringLiteral("BRUNO LIMA"), edit("DeNomeBenef")->text());
    EXPECT_EQ((QStringList{QStringLiteral("1000"), QStringLiteral("1000")}),
              coluna(QStringLiteral("VL_RENDIME_JAN"), 1));
}

// A second click that arrives while the first navigation still runs (here
// while its save shows the key clash) is ignored.
TEST_F(FrBeneficiariosTest, DoisCliquesRapidosUmaNavegacao)
{
    TZelm &declaracao = cria(cnpj());
    gravaItem(declaracao, declaracao, Ana, QStringLiteral("ANA DE SOUZA"));
    gravaItem(declaracao, declaracao, Bruno, QStringLiteral("BRUNO LIMA"));
    gravaItem(declaracao, declaracao, Carla, QStringLiteral("CARLA DIAS"));
    TFrBeneficiarios &quadro = inicia(declaracao);
    quadro.BbFirstClick();
    digita("DeCpfCnpjBenef", comDigitos(Bruno));
    int mensagens = 0;
    m_exibidor.aoMostrar = [&] {
        ++mensagens;
        quadro.BbNextClick();
    };
    quadro.BbNextClick();
    EXPECT_EQ(1, mensagens);
    EXPECT_EQ(QStringLiteral("2/3"), contador());
}

TEST_F(FrBeneficiariosTest, ContadorDeNovoItemEBotaoDePesquisa)
{
    TZelm &declaracao = cria(cnpj());
    TFrBeneficiarios &quadro = inicia(declaracao);
    EXPECT_EQ(QStringLiteral("1/1"), contador());
    EXPECT_FALSE(botao("btnPesqBen")->isEnabled());
    for (const QString &base : {Ana, Bruno, Carla})
        gravaItem(declaracao, declaracao, base, QStringLiteral("BENEFICIARIO"));
    quadro.RefazTela();
    EXPECT_EQ(QStringLiteral("4/4"), contador());
    EXPECT_TRUE(botao("btnPesqBen")->isEnabled());
    quadro.BbFirstClick();
    EXPECT_EQ(QStringLiteral("1/3"), contador());
}

TEST_F(FrBeneficiariosTest, InclusaoPedeNomeECodigo)
{
    TZelm &declaracao = cria(cnpj());
    TFrBeneficiarios &quadro = inicia(declaracao);
    digita("DeCpfCnpjBenef", comDigitos(Ana));
    quadro.BbAddClick();
    ASSERT_FALSE(m_exibidor.textos.isEmpty());
    EXPECT_EQ(QStringLiteral("Nome não informado."), m_exibidor.textos.last());
    digita("DeNomeBenef", QStringLiteral("ANA DE SOUZA"));
    quadro.BbAddClick();
    EXPECT_EQ(QStringLiteral("Preenchimento do código de receita é obrigatório."), m_exibidor.textos.last());
    EXPECT_TRUE(coluna(QStringLiteral("ZELM_ITEM_DK"), 1).isEmpty());
}

TEST_F(FrBeneficiariosTest, DeclaranteNaoEBeneficiarioDeleMesmo)
{
    TZelm &declaracao = cria(cpf());
    TFrBeneficiarios &quadro = inicia(declaracao);
    digita("DeCpfCnpjBenef", cpf());
    QMetaObject::invokeMethod(
        m_quadro, [] {}, Qt::QueuedConnection);
    edit("DeNomeBenef")->setFocus();
    QCoreApplication::processEvents();
    ASSERT_FALSE(m_exibidor.textos.isEmpty());
    EXPECT_TRUE(m_exibidor.textos.last().startsWith(
        QStringLiteral("O declarante não pode ser beneficiário dele mesmo")));
    EXPECT_TRUE(quadro.ItemAtual()->Beneficiario().GetNi().isEmpty());
}

// Prior from a new item returns to the item shown before it, unless that
// one was deleted meanwhile: then it is gone for good.
TEST_F(FrBeneficiariosTest, ExcluidoNaoVoltaPeloAnterior)
{
    TZelm &declaracao = cria(cnpj());
    gravaItem(declaracao, declaracao, Ana, QStringLiteral("ANA DE SOUZA"));
    gravaItem(declaracao, declaracao, Bruno, QStringLiteral("BRUNO LIMA"));
    TFrBeneficiarios &quadro = inicia(declaracao);
    for (const char *nome : {"BbFirst", "BbLast", "BbAdd", "BbPrior"})
        QTest::mouseClick(botao(nome), Qt::LeftButton);
    ASSERT_EQ(QStringLiteral("BRUNO LIMA"), edit("DeNomeBenef")->text());
    m_exibidor.respostas = {RespostaMensagem::Sim};
    QTest::mouseClick(botao("BbDelete"), Qt::LeftButton);
    QTest::mouseClick(botao("BbPrior"), Qt::LeftButton);
    EXPECT_EQ(QStringLiteral("ANA DE SOUZA"), edit("DeNomeBenef")->text());
    quadro.ItemAtual()->Tributaveis().GetRendimento(1).SetValor(Dinheiro::deInteiro(2000));
    QTest::mouseClick(botao("BbAdd"), Qt::LeftButton);
    EXPECT_EQ(QStringList{QStringLiteral("123456789")}, coluna(QStringLiteral("E_NR_PF_PJ"), 1));
    EXPECT_EQ(QStringList{QStringLiteral("2000")}, coluna(QStringLiteral("VL_RENDIME_JAN"), 1));
}

// The question names the number as the user reads it, also with the focus
// in the number's edit; the next beneficiary is typed under the same code.
TEST_F(FrBeneficiariosTest, ExclusaoPerguntaComNumeroFormatadoEGuardaOCodigo)
{
    TZelm &declaracao = cria(cnpj());
    gravaItem(declaracao, declaracao, Ana, QStringLiteral("ANA DE SOUZA"));
    TFrBeneficiarios &quadro = inicia(declaracao);
    QTest::mouseClick(botao("BbFirst"), Qt::LeftButton);
    QTest::mouseClick(edit("DeCpfCnpjBenef"), Qt::LeftButton);
    m_exibidor.respostas = {RespostaMensagem::Sim};
    QTest::mouseClick(botao("BbDelete"), Qt::LeftButton);
    ASSERT_FALSE(m_exibidor.textos.isEmpty());
    EXPECT_EQ(QStringLiteral("Confirma a exclusão do beneficiário 123.456.789-09 para o código 0561?"),
              m_exibidor.textos.last());
    EXPECT_EQ(QStringLiteral("0561"), combo("DblcCodRet")->currentText());
    EXPECT_EQ(QStringLiteral("0561"), quadro.ItemAtual()->CodigoRetencao().GetCodigo());
}

// Tab follows the order the item is filled in: number, name, code.
TEST_F(FrBeneficiariosTest, TabDoNomeVaiAoCodigo)
{
    TZelm &declaracao = cria(cnpj());
    inicia(declaracao);
    TZelmEdit *ni = edit("DeCpfCnpjBenef");
    QTest::mouseClick(ni, Qt::LeftButton);
    QTest::keyClicks(ni, comDigitos(Ana));
    if (QApplication::focusWidget() == ni)
        QTest::keyClick(ni, Qt::Key_Tab);
    ASSERT_EQ(edit("DeNomeBenef"), QApplication::focusWidget());
    QTest::keyClicks(edit("DeNomeBenef"), QStringLiteral("ANA DE SOUZA"));
    QTest::keyClick(edit("DeNomeBenef"), Qt::Key_Tab);
    QWidget *foco = QApplication::focusWidget();
    EXPECT_TRUE(foco == combo("DblcCodRet") || foco == combo("DblcCodRet")->lineEdit())
        << (foco != nullptr ? foco->objectName().toStdString() : std::string());
    QTest::keyClicks(combo("DblcCodRet")->lineEdit(), QStringLiteral("0561"));
    EXPECT_EQ(QStringLiteral("0561"), combo("DblcCodRet")->currentText());
}

// Leaving the number or the name of an item the item's check refuses shows
// the refusal there and keeps the focus; leaving them for the values with
// something still empty sends the focus to what is missing.
TEST_F(FrBeneficiariosTest, SaidaDoNumeroEDoNomeConfereOItem)
{
    TZelm &declaracao = cria(cnpj());
    // A company beneficiary whose name has digits, stored as the import
    // would store it.
    gravaItem(declaracao, declaracao, QStringLiteral("556667770001"), QStringLiteral("LOJA 2 LTDA"),
              QStringLiteral("5204"));
    inicia(declaracao);
    QTest::mouseClick(botao("BbFirst"), Qt::LeftButton);
    ASSERT_EQ(QStringLiteral("LOJA 2 LTDA"), edit("DeNomeBenef")->text());

    // The number turned into a CPF: the name's digits are refused at once.
    TZelmEdit *ni = edit("DeCpfCnpjBenef");
    QTest::mouseClick(ni, Qt::LeftButton);
    ni->selectAll();
    QTest::keyClicks(ni, comDigitos(Ana));
    m_exibidor.textos.clear();
    QTest::mouseClick(edit("DeNomeBenef"), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_FALSE(m_exibidor.textos.isEmpty());
    EXPECT_TRUE(m_exibidor.textos.first().startsWith(QStringLiteral("Não são válidos algarismos")))
        << m_exibidor.textos.first().toStdString();
    EXPECT_EQ(edit("DeNomeBenef"), QApplication::focusWidget());

    // The name left with the item still refused: the message, and the
    // focus stays.
    m_exibidor.textos.clear();
    QTest::mouseClick(ni, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_exibidor.textos.isEmpty());
    EXPECT_EQ(edit("DeNomeBenef"), QApplication::focusWidget());
    EXPECT_EQ(QStringList{QStringLiteral("556667770001")}, coluna(QStringLiteral("E_NR_PF_PJ"), 1));

    // A new item: leaving the number for the values with the name empty,
    // then the name with the code empty, the focus goes to what is missing.
    QTest::mouseClick(botao("BbDesfazer"), Qt::LeftButton);
    m_exibidor.respostas.clear();
    QTest::mouseClick(botao("BbAdd"), Qt::LeftButton);
    auto *grade = controle<TZelmGridRendimentosDeducoes>("DgrRendimentosDeducoes");
    const auto clicaNosValores = [grade] {
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(grade->model()->index(1, 1)).center());
        QCoreApplication::processEvents();
    };
    QTest::mouseClick(ni, Qt::LeftButton);
    QTest::keyClicks(ni, comDigitos(Bruno));
    clicaNosValores();
    EXPECT_EQ(edit("DeNomeBenef"), QApplication::focusWidget());
    QTest::keyClicks(edit("DeNomeBenef"), QStringLiteral("BRUNO LIMA"));
    combo("DblcCodRet")->setEditText(QString());
    clicaNosValores();
    QWidget *foco = QApplication::focusWidget();
    EXPECT_TRUE(foco == combo("DblcCodRet") || foco == combo("DblcCodRet")->lineEdit());
}

// A company typed under a person's code: the refusal is shown once and sends
// the focus to the code, which takes a company's code; the item is stored
// under it. The name is left with the mouse and with Tab, and the moves
// between name and code that follow bring no second box.
TEST_F(FrBeneficiariosTest, RecusaDoCodigoLevaAoCodigoENaoSeRepete)
{
    TZelm &declaracao = cria(cnpj());
    gravaItem(declaracao, declaracao, Ana, QStringLiteral("ANA DE SOUZA"));
    inicia(declaracao);
    QComboBox *codigoRet = combo("DblcCodRet");
    TZelmEdit *ni = edit("DeCpfCnpjBenef");
    TZelmEdit *nome = edit("DeNomeBenef");
    const auto focoNoCodigo = [codigoRet] {
        QWidget *foco = QApplication::focusWidget();
        return foco == codigoRet || foco == codigoRet->lineEdit();
    };
    const auto saiDoNome = [&](bool comTab) {
        if (comTab)
            QTest::keyClick(nome, Qt::Key_Tab);
        else
            QTest::mouseClick(codigoRet->lineEdit(), Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    const struct
    {
        bool comTab;
        QString base;
    } casos[] = {{false, QStringLiteral("114447770001")}, {true, QStringLiteral("556667770001")}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.comTab ? "Tab" : "mouse");
        QTest::mouseClick(botao("BbFirst"), Qt::LeftButton);
        QTest::mouseClick(botao("BbAdd"), Qt::LeftButton);
        QTest::mouseClick(ni, Qt::LeftButton);
        QTest::keyClicks(ni, comDigitos(caso.base));
        QTest::mouseClick(nome, Qt::LeftButton);
        QTest::keyClicks(nome, QStringLiteral("LOJA DO CENTRO LTDA"));
        saiDoNome(caso.comTab);
        ASSERT_TRUE(focoNoCodigo());
        // The person's code, as the item before had it.
        m_exibidor.textos.clear();
        codigoRet->lineEdit()->selectAll();
        QTest::keyClicks(codigoRet->lineEdit(), QStringLiteral("0561"));
        QTest::mouseClick(nome, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(1, m_exibidor.textos.size()) << m_exibidor.textos.join(u'\n').toStdString();
        EXPECT_TRUE(m_exibidor.textos.first().startsWith(
            QStringLiteral("Código de receita exclusivo para beneficiário pessoa física")));
        EXPECT_TRUE(focoNoCodigo());

        // Back to the name and out of it again with nothing new typed: no
        // box, and the code still takes the focus.
        QTest::mouseClick(nome, Qt::LeftButton);
        saiDoNome(caso.comTab);
        EXPECT_EQ(1, m_exibidor.textos.size()) << m_exibidor.textos.join(u'\n').toStdString();
        EXPECT_TRUE(focoNoCodigo());

        // The code takes what is typed; the change of code is confirmed.
        m_exibidor.respostas = {RespostaMensagem::Sim};
        codigoRet->lineEdit()->selectAll();
        QTest::keyClicks(codigoRet->lineEdit(), QStringLiteral("1708"));
        EXPECT_EQ(QStringLiteral("1708"), codigoRet->currentText());
        QTest::keyClick(codigoRet->lineEdit(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QTest::mouseClick(botao("BbAdd"), Qt::LeftButton);
        const QStringList numeros = coluna(QStringLiteral("E_NR_PF_PJ"), 1);
        const auto posicao = numeros.indexOf(comDigitos(caso.base).left(12));
        ASSERT_GE(posicao, 0) << numeros.join(u' ').toStdString();
        EXPECT_EQ(QStringLiteral("1708"), coluna(QStringLiteral("TRIB_TRIBU"), 1).at(posicao));
    }
}
