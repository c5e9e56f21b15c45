#include "editing/beneficiarios/BeneficiariosTeste.h"

#include "editing/FoPendencias.h"
#include "shell/controles/ZelmGridMeses.h"
#include "store/ColecaoAnexo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QStackedWidget>
#include <QTimer>

#include <memory>

#include <gtest/gtest.h>

namespace {
using Q = TQuadroBeneficiarios;
const QString Ana = QStringLiteral("123456789");
const QString Empresa = QStringLiteral("556667770001");
const QString RaizFundo = QStringLiteral("998887770001");
const QString NumeroProcesso = QStringLiteral("00012345620154010001");
} // namespace

class FocoBeneficiariosTest : public TesteBeneficiarios
{
protected:
    QString focado() const
    {
        QWidget *foco = QApplication::focusWidget();
        // The code combo's own line edit stands for the combo.
        if (foco != nullptr && foco->objectName().isEmpty() && foco->parentWidget() != nullptr)
            foco = foco->parentWidget();
        return foco != nullptr ? foco->objectName() : QString();
    }

    void enter(QWidget *alvo, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
    {
        alvo->setFocus();
        QTest::keyClick(alvo, Qt::Key_Return, modificadores);
        QCoreApplication::processEvents();
    }

    // A stored process of the court given, shown by the editor.
    QString processoMostrado(TZelm &declaracao)
    {
        TAnexoFC fonte(declaracao, TAnexoFC::TipoProcesso);
        fonte.Declarante().SetTipo(tniProcesso);
        fonte.Declarante().SetNi(NumeroProcesso);
        fonte.SetTipoProcesso(1);
        declaracao.GetAnexos().SalvaProcesso(fonte);
        m_quadro->PosicionarAnexo(fonte.GetChaveFonte(), TAnexoFC::TipoProcesso);
        return fonte.GetChaveFonte();
    }
};

// Entering a control before what must be filled first sends the focus there.
TEST_F(FocoBeneficiariosTest, EntradasLevamAoQueFaltaPreencher)
{
    struct Caso
    {
        const char *nome;
        Q quadro;
        std::function<void()> prepara;
        const char *entra;
        const char *destino;
    };
    TZelm &declaracao = cria(cnpj());
    const Caso casos[] = {
        {"nome sem número", Q::FrBeneficiariosZelm, [] {}, "DeNomeBenef", "DeCpfCnpjBenef"},
        {"código sem nome", Q::FrBeneficiariosZelm, [this] { digita("DeCpfCnpjBenef", comDigitos(Ana)); },
         "DblcCodRet", "DeCpfCnpjBenef"},
        {"código com número e nome", Q::FrBeneficiariosZelm,
         [this] {
             digita("DeCpfCnpjBenef", comDigitos(Ana));
             digita("DeNomeBenef", QStringLiteral("ANA DE SOUZA"));
         },
         "DblcCodRet", "DblcCodRet"},
        {"fundo novo sem CNPJ", Q::FrBeneficiariosAnexo, [] {}, "DeCpfCnpjBenef", "DeCnpjFundo"},
        {"fundo novo: os valores", Q::FrBeneficiariosAnexo, [] {}, "DgrRendimentosDeducoes", "DeCnpjFundo"},
        {"fundo sem nome", Q::FrBeneficiariosAnexo, [this] { digita("DeCnpjFundo", comDigitos(RaizFundo)); },
         "DeCpfCnpjBenef", "DeNomeFundo"},
        {"processo sem número", Q::FrBeneficiariosAdv, [] {}, "DeCpfCnpjBenef", "DeNrProcesso"},
        {"processo sem justiça", Q::FrBeneficiariosAdv, [this] { digita("DeNrProcesso", NumeroProcesso); },
         "DeCpfCnpjBenef", "cmbTipoProcesso"},
        {"justiça sem número", Q::FrBeneficiariosAdv, [] {}, "cmbTipoProcesso", "DeNrProcesso"},
        {"advogado sem justiça", Q::FrBeneficiariosAdv, [this] { digita("DeNrProcesso", NumeroProcesso); },
         "DeCpfCnpjAdvogado", "cmbTipoProcesso"},
        {"nome do advogado sem o número", Q::FrBeneficiariosAdv,
         [this, &declaracao] { processoMostrado(declaracao); }, "DeNomeAdvogado", "DeCpfCnpjAdvogado"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        inicia(declaracao, caso.quadro);
        caso.prepara();
        controle("BbFirst")->setFocus();
        controle(caso.entra)->setFocus();
        EXPECT_EQ(QString::fromLatin1(caso.destino), focado());
        m_quadro->Encerra();
    }
}

// Enter moves on as each control's rule says.
TEST_F(FocoBeneficiariosTest, EnterSegueARegraDeCadaControle)
{
    TZelm &declaracao = cria(cnpj(), QStringLiteral("2015"), 0);
    inicia(declaracao);
    enter(edit("DeNomeBenef"));
    EXPECT_EQ(QStringLiteral("DeCpfCnpjBenef"), focado());

    digita("DeCpfCnpjBenef", comDigitos(Ana));
    enter(edit("DeNomeBenef"));
    EXPECT_EQ(QStringLiteral("DeNomeBenef"), focado()) << "an empty name keeps the focus";
    digita("DeNomeBenef", QStringLiteral("ANA DE SOUZA"));
    enter(edit("DeNomeBenef"));
    EXPECT_EQ(QStringLiteral("DblcCodRet"), focado());

    // A CPF beneficiary of a code with the illness exemption: the box, then
    // with the box's Enter on to the next control; Shift+Enter goes back.
    codigo(QStringLiteral("0561"));
    enter(combo("DblcCodRet"));
    EXPECT_EQ(QStringLiteral("chkMolestia"), focado());
    enter(controle("chkMolestia"), Qt::ShiftModifier);
    EXPECT_NE(QStringLiteral("chkMolestia"), focado());

    // Without the illness panel the code's Enter goes to the value page.
    m_quadro->BbAddClick();
    digitaItem(comDigitos(Empresa), QStringLiteral("EMPRESA LTDA"), QStringLiteral("5204"));
    enter(combo("DblcCodRet"));
    EXPECT_EQ(QStringLiteral("DgrRendimentosDeducoes"), focado());
}

TEST_F(FocoBeneficiariosTest, EnterNaFonteENoAdvogado)
{
    TZelm &declaracao = cria(cnpj());
    inicia(declaracao, Q::FrBeneficiariosAnexo);
    TZelmEdit *cnpjFundo = edit("DeCnpjFundo");
    cnpjFundo->setFocus();
    QTest::keyClicks(cnpjFundo, comDigitos(RaizFundo));
    QTest::keyClick(cnpjFundo, Qt::Key_Return);
    EXPECT_EQ(QStringLiteral("DeNomeFundo"), focado());
    QTest::keyClicks(edit("DeNomeFundo"), QStringLiteral("FUNDO RENDA FIXA"));
    QTest::keyClick(edit("DeNomeFundo"), Qt::Key_Return);
    EXPECT_EQ(QStringLiteral("DeCpfCnpjBenef"), focado());
    m_quadro->Encerra();

    inicia(declaracao, Q::FrBeneficiariosAdv);
    processoMostrado(declaracao);
    auto *justica = combo("cmbTipoProcesso");
    justica->setEnabled(true);
    justica->setFocus();
    QTest::keyClick(justica, Qt::Key_Tab);
    EXPECT_EQ(QStringLiteral("DeCpfCnpjAdvogado"), focado());
    enter(edit("DeCpfCnpjAdvogado"));
    EXPECT_EQ(QStringLiteral("DeCpfCnpjBenef"), focado()) << "without a lawyer's number";
    TZelmEdit *advogado = edit("DeCpfCnpjAdvogado");
    advogado->setFocus();
    QTest::keyClicks(advogado, comDigitos(Ana));
    QTest::keyClick(advogado, Qt::Key_Return);
    EXPECT_EQ(QStringLiteral("DeNomeAdvogado"), focado());
    enter(edit("DeNomeAdvogado"));
    EXPECT_EQ(QStringLiteral("DeCpfCnpjBenef"), focado());
}

// What the source's numbers accept of the keyboard.
TEST_F(FocoBeneficiariosTest, TeclasDoNumeroDoProcessoEDoCnpj)
{
    TZelm &declaracao = cria(cnpj());
    inicia(declaracao, Q::FrBeneficiariosAdv);
    TZelmEdit *numero = edit("DeNrProcesso");
    numero->setFocus();
    QTest::keyClicks(numero, QStringLiteral("12-ab.C/3 #_4"));
    EXPECT_EQ(QStringLiteral("12abC34"), numero->text());
    QTest::keyClick(numero, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(numero, Qt::Key_9);
    EXPECT_EQ(QStringLiteral("12abC349"), numero->text()) << "Ctrl+A selects nothing";
    m_quadro->Encerra();

    inicia(declaracao, Q::FrBeneficiariosAnexo);
    TZelmEdit *cnpjFundo = edit("DeCnpjFundo");
    cnpjFundo->setFocus();
    QTest::keyClicks(cnpjFundo, QStringLiteral("99a8.8/87"));
    EXPECT_EQ(QStringLiteral("998887"), cnpjFundo->text());
    QTest::keyClick(cnpjFundo, Qt::Key_Escape);
    EXPECT_TRUE(cnpjFundo->text().isEmpty()) << "Esc undoes the typing";
}

// The code list opens only for a beneficiary with number and name; the pick
// applies the code and leads to the taxable values.
TEST_F(FocoBeneficiariosTest, ListaDeCodigosAbreEFecha)
{
    TZelm &declaracao = cria(cnpj(), QStringLiteral("2015"), 0);
    TFrBeneficiarios &quadro = inicia(declaracao);
    auto *lista = combo("DblcCodRet");
    lista->showPopup();
    EXPECT_FALSE(lista->view()->isVisible());
    EXPECT_EQ(QStringLiteral("DeCpfCnpjBenef"), focado());

    digita("DeCpfCnpjBenef", comDigitos(Ana));
    digita("DeNomeBenef", QStringLiteral("ANA DE SOUZA"));
    quadro.MostraFicha(204);
    lista->setFocus();
    lista->showPopup();
    ASSERT_TRUE(lista->view()->isVisible());
    lista->setCurrentIndex(lista->findText(QStringLiteral("0588")));
    lista->hidePopup();
    QCoreApplication::processEvents();
    EXPECT_EQ(QStringLiteral("0588"), quadro.ItemAtual()->CodigoRetencao().GetCodigo());
    EXPECT_EQ(QStringLiteral("TSRendimentosTrib"),
              controle<QStackedWidget>("PCZelmItem")->currentWidget()->objectName());
    // The list took the window's activation with it: the window's own focus.
    EXPECT_EQ(QStringLiteral("DgrRendimentosDeducoes"), m_janela->focusWidget()->objectName());
}

// Tab from the exempt grid's last month, first column, goes to the annual
// profits.
TEST_F(FocoBeneficiariosTest, TabDaGradeDeIsentosParaOsAnuais)
{
    TZelm &declaracao = cria(cnpj(), QStringLiteral("2015"), 0);
    TFrBeneficiarios &quadro = inicia(declaracao);
    digitaItem(comDigitos(Ana), QStringLiteral("ANA DE SOUZA"), QStringLiteral("0561"));
    quadro.MostraFicha(204);
    auto *grade = controle<TZelmGridIsentos>("DgsRendimentosIsentos");
    const TZelmCustomGrid::TAreaEditavel area = grade->ObtemAreaEditavel();
    grade->setFocus();
    grade->SelecionaCelula(area.primeiraColuna, area.ultimaLinha - 1);
    QTest::keyClick(grade, Qt::Key_Tab);
    EXPECT_EQ(QStringLiteral("DgsRendimentosIsentos"), focado());
    grade->SelecionaCelula(area.primeiraColuna, area.ultimaLinha);
    QTest::keyClick(grade, Qt::Key_Tab);
    EXPECT_EQ(QStringLiteral("edtAnualLucrosDiv96"), focado());
}

// A focus the editor gives while the item buttons have it goes to the NI
// edit.
TEST_F(FocoBeneficiariosTest, FocaControleDeixaOsBotoesPeloNumero)
{
    TZelm &declaracao = cria(cnpj());
    TFrBeneficiarios &quadro = inicia(declaracao);
    controle("BbAdd")->setFocus();
    quadro.FocaControle(edit("DeNomeBenef"));
    EXPECT_EQ(QStringLiteral("DeCpfCnpjBenef"), focado());
    quadro.FocaControle(edit("DeNomeBenef"));
    EXPECT_EQ(QStringLiteral("DeCpfCnpjBenef"), focado()) << "the name waits for the number";
}

// An open pending-items window in its normal state would cover the editor:
// it is minimised before the focus is given; a maximised one is left as the
// user put it.
TEST_F(FocoBeneficiariosTest, FocaControleMinimizaAsPendencias)
{
    TZelm &declaracao = cria(cnpj());
    TFrBeneficiarios &quadro = inicia(declaracao);
    ExecutaPendencias(declaracao, {});
    const std::unique_ptr<TFoPendencias> janela(TFoPendencias::Instancia());
    ASSERT_NE(nullptr, janela);
    TFoPendencias &pendencias = *janela;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pendencias));
    ASSERT_TRUE(QTest::qWaitFor([&pendencias] { return !pendencias.Ocupada(); }, 60000));

    pendencias.showMaximized();
    quadro.FocaControle(edit("DeCpfCnpjBenef"));
    EXPECT_TRUE(pendencias.isMaximized());
    EXPECT_FALSE(pendencias.isMinimized());

    pendencias.showNormal();
    m_janela->activateWindow();
    quadro.FocaControle(edit("DeCpfCnpjBenef"));
    EXPECT_TRUE(pendencias.isMinimized());
    // The editor's window keeps the control as its focus, whichever window
    // the platform leaves active.
    EXPECT_EQ(edit("DeCpfCnpjBenef"), m_janela->focusWidget());
}

// A source stored on leaving its panel: Timer1 gives the focus back to the
// control that has it, a moment later.
TEST_F(FocoBeneficiariosTest, Timer1DepoisDeGravarAFonte)
{
    TZelm &declaracao = cria(cnpj());
    TFrBeneficiarios &quadro = inicia(declaracao, Q::FrBeneficiariosAnexo);
    digita("DeCnpjFundo", comDigitos(RaizFundo));
    digita("DeNomeFundo", QStringLiteral("FUNDO RENDA FIXA"));
    edit("DeCpfCnpjBenef")->setFocus();
    quadro.PnIdentificacaoFundoExit();
    ASSERT_FALSE(quadro.Anexo()->GetChaveFonte().isEmpty());
    auto *timer = m_quadro->findChild<QTimer *>(QStringLiteral("Timer1"));
    ASSERT_NE(nullptr, timer);
    EXPECT_TRUE(timer->isActive());
    for (int espera = 0; espera < 100 && timer->isActive(); ++espera)
        QTest::qWait(5);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(QStringLiteral("DeCpfCnpjBenef"), focado());
}
