/*
 * Exercises the statement page as a user would, by its buttons, memos and search window, over the
 * four beneficiaries stored by the base fixture. Most tests open the page on that data, move
 * through the list and compare the inner page, labels and enabled buttons with what the current
 * beneficiary calls for. What is saved is checked in the database file, apart from the widgets.
 * Messages accumulate through a test, so their count and last entry tell which action was refused.
 */
#include "editing/comprovantes/ComprovanteTeste.h"

#include "domain/comprovantes/Comprovante.h"
#include "domain/declaracao/BeneficiarioZelm.h"
#include "editing/comprovantes/FrameRRA.h"
#include "editing/comprovantes/FrmPesquisarComprovante.h"
#include "editing/comprovantes/MemoComprovante.h"
#include "shell/controles/ZelmButton.h"
#include "shell/controles/ZelmEdit.h"
#include "support/ConteudoBanco.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

#include <gtest/gtest.h>

namespace {
class FrComprovanteTest : public TesteComprovantes
{
protected:
    // The number without check digits, directly comparable with the fixture's constants. It needs
    // a current beneficiary.
    QString ni() const { return m_quadro->Beneficiario()->GetBase(); }
    bool habilitado(const char *botao) const
    {
        return controle<TZelmButton>(QString::fromLatin1(botao))->isEnabled();
    }
    bool visivel(const char *nome) const
    {
        // Asks about visibility relative to the page, so a control on an inner page that is not
        // current counts as not visible even if it was never hidden itself.
        return controle<QWidget>(QString::fromLatin1(nome))->isVisibleTo(m_quadro);
    }
    QString texto(const char *nome) const { return controle<QLabel>(QString::fromLatin1(nome))->text(); }
    // Hidden blocks are counted too, so a fall from two to one means that a block was really
    // removed.
    int blocos() const { return static_cast<int>(m_quadro->findChildren<TTFrameRRA *>().size()); }
    TMemoComprovante *memo(const char *nome) const
    {
        return controle<TMemoComprovante>(QString::fromLatin1(nome));
    }
    QString guardado(const QString &sql, const QString &base) const
    {
        // Reads the first column of the first row from the file. An empty result can mean no row
        // or an empty value, so it suits only checks that expect some text.
        const auto linhas =
            LinhasArquivo(QDir(m_programa.dados()).filePath(m_declaracao->GetArquivo()), sql, {base});
        return linhas.isEmpty() ? QString() : linhas.front().front().toString();
    }
};

const QString TituloArt30 = QStringLiteral("Informações complementares - retenções de contribuições PJ para "
                                           "PJ - referentes aos códigos de receita na "
                                           "forma do art. 30, da Lei nº 10.833, de 2003.");
} // namespace

// Beneficiary by beneficiary, the page each statement gets: a person with
// the declarant's items, a person with accumulated income only (one block a
// row, the nature of income filled), a company with IN4 lines and one
// without; the buttons follow the ends of the list.
TEST_F(FrComprovanteTest, PaginaDeCadaBeneficiarioEBotoesNasPontas)
{
    abre(preenche());
    ASSERT_EQ(ni(), Ana);
    EXPECT_EQ(pagina(), QStringLiteral("RendTributaveis"));
    EXPECT_EQ(texto("lbNiBenef"), QStringLiteral("CPF"));
    // The sum of three months: 1000 + 2000 + 3000.
    EXPECT_EQ(controle<TZelmEdit>(QStringLiteral("edtTotRend"))->text(), QStringLiteral("6.000,00"));
    EXPECT_EQ(controle<TZelmEdit>(QStringLiteral("edtNatureza"))->text(),
              QStringLiteral("Rendimento do trabalho assalariado"));
    EXPECT_EQ(blocos(), 1) << "one empty block without accumulated income";
    EXPECT_FALSE(habilitado("BbFirst"));
    EXPECT_FALSE(habilitado("BbPrior"));
    EXPECT_TRUE(habilitado("BbNext"));
    EXPECT_TRUE(habilitado("BbLast"));
    EXPECT_TRUE(habilitado("btnImprimirComprovante"));

    QTest::mouseClick(controle<TZelmButton>(QStringLiteral("BbNext")), Qt::LeftButton);
    ASSERT_EQ(ni(), Beatriz);
    EXPECT_EQ(pagina(), QStringLiteral("RendTributaveis"));
    ASSERT_EQ(blocos(), 2);
    EXPECT_EQ(controle<TTFrameRRA>(QStringLiteral("FrameRRA0"))->LbNaturezaProcesso()->text(),
              QStringLiteral("Número do processo: 0001111"));
    // The second row was stored with 7000 of income and 3 months; the months are shown with one
    // decimal, as "3,0".
    EXPECT_EQ(controle<TTFrameRRA>(QStringLiteral("FrameRRA1"))->Valor(0)->text(),
              QStringLiteral("7.000,00"));
    EXPECT_EQ(controle<TTFrameRRA>(QStringLiteral("FrameRRA1"))->Valor(6)->text(), QStringLiteral("3,0"));
    EXPECT_EQ(controle<TZelmEdit>(QStringLiteral("edtNatureza"))->text(),
              QStringLiteral("Rendimentos recebidos acumuladamente"));
    EXPECT_TRUE(habilitado("BbFirst"));

    QTest::mouseClick(controle<TZelmButton>(QStringLiteral("BbNext")), Qt::LeftButton);
    ASSERT_EQ(ni(), Autopecas);
    EXPECT_EQ(pagina(), QStringLiteral("NaturezaPJ"));
    EXPECT_EQ(texto("lbNiBenef"), QStringLiteral("CNPJ"));
    EXPECT_EQ(texto("lbNomeBenef"), QStringLiteral("Nome empresarial"));
    EXPECT_FALSE(visivel("edtNatureza"));
    // The note comes with code 3746 of this company; the next one, with code 1708, must hide it
    // again.
    EXPECT_TRUE(visivel("lblObsIN4"));
    EXPECT_EQ(texto("Label24"), TituloArt30);

    QTest::mouseClick(controle<TZelmButton>(QStringLiteral("BbLast")), Qt::LeftButton);
    ASSERT_EQ(ni(), Servicos);
    EXPECT_EQ(pagina(), QStringLiteral("NaturezaPJ"));
    EXPECT_FALSE(visivel("lblObsIN4"));
    EXPECT_EQ(texto("Label24"), QStringLiteral("Informações complementares"));
    EXPECT_FALSE(habilitado("BbNext"));
    EXPECT_FALSE(habilitado("BbLast"));
    EXPECT_TRUE(habilitado("BbPrior"));

    // Going from the last straight to the first passes from a company back to a person, so the
    // page, the buttons and the blocks all have to be reset.
    QTest::mouseClick(controle<TZelmButton>(QStringLiteral("BbFirst")), Qt::LeftButton);
    EXPECT_EQ(ni(), Ana);
    EXPECT_EQ(blocos(), 1) << "the second block of accumulated income goes";
    EXPECT_EQ(controle<TTFrameRRA>(QStringLiteral("FrameRRA0"))->LbNaturezaProcesso()->text(),
              QStringLiteral("Número do processo: "))
        << "the block kept shows nothing of the earlier beneficiary";
    EXPECT_EQ(controle<TTFrameRRA>(QStringLiteral("FrameRRA0"))->Valor(6)->text(), QStringLiteral("0,0"));
    EXPECT_TRUE(mensagens().isEmpty());
}

// The IN4 heading and note follow the declarant's nature.
TEST_F(FrComprovanteTest, TextosIn4PelaNatureza)
{
    TZelm &declaracao = preenche();
    abre(declaracao);
    // Two steps lead to the third beneficiary, the only one with a code that brings up the IN4
    // texts.
    QTest::mouseClick(controle<TZelmButton>(QStringLiteral("BbNext")), Qt::LeftButton);
    QTest::mouseClick(controle<TZelmButton>(QStringLiteral("BbNext")), Qt::LeftButton);
    ASSERT_EQ(ni(), Autopecas);
    // Nature 3 appears twice because there the fund administrator flag decides: with it the
    // article is 30, without it 64.
    const struct
    {
        uint8_t natureza;
        bool administradora;
        const char *artigo;
    } casos[] = {{0, false, "art. 30"},
                 {3, true, "art. 30"},
                 {3, false, "art. 64"},
                 {2, false, "art. 33"},
                 {1, false, "art. 64"}};
    for (const auto &caso : casos) {
        declaracao.SetCodigoNaturezaTolerante(caso.natureza);
        declaracao.SetAdministradoraFundos(caso.administradora);
        // The setters change only the declaration; the statement has to be loaded again for the
        // labels to follow.
        m_quadro->CarregaComprovante();
        const QString artigo = QString::fromLatin1(caso.artigo);
        EXPECT_TRUE(texto("Label24").contains(artigo))
            << caso.natureza << " " << texto("Label24").toStdString();
        // mid(5) drops "art. " and leaves the number, so "art. 64" is looked for as "64" in the
        // note.
        EXPECT_TRUE(texto("lblObsIN4").contains(artigo.mid(5))) << caso.natureza;
        EXPECT_TRUE(texto("lblObsIN4").startsWith(QStringLiteral("Obs: ")));
    }
}

// A company beneficiary of a person declarant never gets the company page;
// a declaration without beneficiaries, or whose statements the user chose
// not to generate, says so and offers no navigation.
TEST_F(FrComprovanteTest, PaginasVazias)
{
    TZelm &pessoa = cria(cpf());
    salva(pessoa, QStringLiteral("1708"), Servicos, QStringLiteral("SERVICOS LTDA"));
    abre(pessoa);
    // There is a current beneficiary although the page is the empty one, which is why the message
    // expected is the one about the statement and not the one about missing beneficiaries.
    EXPECT_EQ(ni(), Servicos);
    EXPECT_EQ(pagina(), QStringLiteral("ComprovanteVazio"));
    EXPECT_TRUE(visivel("lbVazioComprovante"));
    // Each page is ended before the next declaration is made and shown in a new window.
    m_quadro->Encerra();

    abre(cria(comDigitos(QStringLiteral("556667770001"))));
    EXPECT_EQ(pagina(), QStringLiteral("ComprovanteVazio"));
    EXPECT_TRUE(visivel("lbVazioBeneficiario"));
    EXPECT_FALSE(visivel("lbVazioComprovante"));
    EXPECT_FALSE(habilitado("btnPesqBen"));
    EXPECT_FALSE(habilitado("BbCancel"));
    EXPECT_FALSE(habilitado("btnImprimirComprovante"));
    m_quadro->Encerra();

    // The beneficiaries exist here; only the choice not to generate statements empties the page,
    // so the reason shown must differ from the previous one.
    abre(preenche(), false);
    EXPECT_EQ(pagina(), QStringLiteral("ComprovanteVazio"));
    EXPECT_TRUE(visivel("lbVazioNaoGerado"));
    EXPECT_FALSE(visivel("lbVazioBeneficiario"));
    for (const char *botao : {"BbFirst", "BbPrior", "BbNext", "BbLast", "btnPesqBen", "BbCancel"})
        EXPECT_FALSE(habilitado(botao)) << botao;
}

// A memo is saved when left, comes back with its beneficiary, and the cancel
// button drops what was typed since.
TEST_F(FrComprovanteTest, MemoGravadoRelidoEDesfeito)
{
    abre(preenche());
    TMemoComprovante *pf = memo("edtInfComplPF");
    pf->setFocus();
    QTest::keyClicks(pf, QStringLiteral("Pensao paga a MARIA"));
    // Moving the focus away is what saves the memo, with no button pressed.
    controle<TZelmEdit>(QStringLiteral("edtNiBenef"))->setFocus();
    EXPECT_EQ(guardado(QStringLiteral("SELECT INFO_COMPL FROM COMPROV_PF WHERE NR_PF = ?"), Ana),
              QStringLiteral("Pensao paga a MARIA"));

    QTest::mouseClick(controle<TZelmButton>(QStringLiteral("BbNext")), Qt::LeftButton);
    // The same memo widget serves every person, so it must be emptied for one without stored text
    // and filled again on the way back.
    EXPECT_TRUE(pf->toPlainText().isEmpty());
    QTest::mouseClick(controle<TZelmButton>(QStringLiteral("BbPrior")), Qt::LeftButton);
    EXPECT_EQ(pf->toPlainText(), QStringLiteral("Pensao paga a MARIA"));

    pf->setFocus();
    pf->moveCursor(QTextCursor::End);
    QTest::keyClicks(pf, QStringLiteral(" E JOAO"));
    QTest::mouseClick(controle<TZelmButton>(QStringLiteral("BbCancel")), Qt::LeftButton);
    EXPECT_EQ(pf->toPlainText(), QStringLiteral("Pensao paga a MARIA"));
    // Nothing is left pending after the cancel, so confirming succeeds and the file keeps the
    // first text, without the words typed later.
    EXPECT_TRUE(m_quadro->ConfirmaEdicao());
    EXPECT_EQ(guardado(QStringLiteral("SELECT INFO_COMPL FROM COMPROV_PF WHERE NR_PF = ?"), Ana),
              QStringLiteral("Pensao paga a MARIA"));
}

// The limits hold typed and pasted: a person's memo takes 500 characters in
// 15 lines, a company's 200; a company's memo of 15 lines loses the last one
// at a key.
TEST_F(FrComprovanteTest, LimitesDosMemosDigitadosEColados)
{
    abre(preenche());
    TMemoComprovante *pf = memo("edtInfComplPF");
    pf->setFocus();
    // setPlainText goes round the limits, which lets the test start close to them. From 498, B and
    // C fit and make 500; D is refused with the one message expected.
    pf->setPlainText(QString(498, QLatin1Char('A')));
    pf->moveCursor(QTextCursor::End);
    QTest::keyClicks(pf, QStringLiteral("BCD"));
    EXPECT_EQ(pf->toPlainText().size(), 500);
    EXPECT_EQ(mensagens(), QStringList{TMemoComprovante::AvisoCaracteres});
    QApplication::clipboard()->setText(QStringLiteral("XY"));
    // What counts is the size after the paste: 500 selected characters leave and 2 enter, so it is
    // accepted without a message.
    pf->selectAll();
    pf->paste();
    EXPECT_EQ(pf->toPlainText(), QStringLiteral("XY")) << "a paste over the selection fits";
    // 499 + 2 would be 501, so the whole paste is refused instead of being cut to fit, and the
    // second message appears.
    pf->setPlainText(QString(499, QLatin1Char('A')));
    pf->moveCursor(QTextCursor::End);
    pf->paste();
    EXPECT_EQ(pf->toPlainText().size(), 499);
    EXPECT_EQ(mensagens().size(), 2);

    pf->setPlainText(QStringList(15, QStringLiteral("linha")).join(QLatin1Char('\n')));
    pf->moveCursor(QTextCursor::End);
    // Return would open a sixteenth line. The paste below would do the same, by the line break
    // inside its text.
    QTest::keyClick(pf, Qt::Key_Return);
    EXPECT_EQ(pf->blockCount(), 15);
    EXPECT_EQ(mensagens().last(), TMemoComprovante::AvisoLinhas);
    QApplication::clipboard()->setText(QStringLiteral("a\nb"));
    pf->paste();
    EXPECT_EQ(pf->blockCount(), 15);
    QTest::keyClick(pf, Qt::Key_Backspace);
    // Fifteen words of 5 letters and 14 line breaks make 89 characters; one erased leaves 88,
    // which is 15 * 6 - 2.
    EXPECT_EQ(pf->toPlainText().size(), 15 * 6 - 2) << "erasing is always allowed";

    // Text beyond the limit never reaches the store silently.
    pf->setPlainText(QString(600, QLatin1Char('B')));
    // setPlainText clears the modified mark, so it is set by hand to make the text count as typed
    // by the user.
    pf->document()->setModified(true);
    const int antes = static_cast<int>(mensagens().size());
    // The refusal keeps the text whole and the focus on the memo, so that the user can shorten it;
    // nothing is cut on their behalf.
    EXPECT_FALSE(m_quadro->ConfirmaEdicao());
    EXPECT_EQ(mensagens().size(), antes + 1);
    EXPECT_TRUE(pf->hasFocus());
    EXPECT_EQ(pf->toPlainText().size(), 600);
    // Emptied so that the oversized text does not stand in the way of leaving this beneficiary.
    pf->setPlainText(QString());

    QTest::mouseClick(controle<TZelmButton>(QStringLiteral("BbLast")), Qt::LeftButton);
    TMemoComprovante *pj = memo("edtInfComplPJ");
    pj->setFocus();
    // One character over the company limit of 200; the paste is refused as a whole and the memo
    // stays empty.
    QApplication::clipboard()->setText(QString(201, QLatin1Char('C')));
    pj->paste();
    EXPECT_TRUE(pj->toPlainText().isEmpty());
    // Only 29 characters in all, far below 200, so it is the number of lines that triggers the
    // removal. The caret goes to the start, and the message is the one about characters, not
    // lines.
    pj->setPlainText(QStringList(15, QStringLiteral("x")).join(QLatin1Char('\n')));
    QTest::keyClick(pj, Qt::Key_Y);
    EXPECT_EQ(pj->blockCount(), 14);
    EXPECT_EQ(pj->textCursor().position(), 0);
    EXPECT_EQ(mensagens().last(), TMemoComprovante::AvisoCaracteres);
}

// A go-to-field request by NI is served when the page is next entered.
TEST_F(FrComprovanteTest, PosicionarPorNiNaProximaEntrada)
{
    abre(preenche());
    // The request comes as a formatted number with check digits. It is made while the page already
    // shows the first beneficiary, and is checked after the entry from the tree is repeated.
    m_quadro->PosicionarBeneficiario(TNi::FormataNi(comDigitos(Autopecas)));
    m_quadro->SetEntradaArvore(true);
    m_quadro->MostraNo(700);
    EXPECT_EQ(ni(), Autopecas);
    EXPECT_EQ(pagina(), QStringLiteral("NaturezaPJ"));
    QTest::mouseClick(controle<TZelmButton>(QStringLiteral("BbNext")), Qt::LeftButton);
    EXPECT_EQ(ni(), Servicos) << "the navigation goes on from there";
}

// The statement search: one window, brought forward by a second click; a
// pick shows that statement and leaves the window open; closing the
// declaration closes it.
TEST_F(FrComprovanteTest, PesquisaEscolheEFechaComADeclaracao)
{
    abre(preenche());
    QTest::mouseClick(controle<TZelmButton>(QStringLiteral("btnPesqBen")), Qt::LeftButton);
    // A QPointer becomes null when the window is destroyed, so the last check can tell destruction
    // from mere hiding.
    QPointer<TFrmPesquisarComprovante> janela = m_quadro->Pesquisa();
    ASSERT_FALSE(janela.isNull());
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Pesquisar comprovante de rendimentos"));
    QTest::mouseClick(controle<TZelmButton>(QStringLiteral("btnPesqBen")), Qt::LeftButton);
    EXPECT_EQ(m_quadro->Pesquisa(), janela.data());

    janela->CbCriteriosNome()->setCurrentIndex(1);
    // Typed in lower case although the name is stored in capitals: the search must ignore case to
    // give one row.
    janela->DbcbNome()->setEditText(QStringLiteral("beatriz"));
    janela->TbExecutarClick();
    ASSERT_EQ(janela->Grade()->model()->rowCount(), 1);
    QTableView *grade = janela->Grade();
    const QRect celula = grade->visualRect(grade->model()->index(0, 2));
    // The item view accepts a double click only on the cell last pressed, so a single click goes
    // first.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_EQ(ni(), Beatriz);
    // GetNi gives the full number with check digits, while ni() compares the base alone.
    EXPECT_EQ(m_quadro->Beneficiario()->GetNi(), comDigitos(Beatriz)) << "a CPF with its check digits";
    EXPECT_EQ(blocos(), 2);
    EXPECT_TRUE(janela->isVisible());

    m_quadro->Encerra();
    // Checked without running the event loop in between, so the window must already be gone when
    // Encerra() returns.
    EXPECT_TRUE(janela.isNull());
}
