/*
 * Checks how the beneficiaries' editor follows the revenue code: the questions asked when it
 * changes, the columns and titles of the grids, the exempt income page and the illness panel. The
 * window tests create a declaration with cria, open the editor with inicia, enter a beneficiary,
 * and then compare the item in memory, the widgets and the stored rows read through coluna.
 * Messages arrive by two ways: questions answered in advance through TFormMessageZelm, and texts
 * gathered in m_exibidor, which is cleared before the step under test. Three plain tests check
 * static functions with no window at all.
 */
#include "editing/beneficiarios/BeneficiariosTeste.h"

#include "editing/beneficiarios/GradeIsentos.h"
#include "shell/JanelaLegivel.h"
#include "shell/controles/ZelmGridMeses.h"
#include "shell/controles/ZelmGridMesesDeducoes.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <tuple>

namespace {
// Both are bases without check digits. gravaItem takes them as they are, while the typing helpers
// need the full number from comDigitos.
const QString Ana = QStringLiteral("123456789");
const QString Empresa = QStringLiteral("556667770001");
} // namespace

// The shared fixture plus a lookup of the exempt grid, done anew at each call so that a test
// starting the editor several times does not hold on to an earlier grid.
class FrBeneficiariosCodigoTest : public TesteBeneficiarios
{
protected:
    TZelmGridIsentos *isentos() const { return controle<TZelmGridIsentos>("DgsRendimentosIsentos"); }
};

// The pairs mark the limits: three equal letters pass and four do not, a doubled punctuation mark
// or a bar is refused, digits are accepted beside letters but not alone, and spaces around a good
// text do no harm while spaces alone count as no text.
TEST(TextoOutrosValido, Tabela)
{
    const std::pair<const char *, bool> casos[] = {
        {"", false},          {"   ", false},      {"aaaa", false},           {"aaa", true},
        {"bolsa..", false},   {"bolsa,,x", false}, {"a::b", false},           {"a;;b", false},
        {"12345", false},     {"bolsa", true},     {"Bolsa de estudo", true}, {"a|b", false},
        {"  Prêmio  ", true}, {"xx11xx", true},
    };
    for (const auto &[texto, valido] : casos)
        EXPECT_EQ(valido, TFrBeneficiarios::TextoOutrosValido(QString::fromUtf8(texto))) << texto;
}

// Two codes for each title. 8663 and 8863 differ in one digit and have different titles, so a slip
// between them would show.
TEST(TituloRetido, OsVinteETresCodigos)
{
    EXPECT_EQ(QStringLiteral("Valor Retido"), TFrBeneficiarios::TituloRetido(QStringLiteral("8663")));
    EXPECT_EQ(QStringLiteral("Valor Retido"), TFrBeneficiarios::TituloRetido(QStringLiteral("6230")));
    EXPECT_EQ(QStringLiteral("Imposto Retido"), TFrBeneficiarios::TituloRetido(QStringLiteral("8863")));
    EXPECT_EQ(QStringLiteral("Imposto Retido"), TFrBeneficiarios::TituloRetido(QStringLiteral("0561")));
}

// A CPF item losing its deductions asks 246; Não keeps the code and the
// values, Sim applies the code, hides the 13th row and zeroes its values.
TEST_F(FrBeneficiariosCodigoTest, TrocaComPerdaDeDeducoes)
{
    // cria takes the declarant's number, the calendar year and the nature, the last being 0 in all
    // but one case of this file.
    TZelm &declaracao = cria(cnpj(), QStringLiteral("2015"), 0);
    gravaItem(declaracao, declaracao, Ana, QStringLiteral("ANA DE SOUZA"));
    TFrBeneficiarios &quadro = inicia(declaracao);
    quadro.BbFirstClick();
    TZelmItem &item = *quadro.ItemAtual();
    // Set straight on the item, so that the 13th row has an amount to lose when the code changes.
    item.Tributaveis().GetRendimento(13).SetValor(Dinheiro::deInteiro(700));
    auto *grade = controle<TZelmGridRendimentosDeducoes>("DgrRendimentosDeducoes");
    EXPECT_TRUE(grade->DecimoTerceiro());

    // The answer has to be queued before the code is changed, because the question is asked inside
    // that call. codigo answers the number of the message that stopped the change, 246 here, or 0
    // when the code was applied.
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Nao});
    EXPECT_EQ(246, codigo(QStringLiteral("3208")));
    ASSERT_EQ(1, TFormMessageZelm::MensagensRespondidas().size());
    EXPECT_EQ(
        QStringLiteral("Alterando o código de receita com perda dos dados das deduções. Confirma alteração?"),
        TFormMessageZelm::MensagensRespondidas().last().texto);
    EXPECT_EQ(QStringLiteral("Alterar código de receita"),
              TFormMessageZelm::MensagensRespondidas().last().titulo);
    EXPECT_EQ(QStringLiteral("0561"), item.CodigoRetencao().GetCodigo());
    // The combo is checked beside the item: 3208 had already been chosen there, so a refusal has
    // to put 0561 back on screen too.
    EXPECT_EQ(QStringLiteral("0561"), combo("DblcCodRet")->currentText());
    EXPECT_EQ(Dinheiro::deInteiro(700), item.Tributaveis().GetRendimento(13).GetValor());

    TFormMessageZelm::RespondeProximas({RespostaMensagem::Sim});
    EXPECT_EQ(0, codigo(QStringLiteral("3208")));
    EXPECT_EQ(QStringLiteral("3208"), item.CodigoRetencao().GetCodigo());
    EXPECT_FALSE(grade->DecimoTerceiro());
    EXPECT_TRUE(item.Tributaveis().GetRendimento(13).Zerado());
    EXPECT_FALSE(grade->Deducao());
}

// A company's item gets a general question in place of the one about deductions. With Sim the code
// goes from 5204 to 1708, first in the item and, once ConfirmaEdicao accepts it, in the stored
// row.
TEST_F(FrBeneficiariosCodigoTest, EmpresaSempreOuve245)
{
    TZelm &declaracao = cria(cnpj(), QStringLiteral("2015"), 0);
    TZelmItem item(declaracao, declaracao);
    item.CodigoRetencao().SetCodigo(QStringLiteral("5204"));
    item.Beneficiario().SetNi(comDigitos(Empresa));
    item.Beneficiario().Nome().SetTexto(QStringLiteral("EMPRESA BENEFICIARIA LTDA"));
    item.Tributaveis().GetRendimento(1).SetValor(Dinheiro::deInteiro(100));
    Itens(declaracao).SalvaItem(item);
    TFrBeneficiarios &quadro = inicia(declaracao);
    quadro.BbFirstClick();
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Sim});
    EXPECT_EQ(0, codigo(QStringLiteral("1708")));
    ASSERT_EQ(1, TFormMessageZelm::MensagensRespondidas().size());
    EXPECT_EQ(QStringLiteral("O código de receita será alterado. Confirma alteração?"),
              TFormMessageZelm::MensagensRespondidas().last().texto);
    EXPECT_EQ(QStringLiteral("1708"), quadro.ItemAtual()->CodigoRetencao().GetCodigo());
    EXPECT_TRUE(quadro.ConfirmaEdicao());
    // The second argument of coluna is the key of the source whose items are read; 1 reads the
    // declarant's own.
    EXPECT_EQ(QStringList{QStringLiteral("1708")}, coluna(QStringLiteral("TRIB_TRIBU"), 1));
}

TEST_F(FrBeneficiariosCodigoTest, TituloDaColunaRetidaSegueOCodigo)
{
    TZelm &declaracao = cria(cnpj(), QStringLiteral("2015"), 0);
    inicia(declaracao);
    digita("DeCpfCnpjBenef", comDigitos(Empresa));
    digita("DeNomeBenef", QStringLiteral("EMPRESA BENEFICIARIA LTDA"));
    auto *grade = controle<TZelmGridRendimentosDeducoes>("DgrRendimentosDeducoes");
    // Joins the titles of row 0 with bars. simplified turns a line break inside a title into a
    // space, without which a title broken over two lines would not match "Valor Retido".
    const auto titulo = [grade] {
        QStringList titulos;
        for (int c = 0; c < grade->ColCount(); ++c)
            titulos << grade->ObtemTextoCelula(c, 0).simplified();
        return titulos.join(u'|');
    };
    codigo(QStringLiteral("8663"));
    EXPECT_TRUE(titulo().contains(QStringLiteral("Valor Retido"))) << titulo().toStdString();
    codigo(QStringLiteral("8863"));
    EXPECT_TRUE(titulo().contains(QStringLiteral("Imposto Retido"))) << titulo().toStdString();
    // Both titles could stand in the row at once, so finding the new one is not enough: the old
    // one must be gone.
    EXPECT_FALSE(titulo().contains(QStringLiteral("Valor Retido")));
}

// Exempt columns by the code's flags, the Copa indicator and the nature.
TEST_F(FrBeneficiariosCodigoTest, ColunasIsentasPorCodigoCopaENatureza)
{
    struct Caso
    {
        int natureza;
        bool copa;
        const char *codigo;
        const char *colunas;
    };
    // The last text has one digit for each of the columns 1 to 7, with 1 for a visible one. Code
    // 0561 shows columns 1 to 5; 0588 loses column 1, and gains column 6 when the Copa indicator
    // is on, which changes nothing for 0561. Nature 3 takes column 2 away, and 3208 shows none of
    // the seven.
    const Caso casos[] = {
        {0, false, "0561", "1111100"}, {0, false, "0588", "0111100"}, {0, true, "0588", "0111110"},
        {0, true, "0561", "1111100"},  {3, false, "0561", "1011100"}, {0, false, "3208", "0000000"},
    };
    // Counts the cases to give each its own number: padded to four digits, the first makes the
    // base 112223330001 and the sixth 112223330006.
    int filial = 0;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3").arg(caso.natureza).arg(caso.copa).arg(caso.codigo).toStdString());
        // Each case a declaration of its own branch.
        TZelm &declaracao =
            cria(comDigitos(QStringLiteral("11222333%1").arg(++filial, 4, 10, QLatin1Char('0'))),
                 QStringLiteral("2015"), caso.natureza);
        // Set before the editor starts, so that the columns are worked out with the indicator
        // already in place.
        declaracao.SetCopa(caso.copa);
        inicia(declaracao);
        digita("DeCpfCnpjBenef", comDigitos(Ana));
        digita("DeNomeBenef", QStringLiteral("ANA DE SOUZA"));
        codigo(QString::fromLatin1(caso.codigo));
        QString colunas;
        for (int c = 1; c <= 7; ++c)
            colunas += isentos()->ColunaVisivel(c) ? u'1' : u'0';
        EXPECT_EQ(QString::fromLatin1(caso.colunas), colunas);
        // Closed at the end of each case, before the next one starts an editor on another
        // declaration.
        m_quadro->Encerra();
    }
}

// A text colour is moved only as far as it must go to read at 4.5:1.
TEST(GradeIsentos, CorLegivel)
{
    const QColor fundos[] = {TGradeIsentos::FundoTitulo, TGradeIsentos::FundoCelula};
    const QColor textos[] = {Qt::black, Qt::white, QColor(82, 82, 82), QColor(0, 0, 160)};
    for (const QColor &fundo : fundos)
        for (const QColor &texto : textos) {
            SCOPED_TRACE((fundo.name() + u' ' + texto.name()).toStdString());
            const QColor cor = TGradeIsentos::CorLegivel(texto, fundo);
            // The result must land between 4.5 and 4.7 when the colour had to move; the upper
            // limit is what catches a function that simply jumps to black or white. A colour that
            // already reads at 4.5 has to come back unchanged.
            const double contraste = JanelaLegivel::contraste(cor.rgb(), fundo.rgb());
            EXPECT_GE(contraste, 4.5);
            if (JanelaLegivel::contraste(texto.rgb(), fundo.rgb()) >= 4.5)
                EXPECT_EQ(texto, cor);
            else
                EXPECT_LT(contraste, 4.7) << "moved further than needed";
        }
}

// The exempt grid as the editor paints it: titles on navy, the other rows
// on beige, every text at its cell's top left and readable.
TEST_F(FrBeneficiariosCodigoTest, GradeIsentaPintadaPeloEditor)
{
    TZelm &declaracao = cria(cnpj(), QStringLiteral("2015"), 0);
    TFrBeneficiarios &quadro = inicia(declaracao);
    digitaItem(comDigitos(Ana), QStringLiteral("ANA DE SOUZA"), QStringLiteral("0561"));
    // January gets an amount before the page is shown, so the grid has a figure to paint besides
    // its titles.
    quadro.ItemAtual()
        ->Isentos()
        .GetSerie(TRendimentosIsentos::Parcela65)
        .Mes(1)
        .SetValor(Dinheiro::deInteiro(1234));
    quadro.MostraFicha(204);
    // Focus goes to another field, so the grid is painted without it.
    edit("DeCpfCnpjBenef")->setFocus();
    TZelmGridIsentos *grade = isentos();
    grade->viewport()->update();
    // update only asks for a repaint; the wait runs the event loop in which it takes place.
    QTest::qWait(50);
    const QImage imagem = grade->viewport()->grab().toImage();
    // Takes the commonest colour of the area as its background, since a text covers fewer pixels
    // than what lies behind it. The alpha bits are forced to opaque so that one colour is counted
    // once and compares equal to the constants. The area must not be empty, as the first entry of
    // the count is read without a test; the assertion in the loop below sees to that.
    const auto fundo = [&imagem](const QRect &area) {
        QHash<QRgb, int> contagem;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ++contagem[imagem.pixel(x, y) | 0xFF000000u];
        QRgb maior = contagem.begin().key();
        for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
            if (it.value() > contagem.value(maior))
                maior = it.key();
        return QColor(maior);
    };
    // One pixel is cut from each side to keep the grid lines out of the count.
    const auto celula = [grade](int coluna, int linha) {
        return grade->visualRect(grade->model()->index(linha, coluna)).adjusted(1, 1, -1, -1);
    };
    for (const auto &[coluna, linha, cor] :
         {std::tuple{1, 0, TGradeIsentos::FundoTitulo}, std::tuple{0, 1, TGradeIsentos::FundoCelula},
          std::tuple{1, 1, TGradeIsentos::FundoCelula}}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(coluna).arg(linha).toStdString());
        const QRect area = celula(coluna, linha);
        ASSERT_FALSE(area.isEmpty());
        EXPECT_EQ(cor, fundo(area));
        EXPECT_GE(JanelaLegivel::contrasteDoTexto(imagem, area), 4.5);
        // Nothing but background in the cell's right half: the text starts
        // at the left.
        const QRect direita(area.center().x() + 10, area.top(), area.right() - area.center().x() - 10,
                            area.height());
        // The strip starts ten pixels past the centre: in an area from 0 to 99 the centre is 49
        // and the strip runs from 59 to 98. Equal colours have a contrast of 1, so a value under
        // 1.5 means no text was found there.
        EXPECT_LT(JanelaLegivel::contrasteDoTexto(imagem, direita), 1.5);
    }
}

// The annual amount and its description need each other, and each half is tried without the other:
// 150,00 with "aaaa", which is no valid description, then a good description with an amount of 0.
TEST_F(FrBeneficiariosCodigoTest, GrupoAnualEMensagens238E239)
{
    TZelm &declaracao = cria(cnpj(), QStringLiteral("2015"), 0);
    TFrBeneficiarios &quadro = inicia(declaracao);
    digitaItem(comDigitos(Ana), QStringLiteral("ANA DE SOUZA"), QStringLiteral("0561"));
    quadro.MostraFicha(204);
    auto *grupo = controle<QGroupBox>("grpRendimentosAnuais");
    EXPECT_TRUE(grupo->isVisible());
    EXPECT_TRUE(controle("pnlLucros")->isVisible());
    EXPECT_TRUE(controle("pnlOutros")->isVisible());

    digita("edtAnualOutros", QStringLiteral("150,00"));
    digita("edtAnualEspecificarOutros", QStringLiteral("aaaa"));
    // Cleared after the typing, which may bring messages of its own. Focus then enters the group
    // and leaves it for the name, and it is this leaving that runs the check.
    m_exibidor.textos.clear();
    edit("edtAnualOutros")->setFocus();
    edit("DeNomeBenef")->setFocus();
    ASSERT_FALSE(m_exibidor.textos.isEmpty());
    EXPECT_TRUE(m_exibidor.textos.last().startsWith(
        QStringLiteral("Outros (especificar) inválido ou não informado")));

    digita("edtAnualOutros", QStringLiteral("0"));
    digita("edtAnualEspecificarOutros", QStringLiteral("bolsa de estudo"));
    m_exibidor.textos.clear();
    edit("edtAnualOutros")->setFocus();
    edit("DeNomeBenef")->setFocus();
    ASSERT_FALSE(m_exibidor.textos.isEmpty());
    EXPECT_TRUE(m_exibidor.textos.last().startsWith(
        QStringLiteral("Valor anual dos rendimentos isentos outros não informado")));

    // Going from 0561 to 3208 asks for a confirmation, so the answer is queued first. The group
    // then disappears, in line with the exempt columns, none of which that code shows.
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Sim});
    codigo(QStringLiteral("3208"));
    quadro.MostraFicha(204);
    EXPECT_FALSE(grupo->isVisible());
}

// Pasting into the description is refused and the clipboard left alone.
TEST_F(FrBeneficiariosCodigoTest, ColarEmOutrosNaoEsvaziaAAreaDeTransferencia)
{
    TZelm &declaracao = cria(cnpj(), QStringLiteral("2015"), 0);
    TFrBeneficiarios &quadro = inicia(declaracao);
    digitaItem(comDigitos(Ana), QStringLiteral("ANA DE SOUZA"), QStringLiteral("0561"));
    quadro.MostraFicha(204);
    // A known text is put on the clipboard first, so that a paste would show in the field and a
    // clearing of the clipboard would be noticed.
    QGuiApplication::clipboard()->setText(QStringLiteral("texto do usuário"));
    TZelmEdit *descricao = edit("edtAnualEspecificarOutros");
    descricao->setFocus();
    QTest::keyClick(descricao, Qt::Key_V, Qt::ControlModifier);
    // The bar is refused as it is typed, like the paste before it, so the field must still be
    // empty after both keys.
    QTest::keyClick(descricao, Qt::Key_Bar);
    EXPECT_TRUE(descricao->text().isEmpty());
    EXPECT_EQ(QStringLiteral("texto do usuário"), QGuiApplication::clipboard()->text());
}

TEST_F(FrBeneficiariosCodigoTest, MolestiaGraveComCaixaEData)
{
    TZelm &declaracao = cria(cnpj(), QStringLiteral("2015"), 0);
    TFrBeneficiarios &quadro = inicia(declaracao);
    digitaItem(comDigitos(Ana), QStringLiteral("ANA DE SOUZA"), QStringLiteral("0561"));
    quadro.RefazTela();
    auto *caixa = controle<QCheckBox>("chkMolestia");
    EXPECT_TRUE(controle("pnlMolestia")->isVisible());
    // The click is aimed near the left edge, on the box itself, because the centre of a wide check
    // box can fall outside the part that reacts.
    QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(5, caixa->height() / 2));
    EXPECT_TRUE(caixa->isChecked());
    EXPECT_EQ(QStringLiteral("S"), quadro.ItemAtual()->InMolestia().GetTexto());
    // The mark is already stored at this point, although the test has not called ConfirmaEdicao.
    EXPECT_EQ(QStringList{QStringLiteral("S")}, coluna(QStringLiteral("IN_MOLESTIA"), 1));
    // On this page the panel with the date takes the place of the one with the check box.
    quadro.MostraFicha(206);
    EXPECT_TRUE(controle("pnlDtMolestia")->isVisible());
    EXPECT_FALSE(controle("pnlChkMolestia")->isVisible());
    // The report date typed and left is the item's; a text that is no date
    // up to the end of the calendar year is refused with the program's date
    // message, kept for mending, and the focus stays.
    auto *laudo = controle<QLineEdit>("edtDataMolestia");
    ASSERT_NE(nullptr, laudo);
    // The rows depend on their order, for a refused date leaves the item with the last good one.
    // Bare digits 15032015 become 15/03/2015, and 31/12/2015 is the last day allowed. 31/02/2015
    // does not exist and 10/01/2016 is past the year, so after both the item still has 31/12/2015.
    const struct
    {
        QString digitado;
        QString guardada;
        QString mensagem;
    } casos[] = {
        {QStringLiteral("15032015"), QStringLiteral("15/03/2015"), QString()},
        {QStringLiteral("31/12/2015"), QStringLiteral("31/12/2015"), QString()},
        {QStringLiteral("31/02/2015"), QStringLiteral("31/12/2015"),
         TErro::FormataMensagem(254, QStringLiteral("31/02/2015"))},
        {QStringLiteral("10/01/2016"), QStringLiteral("31/12/2015"),
         TErro::FormataMensagem(254, QStringLiteral("10/01/2016"))},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.digitado.toStdString());
        m_exibidor.textos.clear();
        laudo->setFocus();
        laudo->selectAll();
        QTest::keyClicks(laudo, caso.digitado);
        QTest::keyClick(laudo, Qt::Key_Tab);
        // Lets queued events run before the messages and the focus are looked at.
        QTest::qWait(20);
        EXPECT_EQ(caso.guardada, quadro.ItemAtual()->DataLaudo().GetTexto());
        EXPECT_EQ(caso.mensagem.isEmpty() ? QStringList() : QStringList{caso.mensagem}, m_exibidor.textos);
        // Focus must remain in the field exactly when a message is expected.
        EXPECT_EQ(!caso.mensagem.isEmpty(), laudo->hasFocus());
    }
    // The last refused text is still in the field and would be refused again on leaving, so it is
    // emptied before a new item is begun.
    laudo->selectAll();
    QTest::keyClick(laudo, Qt::Key_Backspace);
    QTest::keyClick(laudo, Qt::Key_Tab);

    // A company beneficiary has no illness panel.
    quadro.BbAddClick();
    digitaItem(comDigitos(Empresa), QStringLiteral("EMPRESA LTDA"), QStringLiteral("5204"));
    quadro.RefazTela();
    EXPECT_FALSE(controle("pnlMolestia")->isVisible());
}

TEST_F(FrBeneficiariosCodigoTest, Mensagem292UmaVezPorInicio)
{
    TZelm &declaracao = cria(cnpj(), QStringLiteral("2015"), 0);
    inicia(declaracao);
    digitaItem(comDigitos(Ana), QStringLiteral("ANA DE SOUZA"), QStringLiteral("5936"));
    // One trip into the code combo and out to the name. The first brings the message and the
    // second must add none; filtering by a phrase keeps other messages out of the count.
    const auto sai = [this] {
        combo("DblcCodRet")->setFocus();
        edit("DeNomeBenef")->setFocus();
    };
    m_exibidor.textos.clear();
    sai();
    sai();
    EXPECT_EQ(1, m_exibidor.textos.filter(QStringLiteral("mesmo ano-calendário do recebimento")).size());
}

// The next beneficiary is typed under the code of the one deleted: its
// number gives the grid its columns and the illness box as the focus leaves
// it, so nothing moves as the grid is then clicked.
TEST_F(FrBeneficiariosCodigoTest, NumeroSobCodigoGuardadoMostraAsColunasAntesDaGrade)
{
    TZelm &declaracao = cria(cnpj(), QStringLiteral("2015"), 0);
    gravaItem(declaracao, declaracao, Ana, QStringLiteral("ANA DE SOUZA"));
    inicia(declaracao);
    // Real clicks are used here instead of calls to the handlers, so that focus moves between the
    // fields as it does for a user.
    QTest::mouseClick(botao("BbFirst"), Qt::LeftButton);
    QTest::mouseClick(edit("DeCpfCnpjBenef"), Qt::LeftButton);
    m_exibidor.respostas = {RespostaMensagem::Sim};
    QTest::mouseClick(botao("BbDelete"), Qt::LeftButton);
    // The rest of the test needs the code to survive the deletion, so that the next number is
    // typed under 0561.
    ASSERT_EQ(QStringLiteral("0561"), combo("DblcCodRet")->currentText());

    QTest::keyClicks(edit("DeCpfCnpjBenef"), comDigitos(QStringLiteral("234567890")));
    // This click takes the focus out of the number, and that is the moment when the columns and
    // the illness box must appear.
    QTest::mouseClick(edit("DeNomeBenef"), Qt::LeftButton);
    QApplication::processEvents();
    QTest::keyClicks(edit("DeNomeBenef"), QStringLiteral("BRUNO LIMA"));
    QApplication::processEvents();
    auto *grade = controle<TZelmGridRendimentosDeducoes>("DgrRendimentosDeducoes");
    // A snapshot of what could shift: the number of columns, the illness panel and the grid's
    // place in the window. It is taken before and after the click and must be the same.
    const auto tela = [this, grade] {
        return std::make_tuple(grade->ColCount(), controle("pnlMolestia")->isVisible(),
                               grade->mapTo(m_janela.get(), QPoint()));
    };
    const auto antes = tela();
    EXPECT_TRUE(std::get<1>(antes));

    // The index takes the row first, so this is row 7 of column 1. Had the layout moved during the
    // click, the current cell or the snapshot would differ.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                      grade->visualRect(grade->model()->index(7, 1)).center());
    QApplication::processEvents();
    EXPECT_EQ(antes, tela());
    EXPECT_EQ(7, grade->Row());
    EXPECT_EQ(1, grade->Col());
}
