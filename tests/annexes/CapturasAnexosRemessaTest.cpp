#include "annexes/RemessaTeste.h"

#include "annexes/payments_abroad/FrmRelFonteBeneficiario.h"
#include "annexes/payments_abroad/PesquisarRemessa.h"
#include "shell/controles/ZelmButton.h"
#include "shell/mensagens/RoteiroJanela.h"

#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

// Pictures of the payments-abroad pick list and search, to be looked at by
// eye: only when ZELM_CAPTURAS names the folder to write them to.
namespace {

using Roteiro = TRoteiroJanela<TfrmRelFonteBeneficiario>;

class CapturasAnexosRemessa : public TesteRemessa
{
protected:
    void SetUp() override
    {
        m_pasta = qEnvironmentVariable("ZELM_CAPTURAS");
        if (m_pasta.isEmpty())
            GTEST_SKIP() << "ZELM_CAPTURAS not set";
        m_empresa = guarda("2", "249", QStringLiteral("98-7654321"), QStringLiteral("112223330001"),
                           QStringLiteral("ACME INTERNATIONAL HOLDINGS LLC"), "520");
        guarda("1", "249", QStringLiteral("123456789"), QStringLiteral("123456789"),
               QStringLiteral("JOHN O'BRIEN"));
        guarda("2", "63", QStringLiteral("30712345671"), QString(), QStringLiteral("ACME ARGENTINA S.A."),
               "510");
        guarda("1", "245", QStringLiteral("X1234567"), QString(), QStringLiteral("MARÍA JOSÉ FERNÁNDEZ"));
    }
    void TearDown() override { Roteiro::Limpa(); }

    void salva(QWidget &janela, const QString &nome)
    {
        EXPECT_LE(janela.frameGeometry().width(), 1366);
        EXPECT_LE(janela.frameGeometry().height(), 768);
        EXPECT_TRUE(janela.grab().save(QDir(m_pasta).filePath(nome)));
    }

    QString m_pasta;
    int32_t m_empresa = 0;
};

TEST_F(CapturasAnexosRemessa, ListaRelacao)
{
    abre().Posicionar(QString::number(m_empresa), QString(), QStringLiteral("-1"));
    bool mostrada = false;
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
    abre();
    clica("btnPesquisar");
    auto *dialogo = m_folha->findChild<TfrmPesquisarRemessa *>();
    ASSERT_NE(dialogo, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo));
    QTest::keyClicks(controle<QLineEdit>(*dialogo, "edtNome"), QStringLiteral("ACME"));
    QTest::mouseClick(controle<TZelmButton>(*dialogo, "btnTbExecutar"), Qt::LeftButton);
    QApplication::processEvents();
    salva(*dialogo, QStringLiteral("anexos-remessa-pesquisa.png"));
}

} // namespace
