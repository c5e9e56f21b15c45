#include "shell/PrincipalTeste.h"

#include "domain/valores/Ni.h"
#include "shell/calculo/Calculadora.h"
#include "shell/dialogos/FoInicial.h"
#include "shell/dialogos/FoNovaDeclaracao.h"
#include "shell/dialogos/FoNovidade.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "store/ColecaoZelm.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

// Pictures of the windows a user meets first, for a look by eye: only when
// ZELM_CAPTURAS names the folder to write them to (scripts/capturas runs
// this under a virtual display).
namespace {
class CapturasJanelas : public TesteFoPrincipal
{
protected:
    void SetUp() override
    {
        m_pasta = qEnvironmentVariable("ZELM_CAPTURAS");
        if (m_pasta.isEmpty())
            GTEST_SKIP() << "ZELM_CAPTURAS not set";
        QDir().mkpath(m_pasta);
        RestauraServicosPrincipal();
    }

    ~CapturasJanelas() override
    {
        TRoteiroJanela<TFoInicial>::Limpa();
        TRoteiroJanela<TfrmTipoDeclarante>::Limpa();
        TRoteiroJanela<TFoNovaDeclaracao>::Limpa();
        TRoteiroJanela<TFoNovidade>::Limpa();
    }

    // What the screen shows of the window.
    void Grava(QWidget &janela, const char *nome)
    {
        QTest::qWait(300);
        const QRect area = janela.frameGeometry();
        const QPixmap tela = janela.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        const QString caminho = QDir(m_pasta).filePath(QLatin1String(nome));
        EXPECT_TRUE(tela.save(caminho)) << caminho.toStdString();
    }

    QString m_pasta;
};

TEST_F(CapturasJanelas, PrimeirasJanelas)
{
    TZelm2016 &janela = principal();
    janela.show();
    janela.setEnabled(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    Grava(janela, "principal.png");

    TZelm exemplo;
    preencheDeclaracao(
        exemplo, QStringLiteral("112223330001") + TNi::CalculaDigitosCnpj(QStringLiteral("112223330001")),
        QStringLiteral("EMPRESA DE DEMONSTRACAO LTDA"));
    janela.ColecaoCatalogo().IncluiDeclaracao(exemplo);
    janela.ColecaoCatalogo().Atualiza();
    TRoteiroJanela<TFoInicial>::DefineProximo([this](TFoInicial &inicial) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&inicial));
        Grava(inicial, "inicial.png");
        inicial.reject();
    });
    TZelm declaracao;
    ExecutaInicial(&janela, declaracao, janela.ColecaoCatalogo(), {});

    TRoteiroJanela<TfrmTipoDeclarante>::DefineProximo(
        [](TfrmTipoDeclarante &escolha) { QTest::keyClick(&escolha, Qt::Key_Return); });
    TRoteiroJanela<TFoNovaDeclaracao>::DefineProximo([this](TFoNovaDeclaracao &nova) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&nova));
        nova.EdtNI()->setFocus();
        QTest::keyClicks(nova.EdtNI(), QStringLiteral("998877660001") +
                                           TNi::CalculaDigitosCnpj(QStringLiteral("998877660001")));
        nova.DeNome()->setFocus();
        QTest::keyClicks(nova.DeNome(), QStringLiteral("EMPRESA NOVA LTDA"));
        nova.CbbTipoDeclarante()->setFocus();
        QTest::keyClick(nova.CbbTipoDeclarante(), Qt::Key_Down);
        Grava(nova, "nova-declaracao-natureza.png");
        nova.reject();
    });
    ExecutaNovaDeclaracao(&janela, declaracao, janela.ColecaoCatalogo());

    TRoteiroJanela<TFoNovidade>::DefineProximo([this](TFoNovidade &novidade) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&novidade));
        QTest::mouseClick(novidade.Titulos().first(), Qt::LeftButton);
        Grava(novidade, "novidades.png");
        novidade.reject();
    });
    ExecutaNovidade(&janela);

    ExecutaCalcula(&janela);
    TFoCalcula *calculadora = CalculadoraAtual();
    ASSERT_NE(calculadora, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calculadora));
    QTest::keyClicks(calculadora, QStringLiteral("1234,5+"));
    Grava(*calculadora, "calculadora.png");
    calculadora->close();
}
} // namespace
