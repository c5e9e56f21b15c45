/*
 * Opens the payments-abroad windows on data written through the store and saves them as PNG
 * pictures, checking on the way that they fit a 1366 x 768 screen. SetUp reads the target folder
 * and skips the test when there is none, so an ordinary run never reaches the test bodies. Editor
 * stores one beneficiary with its payments, then grabs the window and, with a combo list open, the
 * whole screen; the other two tests share guardaBeneficiarios and salva. The pick list is driven
 * by a script set before the click that opens it, the search dialog by keys and clicks once it is
 * on screen.
 */
#include "annexes/RemessaTeste.h"

#include "annexes/payments_abroad/FrmRelFonteBeneficiario.h"
#include "annexes/payments_abroad/PesquisarRemessa.h"
#include "domain/anexos/Remessa.h"
#include "shell/controles/ZelmButton.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "store/RemessaDAO.h"

#include <QDir>
#include <QLineEdit>
#include <QScreen>

#include <gtest/gtest.h>

// Pictures of the payments-abroad editor, its pick list and its search, for
// a look by eye: only when
// ZELM_CAPTURAS names the folder to write them to (scripts/capturas-anexos
// runs this under a virtual display).
namespace {

using Roteiro = TRoteiroJanela<TfrmRelFonteBeneficiario>;

class CapturasAnexosRemessa : public TesteRemessa
{
protected:
    void SetUp() override
    {
        m_pasta = qEnvironmentVariable("ZELM_CAPTURAS");
        // GTEST_SKIP returns from SetUp, so mkpath is not reached with an empty path and the test
        // body is left out. TearDown still runs after a skip.
        if (m_pasta.isEmpty())
            GTEST_SKIP() << "ZELM_CAPTURAS not set";
        QDir().mkpath(m_pasta);
    }
    // A script left waiting would hold references to locals of a finished test, such as mostrada
    // in ListaRelacao.
    void TearDown() override { Roteiro::Limpa(); }

    // The beneficiaries the pick list and the search show.
    int32_t guardaBeneficiarios()
    {
        // Two of the four names contain ACME, the text Pesquisa types, and two do not. The id
        // returned is that of this first company, on which ListaRelacao positions the form.
        const int32_t empresa =
            guarda("2", "249", QStringLiteral("98-7654321"), QStringLiteral("112223330001"),
                   QStringLiteral("ACME INTERNATIONAL HOLDINGS LLC"), "520");
        guarda("1", "249", QStringLiteral("123456789"), QStringLiteral("123456789"),
               QStringLiteral("JOHN O'BRIEN"));
        guarda("2", "63", QStringLiteral("30712345671"), QString(), QStringLiteral("ACME ARGENTINA S.A."),
               "510");
        guarda("1", "245", QStringLiteral("X1234567"), QString(), QStringLiteral("MARÍA JOSÉ FERNÁNDEZ"));
        return empresa;
    }

    void salva(QWidget &janela, const QString &nome)
    {
        // Expectations rather than assertions: a window that is too large fails the test, yet its
        // picture is still written for the eye to judge.
        EXPECT_LE(janela.frameGeometry().width(), 1366);
        EXPECT_LE(janela.frameGeometry().height(), 768);
        EXPECT_TRUE(janela.grab().save(QDir(m_pasta).filePath(nome)));
    }

    QString m_pasta;
};

// A company beneficiary with its relation's text and three payments, with
// their totals in the footer.
TEST_F(CapturasAnexosRemessa, Editor)
{
    TkroRemessa remessa;
    remessa.SetInTipoBeneficiario(QStringLiteral("2"));
    remessa.SetCdPais(QStringLiteral("249"));
    remessa.SetNif(QStringLiteral("US98765432"));
    remessa.SetInBenefDispensaNif(QStringLiteral("N"));
    remessa.SetInPaisDispensaNif(QStringLiteral("N"));
    remessa.SetCdRelFonteBeneficiario(QStringLiteral("520"));
    remessa.SetNome(QStringLiteral("GLOBAL ENGINEERING SERVICES INC."));
    remessa.SetLogradouro(QStringLiteral("FIFTH AVENUE"));
    remessa.SetNumero(QStringLiteral("725"));
    remessa.SetComplemento(QStringLiteral("SUITE 1200"));
    remessa.SetBairro(QStringLiteral("MIDTOWN"));
    remessa.SetCxPostal(QStringLiteral("10022"));
    remessa.SetCidade(QStringLiteral("NEW YORK"));
    remessa.SetEstado(QStringLiteral("NEW YORK"));
    remessa.SetTelefone(QStringLiteral("12125550100"));
    TkroRemessaDAO remessas(m_declaracao);
    // The payments below carry this id, so the beneficiary has to be stored first; the assertion
    // protects each later use of *id.
    const std::optional<int32_t> id = remessas.Inclui(remessa);
    ASSERT_TRUE(id.has_value());

    struct Linha
    {
        const char *data, *codigo, *tipo, *forma, *pago, *irrf;
    };
    // Amounts are text with a decimal comma. The three add up to 180550,75 paid (125000 + 48350,75
    // + 7200) and 30837,68 of IRRF (18750 + 12087,68 + 0), the figures to look for in the picture.
    const Linha linhas[] = {{"15/01/2015", "0422", "110", "10", "125000", "18750"},
                            {"20/04/2015", "0473", "150", "12", "48350,75", "12087,68"},
                            {"30/09/2015", "0481", "140", "40", "7200", "0"}};
    TkroValorRemessaDAO pagamentos(m_declaracao);
    for (const Linha &linha : linhas) {
        TkroValorRemessa valor;
        valor.SetIdRemessa(*id);
        valor.SetData(QString::fromLatin1(linha.data));
        valor.SetCdRetencao(QString::fromLatin1(linha.codigo));
        valor.SetCdTipoRendimento(QString::fromLatin1(linha.tipo));
        valor.SetCdFormaTributacao(QString::fromLatin1(linha.forma));
        valor.SetVlRendimentoPago(QString::fromLatin1(linha.pago));
        valor.SetVlIrrf(QString::fromLatin1(linha.irrf));
        ASSERT_TRUE(pagamentos.Inclui(valor).has_value());
    }

    TfrmRemessa &folha = abre();
    m_janela->resize(1280, 700);
    folha.Recarrega();
    folha.Posicionar(QString::number(*id), QStringLiteral("8"), QStringLiteral("-1"));
    grade()->setFocus();
    grade()->setCurrentIndex(grade()->model()->index(1, 0));
    QApplication::processEvents();
    EXPECT_FALSE(controle<QLabel>("wwdbedit3")->text().isEmpty());
    // Keeps a picture of an empty or half-filled grid from passing: the three payments stored
    // above must have been read.
    EXPECT_EQ(valores()->Quantidade(), 3);
    EXPECT_LE(m_janela->frameGeometry().width(), 1366);
    EXPECT_LE(m_janela->frameGeometry().height(), 768);
    EXPECT_TRUE(m_janela->grab().save(QDir(m_pasta).filePath(QStringLiteral("anexos-remessa-editor.png"))));

    // The list of taxation forms open over the grid, as the screen shows it.
    grade()->setCurrentIndex(grade()->model()->index(1, TfrValoresRemessa::ColFormaTributacao));
    grade()->edit(grade()->currentIndex());
    QComboBox *lista = listaAberta(TfrValoresRemessa::ColFormaTributacao);
    ASSERT_NE(lista, nullptr);
    lista->showPopup();
    // Runs the event loop for 300 ms so that the popup is drawn before the screen is grabbed.
    QTest::qWait(300);
    const QRect tela = m_janela->screen()->geometry();
    // The popup is a window of its own, hence view()->window(). QRect::right() is the last pixel
    // inside, so equal values mean a list flush with the screen's edge, which still passes.
    EXPECT_LE(lista->view()->window()->frameGeometry().right(), tela.right());
    // Grabbing m_janela would leave the popup out, as it is another top-level window; window id 0
    // stands for the screen itself.
    EXPECT_TRUE(m_janela->screen()
                    ->grabWindow(0, tela.x(), tela.y(), tela.width(), tela.height())
                    .save(QDir(m_pasta).filePath(QStringLiteral("anexos-remessa-lista-formas.png"))));
    lista->hidePopup();
}

TEST_F(CapturasAnexosRemessa, ListaRelacao)
{
    const int32_t empresa = guardaBeneficiarios();
    abre().Posicionar(QString::number(empresa), QString(), QStringLiteral("-1"));
    bool mostrada = false;
    // Must be set before the click, since the list is handled while clica is still running.
    // Without mostrada, a list that failed to open would pass unseen, as the checks inside the
    // script would not run.
    Roteiro::DefineProximo([&](TfrmRelFonteBeneficiario &lista) {
        mostrada = true;
        QApplication::processEvents();
        salva(lista, QStringLiteral("anexos-remessa-relacao.png"));
    });
    clica("btnRelacao");
    EXPECT_TRUE(mostrada);
}

TEST_F(CapturasAnexosRemessa, Pesquisa)
{
    guardaBeneficiarios();
    abre();
    clica("btnPesquisar");
    // Unlike the pick list, the search is still open when clica returns, so it is found among the
    // form's children and driven from here. It must be exposed before keys are sent to it.
    auto *dialogo = m_folha->findChild<TfrmPesquisarRemessa *>();
    ASSERT_NE(dialogo, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo));
    QTest::keyClicks(controle<QLineEdit>(*dialogo, "edtNome"), QStringLiteral("ACME"));
    QTest::mouseClick(controle<TZelmButton>(*dialogo, "btnTbExecutar"), Qt::LeftButton);
    QApplication::processEvents();
    salva(*dialogo, QStringLiteral("anexos-remessa-pesquisa.png"));
}

} // namespace
