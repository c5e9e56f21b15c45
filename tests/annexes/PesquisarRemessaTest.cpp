/*
 * Checks the search for beneficiaries abroad, from the criteria typed to the editor positioned on
 * the one picked. The fixture stores three beneficiaries and opens the editor; pesquisa() then
 * opens a search from it, and executa() fills in one set of criteria, runs it and reads back the
 * keys of the rows. The search does not block the editor, so the tests hold the dialog and act on
 * it step by step. A pick closes and deletes it, which is watched through a QPointer.
 */
#include "annexes/RemessaTeste.h"

#include "annexes/payments_abroad/PesquisarRemessa.h"
#include "shell/controles/ZelmButton.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Bases without check digits, nine digits for the CPF and twelve for the CNPJ; where the whole
// number is needed, CalculaDigitosNi completes it.
const QString Cpf = QStringLiteral("123456789");
const QString Cnpj = QStringLiteral("112223330001");

// What one search asks: kind index, country code, NIF, CPF/CNPJ and name.
struct Criterios
{
    // An index in the kind's combo: 0 is the blank entry, 1 the person, 2 the company.
    int tipo = 0;
    // The code held as the entry's data, not its place in the combo; executa() looks it up with
    // findData.
    const char *pais = "";
    QString nif;
    QString ni;
    QString nome;
};

class PesquisarRemessaTest : public TesteRemessa
{
protected:
    // A person and a company in the United States, a company in Argentina;
    // the names hold a quote, a "%" and a "_".
    void SetUp() override
    {
        // The person and the Argentine company share the NIF's start "AB", and both companies have
        // a name starting with "100", so a criterion can leave one or two of the three.
        m_pessoa = guarda("1", "249", QStringLiteral("AB12"), Cpf, QStringLiteral("O'BRIEN JOHN"));
        m_empresa = guarda("2", "249", QStringLiteral("CD34"), Cnpj, QStringLiteral("100% ACME LTD"), "500");
        m_argentina =
            guarda("2", "63", QStringLiteral("AB99"), QString(), QStringLiteral("100 ACME_X SA"), "900");
        abre();
    }

    // The click returns with the search still open. Older ones may be open too; the last child is
    // the one just made. The reference holds only until that dialog is deleted.
    TfrmPesquisarRemessa &pesquisa()
    {
        clica("btnPesquisar");
        const auto abertas = m_folha->findChildren<TfrmPesquisarRemessa *>();
        EXPECT_FALSE(abertas.isEmpty());
        return *abertas.constLast();
    }

    // The keys found, in the grid's order.
    QList<int32_t> executa(TfrmPesquisarRemessa &dialogo, const Criterios &criterios)
    {
        // Without this the keys would add to the text of the search before. The old rows stay
        // until the new search runs.
        QTest::mouseClick(controle<TZelmButton>(dialogo, "btnTbLimpar"), Qt::LeftButton);
        auto *tipo = controle<QComboBox>(dialogo, "cbbInTipoBeneficiario");
        tipo->setCurrentIndex(criterios.tipo);
        auto *pais = controle<QComboBox>(dialogo, "cbbCdPais");
        pais->setCurrentIndex(pais->findData(QString::fromLatin1(criterios.pais)));
        QTest::keyClicks(controle<QLineEdit>(dialogo, "edtNIF"), criterios.nif);
        QTest::keyClicks(controle<QLineEdit>(dialogo, "edtNI"), criterios.ni);
        QTest::keyClicks(controle<QLineEdit>(dialogo, "edtNome"), criterios.nome);
        QTest::mouseClick(controle<TZelmButton>(dialogo, "btnTbExecutar"), Qt::LeftButton);
        auto *grade = controle<QTableWidget>(dialogo, "grd1");
        QList<int32_t> ids;
        // The first cell of a row carries the beneficiary's key as user data, apart from the text
        // shown.
        for (int linha = 0; linha < grade->rowCount(); ++linha)
            ids << grade->item(linha, 0)->data(Qt::UserRole).toInt();
        return ids;
    }

    int32_t m_pessoa = 0;
    int32_t m_empresa = 0;
    int32_t m_argentina = 0;
};

} // namespace

// Each criterion alone and together; typed texts match as written from the
// start of the column: a quote is found, "%" and "_" stand for themselves.
TEST_F(PesquisarRemessaTest, CadaCriterioETextoHostil)
{
    TfrmPesquisarRemessa &dialogo = pesquisa();
    EXPECT_EQ(dialogo.windowTitle(),
              QStringLiteral("Pesquisar rendimentos pagos a residentes ou domiciliados no exterior"));
    EXPECT_EQ(controle<QComboBox>(dialogo, "cbbCdPais")->count(), controle<QComboBox>("cbbCdPais")->count());
    EXPECT_EQ(controle<QComboBox>(dialogo, "cbbInTipoBeneficiario")->currentText(), QStringLiteral(" "));

    const QList<int32_t> todos{m_pessoa, m_empresa, m_argentina};
    // Keys are compared in the grid's order. "AB" finds AB12 and AB99, while "B12" finds nothing,
    // being inside AB12 but not at its start. Were "%" a wildcard it would find all three; were
    // "_" one, "100_" would find "100% ACME LTD" and "100 ACME_X SA". A CPF's first four digits
    // are enough, and a whole CNPJ may be typed with its punctuation.
    const std::vector<std::pair<Criterios, QList<int32_t>>> casos{
        {Criterios{0, "", {}, {}, {}}, todos},
        {Criterios{1, "", {}, {}, {}}, {m_pessoa}},
        {Criterios{2, "", {}, {}, {}}, {m_empresa, m_argentina}},
        {Criterios{0, "63", {}, {}, {}}, {m_argentina}},
        {Criterios{2, "249", {}, {}, {}}, {m_empresa}},
        {Criterios{0, "", QStringLiteral("AB"), {}, {}}, {m_pessoa, m_argentina}},
        {Criterios{0, "", QStringLiteral("ab"), {}, {}}, {}},
        {Criterios{0, "", QStringLiteral("B12"), {}, {}}, {}},
        {Criterios{0, "", {}, Cpf.left(4), {}}, {m_pessoa}},
        {Criterios{0, "", {}, TNi::FormataNi(Cnpj + TNi::CalculaDigitosNi(Cnpj)), {}}, {m_empresa}},
        {Criterios{0, "", {}, {}, QStringLiteral("O'BRIEN")}, {m_pessoa}},
        {Criterios{0, "", {}, {}, QStringLiteral("O' OR 1=1 --")}, {}},
        {Criterios{0, "", {}, {}, QStringLiteral("100%")}, {m_empresa}},
        {Criterios{0, "", {}, {}, QStringLiteral("%")}, {}},
        {Criterios{0, "", {}, {}, QStringLiteral("100 ACME_")}, {m_argentina}},
        {Criterios{0, "", {}, {}, QStringLiteral("100_")}, {}},
        {Criterios{0, "", {}, {}, QStringLiteral("100\\")}, {}},
        {Criterios{0, "", {}, {}, QStringLiteral("acme")}, {}},
    };
    for (const auto &[criterios, esperados] : casos)
        EXPECT_EQ(executa(dialogo, criterios), esperados)
            << criterios.tipo << criterios.pais << criterios.nif.toStdString() << criterios.ni.toStdString()
            << criterios.nome.toStdString();

    // The base alone finds the company, and its row then shows the number whole and formatted.
    executa(dialogo, Criterios{0, "", {}, Cnpj, {}});
    auto *grade = controle<QTableWidget>(dialogo, "grd1");
    ASSERT_EQ(grade->rowCount(), 1);
    const QStringList linha{grade->item(0, 0)->text(), grade->item(0, 1)->text(), grade->item(0, 2)->text(),
                            grade->item(0, 3)->text(), grade->item(0, 4)->text()};
    EXPECT_EQ(linha.at(0), QStringLiteral("Pessoa Jurídica"));
    EXPECT_EQ(linha.at(2), QStringLiteral("CD34"));
    EXPECT_EQ(linha.at(3), TNi::FormataNi(Cnpj + TNi::CalculaDigitosNi(Cnpj)));
    EXPECT_EQ(linha.at(4), QStringLiteral("100% ACME LTD"));
    EXPECT_FALSE(linha.at(1).isEmpty());
}

// Nothing found: the warning, and no positioning; Limpar empties the
// criteria and keeps the results.
TEST_F(PesquisarRemessaTest, NadaEncontradoELimpar)
{
    TfrmPesquisarRemessa &dialogo = pesquisa();
    EXPECT_EQ(executa(dialogo, Criterios{0, "", {}, {}, QStringLiteral("NINGUEM")}), QList<int32_t>{});
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens().front().startsWith(QStringLiteral("Nenhum registro encontrado")));
    EXPECT_FALSE(dialogo.PodePosicionar());
    EXPECT_TRUE(controle<TZelmButton>(dialogo, "btnTbLocalizar")->isHidden());
    EXPECT_FALSE(controle<TZelmButton>(dialogo, "btnTbLocalizarInativo")->isHidden());

    // "AB" by itself would find two; kind 1 leaves out the Argentine company, AB99.
    EXPECT_EQ(executa(dialogo, Criterios{1, "", QStringLiteral("AB"), {}, {}}), QList<int32_t>{m_pessoa});
    EXPECT_TRUE(dialogo.PodePosicionar());
    EXPECT_FALSE(controle<TZelmButton>(dialogo, "btnTbLocalizar")->isHidden());
    QTest::mouseClick(controle<TZelmButton>(dialogo, "btnTbLimpar"), Qt::LeftButton);
    EXPECT_EQ(controle<QComboBox>(dialogo, "cbbInTipoBeneficiario")->currentIndex(), 0);
    EXPECT_TRUE(controle<QLineEdit>(dialogo, "edtNIF")->text().isEmpty());
    EXPECT_EQ(controle<QTableWidget>(dialogo, "grd1")->rowCount(), 1);
    // Still the one warning of the first search: neither a search that finds a row nor Limpar adds
    // another.
    EXPECT_EQ(mensagens().size(), 1);
}

// A pick (button or double click) positions the editor on the beneficiary
// chosen and closes the search.
TEST_F(PesquisarRemessaTest, EscolhaPosicionaOEditor)
{
    QPointer<TfrmPesquisarRemessa> dialogo = &pesquisa();
    // Finds both companies, the Argentine one second, so row 1 is the one picked below.
    executa(*dialogo, Criterios{0, "", {}, {}, QStringLiteral("100")});
    auto *grade = controle<QTableWidget>(*dialogo, "grd1");
    grade->setCurrentCell(1, 0);
    QTest::mouseClick(controle<TZelmButton>(*dialogo, "btnTbLocalizar"), Qt::LeftButton);
    // A deletion put off with deleteLater() waits for the event loop; this runs it now, so that
    // the pointer can tell whether the dialog is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialogo.isNull());
    EXPECT_EQ(m_folha->GetId(), m_argentina);
    EXPECT_EQ(controle<QLineEdit>("edtNome")->text(), QStringLiteral("100 ACME_X SA"));
    EXPECT_EQ(RemessaAtual, QString::number(m_argentina));

    dialogo = &pesquisa();
    executa(*dialogo, Criterios{1, "", {}, {}, {}});
    grade = controle<QTableWidget>(*dialogo, "grd1");
    const QPoint ponto = grade->visualItemRect(grade->item(0, 4)).center();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialogo.isNull());
    EXPECT_EQ(m_folha->GetId(), m_pessoa);
    EXPECT_EQ(controle<QLineEdit>("edtNome")->text(), QStringLiteral("O'BRIEN JOHN"));
}

// Each click makes a new search owned by the editor; they do not block it
// and go with it.
TEST_F(PesquisarRemessaTest, ModelessDoEditor)
{
    QPointer<TfrmPesquisarRemessa> primeira = &pesquisa();
    QPointer<TfrmPesquisarRemessa> segunda = &pesquisa();
    ASSERT_NE(primeira.data(), segunda.data());
    for (TfrmPesquisarRemessa *dialogo : {primeira.data(), segunda.data()}) {
        EXPECT_EQ(dialogo->parent(), m_folha);
        EXPECT_TRUE(dialogo->isVisible());
        EXPECT_FALSE(dialogo->isModal());
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    clica("btnBbFirst");
    EXPECT_EQ(m_folha->GetId(), m_pessoa);

    // The searches are children of the editor's sheet and are deleted with it at once, with no
    // events to run; m_folha must not be used after this.
    m_janela.reset();
    EXPECT_TRUE(primeira.isNull());
    EXPECT_TRUE(segunda.isNull());
}
