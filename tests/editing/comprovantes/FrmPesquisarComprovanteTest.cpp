/*
 * Drives the beneficiary search window through its own widgets and checks what it lists and what
 * it hands to its caller. The fixture starts the window with a callback that records each choice
 * as text, so results are read from the grid's model, from that list and from the collected
 * messages. A search fills in the criteria, presses Return in the name field and reads the grid at
 * once, so the listing has to be ready when the key event returns.
 */
#include "editing/comprovantes/FrmPesquisarComprovante.h"

#include "store/PesquisaBeneficiarios.h"
#include "store/PesquisaBeneficiariosTeste.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {
using N = TCriteriosPesquisa;

class FrmPesquisarComprovanteTest : public TesteComBeneficiarios
{
protected:
    FrmPesquisarComprovanteTest() : m_janela(nullptr)
    {
        // Started in the body, when all members exist, because the callback writes to m_escolhas,
        // which is declared after the window.
        m_janela.Inicia(m_declaracao, [this](const QString &tipo, const QString &base) {
            m_escolhas << tipo + QLatin1Char(' ') + base;
        });
        m_janela.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_janela));
    }

    // The names listed after a search, in their order.
    QStringList pesquisa(int criterioNi, const QString &ni, int criterioNome, const QString &nome)
    {
        m_janela.CbCriteriosCPFCNPJ()->setCurrentIndex(criterioNi);
        m_janela.DbcbCPFCNPJ()->setEditText(ni);
        // The name criteria are numbered from 1 in the cases and from 0 in the combo, so criterion
        // 2 selects index 1; criterioNi is used as an index as it stands.
        m_janela.CbCriteriosNome()->setCurrentIndex(criterioNome - 1);
        m_janela.DbcbNome()->setEditText(nome);
        QTest::keyClick(m_janela.DbcbNome()->lineEdit(), Qt::Key_Return);
        QStringList nomes;
        const QAbstractItemModel *modelo = m_janela.Grade()->model();
        // Column 2 of the grid's model holds the name.
        for (int linha = 0; linha < modelo->rowCount(); ++linha)
            nomes << modelo->data(modelo->index(linha, 2)).toString();
        return nomes;
    }

    TFrmPesquisarComprovante m_janela;
    QStringList m_escolhas;
};
} // namespace

// Each criterion over names with accents, apostrophes and wildcards typed
// as text; one row per beneficiary, by kind and NI.
TEST_F(FrmPesquisarComprovanteTest, CriteriosEOrdem)
{
    const QString jose = QStringLiteral("JOSÉ D'ÁVILA");
    const QString maria = QStringLiteral("MARIA_SILVA");
    const QString mariax = QStringLiteral("MARIAXSILVA");
    const QString cem = QStringLiteral("100% LTDA");
    const QString mil = QStringLiteral("1000 LTDA");
    // With "%" and "_" read as wildcards, "100%" would also list "1000 LTDA" and "maria_" would
    // also list MARIAXSILVA. The SomentePJ case types the NI of a person and still lists both
    // companies, so that criterion ignores the NI text. Criterion 3 compares just the first word,
    // "maria", which is why it lists both names.
    const struct
    {
        int criterioNi;
        QString ni;
        int criterioNome;
        QString nome;
        QStringList esperados;
    } casos[] = {
        {N::Completo, comDigitos(QStringLiteral("111444777")), 2, {}, {jose}},
        {N::InicialCpf, QStringLiteral("222"), 2, {}, {maria}},
        {N::InicialCnpj, QStringLiteral("3344"), 2, {}, {mil}},
        {N::SomentePF, {}, 2, {}, {jose, maria, mariax}},
        {N::SomentePJ, comDigitos(QStringLiteral("111444777")), 2, {}, {cem, mil}},
        {N::Completo, {}, 1, QStringLiteral("MARIAXSILVA"), {mariax}},
        {N::Completo, {}, 2, QStringLiteral("jose d'av"), {jose}},
        {N::Completo, {}, 2, QStringLiteral("maria_"), {maria}},
        {N::Completo, {}, 3, QStringLiteral("maria silva"), {maria, mariax}},
        {N::Completo, {}, 4, QStringLiteral("100%"), {cem}},
        {N::SomentePF, {}, 4, QStringLiteral("silva"), {maria, mariax}},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(pesquisa(caso.criterioNi, caso.ni, caso.criterioNome, caso.nome), caso.esperados)
            << caso.criterioNi << " " << caso.ni.toStdString() << " " << caso.nome.toStdString();
    // Each case above finds someone, so no message may exist yet; the single message expected
    // below then belongs to the "zzz" search.
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(QLatin1Char('|')).toStdString();

    EXPECT_TRUE(pesquisa(N::Completo, {}, 2, QStringLiteral("zzz")).isEmpty());
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens().front().startsWith(
        QStringLiteral("Nenhum registro encontrado para o critério de pesquisa informado")));
}

// A double click hands the row's kind and NI to the page and leaves the
// window open; clearing empties the list and restores the criteria.
TEST_F(FrmPesquisarComprovanteTest, EscolhaELimpeza)
{
    pesquisa(N::SomentePJ, {}, 2, {});
    QTableView *grade = m_janela.Grade();
    const QRect celula = grade->visualRect(grade->model()->index(1, 2));
    // The view compares a double click with the index last pressed, so a plain click on the same
    // cell goes first.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    // Row 1 is "1000 LTDA", after "100% LTDA". The choice is kind 2 and the first 12 digits of the
    // CNPJ, without its two check digits.
    EXPECT_EQ(m_escolhas, QStringList{QStringLiteral("2 334445550001")});
    EXPECT_TRUE(m_janela.isVisible());

    m_janela.TbLimparClick();
    EXPECT_EQ(grade->model()->rowCount(), 0);
    EXPECT_EQ(m_janela.CbCriteriosCPFCNPJ()->currentIndex(), N::Completo);
    EXPECT_EQ(m_janela.CbCriteriosNome()->currentText(),
              QStringLiteral("Igual a parte inicial do Nome/Nome empresarial"));
    // The two spaces after "igual" belong to the text compared, so they must stay.
    EXPECT_EQ(m_janela.CbCriteriosNome()->itemText(2),
              QStringLiteral("Primeira palavra igual  ao início do Nome/Nome empresarial"));
}
