/*
 * Drives the relation list that btnRelacao opens from the remittance sheet, with simulated clicks
 * and keys, and checks what reaches the sheet and the store. Each test starts on one stored
 * company whose relation is 510. The list is modal, so a script is queued before the button is
 * clicked and acts on the list before that click returns. An accepted row fills the sheet's field
 * and label at once, but it is read back through a TkroRemessaDAO after ConfirmaEdicao has stored
 * it.
 */
#include "annexes/RemessaTeste.h"

#include "annexes/payments_abroad/FrmRelFonteBeneficiario.h"
#include "annexes/payments_abroad/RelacoesRemessa.h"
#include "shell/controles/ZelmButton.h"
#include "shell/mensagens/RoteiroJanela.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using Roteiro = TRoteiroJanela<TfrmRelFonteBeneficiario>;

class FrmRelFonteBeneficiarioTest : public TesteRemessa
{
protected:
    void SetUp() override
    {
        m_empresa = guarda("2", "249", QStringLiteral("NIF1"), QStringLiteral("112223330001"),
                           QStringLiteral("ACME LTD"), "510");
        abre().Posicionar(QString::number(m_empresa), QString(), QStringLiteral("-1"));
    }
    // A script whose list never opened would otherwise be left waiting for a later test.
    void TearDown() override { Roteiro::Limpa(); }

    static QTableWidget &grade(TfrmRelFonteBeneficiario &lista)
    {
        return *lista.findChild<QTableWidget *>(QStringLiteral("grdRelFonteBeneficiario"));
    }
    // Clicks the centre of the description cell. visualItemRect gives viewport coordinates, so the
    // events go to the viewport and not to the table. Nothing is scrolled, so the row, counted
    // from 0, must be in view.
    static void clicaLinha(TfrmRelFonteBeneficiario &lista, int linha, bool duplo = false)
    {
        QTableWidget &relacoes = grade(lista);
        const QPoint ponto = relacoes.visualItemRect(relacoes.item(linha, 1)).center();
        QTest::mouseClick(relacoes.viewport(), Qt::LeftButton, {}, ponto);
        if (duplo)
            QTest::mouseDClick(relacoes.viewport(), Qt::LeftButton, {}, ponto);
    }
    static void botao(TfrmRelFonteBeneficiario &lista, const char *nome)
    {
        QTest::mouseClick(lista.findChild<TZelmButton *>(QString::fromLatin1(nome)), Qt::LeftButton);
    }
    // Opens the pick list from the sheet's button and answers what the list
    // offered.
    QString escolhe(const std::function<void(TfrmRelFonteBeneficiario &)> &acao)
    {
        QString oferecida;
        Roteiro::DefineProximo([&](TfrmRelFonteBeneficiario &lista) {
            // Read before acao runs, so this is the code the list opened on and not the one chosen
            // afterwards.
            oferecida = lista.GetCodigo();
            acao(lista);
        });
        clica("btnRelacao");
        // Fails when the click opened no list, which the empty text returned would not explain.
        EXPECT_FALSE(Roteiro::Pendente());
        return oferecida;
    }
    QString relacao() { return controle<QLineEdit>("cbbRelFonteBeneficiario")->text(); }
    QString texto() { return controle<QLabel>("wwdbedit3")->text(); }

    int32_t m_empresa = 0;
};

} // namespace

// The nine relations in their order, offered on the row's own relation;
// OK and a double click set the one chosen and its text, and the sheet
// stores it.
TEST_F(FrmRelFonteBeneficiarioTest, EscolhaDefineARelacao)
{
    ASSERT_EQ(relacao(), QStringLiteral("510"));
    const QString oferecida = escolhe([](TfrmRelFonteBeneficiario &lista) {
        EXPECT_EQ(lista.windowTitle(), QStringLiteral("Relação fonte pagadora/beneficiário"));
        EXPECT_TRUE(lista.isModal());
        QTableWidget &relacoes = grade(lista);
        EXPECT_EQ(relacoes.rowCount(), 9);
        EXPECT_EQ(relacoes.horizontalHeaderItem(0)->text(), QStringLiteral("Codigo"));
        EXPECT_EQ(relacoes.horizontalHeaderItem(1)->text(), QStringLiteral("Descricao"));
        for (int linha = 0; linha < relacoes.rowCount(); ++linha)
            EXPECT_EQ(relacoes.item(linha, 0)->text(),
                      QLatin1String(RelacoesFonteBeneficiario().at(static_cast<size_t>(linha)).cd));
        // Row 4 is the fifth relation, 540, while the sheet still holds 510.
        clicaLinha(lista, 4);
        botao(lista, "OKBtn");
    });
    EXPECT_EQ(oferecida, QStringLiteral("510"));
    EXPECT_EQ(relacao(), QStringLiteral("540"));
    EXPECT_EQ(texto(), TextoRelacao(QStringLiteral("540")));
    EXPECT_TRUE(controle<QLabel>("wwdbedit3")->isVisible());

    escolhe([](TfrmRelFonteBeneficiario &lista) { clicaLinha(lista, 8, true); });
    EXPECT_EQ(relacao(), QStringLiteral("900"));
    ASSERT_TRUE(m_folha->ConfirmaEdicao());
    TkroRemessaDAO dao(m_declaracao);
    const auto remessas = dao.ListaRemessas();
    ASSERT_EQ(remessas.size(), 1U);
    EXPECT_EQ(remessas.front()->GetCdRelFonteBeneficiario(), QStringLiteral("900"));
}

// Cancel, Esc or a list closed without a button leave the relation as it
// was; the list, made once, is offered again on the row's relation.
TEST_F(FrmRelFonteBeneficiarioTest, CancelarMantemARelacao)
{
    // Taken before the first click, so the list is already a child of the sheet; finding the same
    // pointer at the end shows that no opening replaced it.
    const auto *feita = m_folha->findChild<TfrmRelFonteBeneficiario *>();
    ASSERT_NE(feita, nullptr);
    escolhe([](TfrmRelFonteBeneficiario &lista) {
        clicaLinha(lista, 0);
        botao(lista, "CancelBtn");
    });
    EXPECT_EQ(relacao(), QStringLiteral("510"));
    EXPECT_EQ(texto(), TextoRelacao(QStringLiteral("510")));
    escolhe([](TfrmRelFonteBeneficiario &lista) {
        clicaLinha(lista, 2);
        // The key goes to the table, as for a user who has just clicked a row, and still has to
        // close the list.
        QTest::keyClick(&grade(lista), Qt::Key_Escape);
    });
    escolhe([](TfrmRelFonteBeneficiario &lista) { clicaLinha(lista, 3); });
    EXPECT_EQ(relacao(), QStringLiteral("510"));
    // This script touches nothing: 510 is offered although rows 0, 2 and 3 were clicked in the
    // openings before.
    EXPECT_EQ(escolhe([](TfrmRelFonteBeneficiario &) {}), QStringLiteral("510"));
    EXPECT_EQ(m_folha->findChild<TfrmRelFonteBeneficiario *>(), feita);
    EXPECT_TRUE(m_folha->ConfirmaEdicao());
    TkroRemessaDAO dao(m_declaracao);
    EXPECT_EQ(dao.ListaRemessas().front()->GetCdRelFonteBeneficiario(), QStringLiteral("510"));
}

// A beneficiary without a relation keeps the list where it was left.
TEST_F(FrmRelFonteBeneficiarioTest, SemRelacaoOfereceAUltimaEscolhida)
{
    escolhe([](TfrmRelFonteBeneficiario &lista) {
        clicaLinha(lista, 6);
        botao(lista, "OKBtn");
    });
    ASSERT_TRUE(m_folha->ConfirmaEdicao());
    // No relation is passed, so this beneficiary's is empty and gives the list no row to open on.
    const int32_t outra = guarda("2", "249", QStringLiteral("NIF2"), QString(), QStringLiteral("OUTRA LTD"));
    m_folha->Recarrega();
    m_folha->Posicionar(QString::number(outra), QString(), QStringLiteral("-1"));
    ASSERT_TRUE(relacao().isEmpty());
    // 560 is row 6, accepted for the first company. Being offered does not choose it, so the field
    // stays empty.
    EXPECT_EQ(escolhe([](TfrmRelFonteBeneficiario &) {}), QStringLiteral("560"));
    EXPECT_TRUE(relacao().isEmpty());
}
