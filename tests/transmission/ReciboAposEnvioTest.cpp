#include "shell/PrincipalTeste.h"
#include "transmission/AssistTransmissao.h"
#include "transmission/FrResultTrans.h"
#include "transmission/TransmissaoTeste.h"

#include "shell/impressao/DespachoImpressao.h"
#include "shell/mensagens/ExibidorMensagensJanela.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/principal/MenusPrincipal.h"
#include "support/RelatoriosAnotados.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

class ReciboAposEnvioTest : public TesteFoPrincipal
{
protected:
    ReciboAposEnvioTest()
    {
        ServicosPrincipal().Relatorios = [this]() -> IRelatoriosImpressao & { return m_relatorios; };
        ServicosPrincipal().ExecutaTransmissao = ExecutaAssistTransmissao;
        TExibidorMensagensJanela::Instala();
    }

    TRelatoriosAnotados m_relatorios;
    TramivoxTeste m_tramivox;
};

// The wizard's sending delivered a file; closing it asks about the receipts,
// and "Sim" opens the report wizard on the delivery receipt whatever the
// print menu chose last.
TEST_F(ReciboAposEnvioTest, SimAbreOAssistenteNoReciboDeEntrega)
{
    principal();
    TMenusPrincipal::TipoImpressao = TMenusPrincipal::ListaBeneficiarios;
    const QString arquivo = m_tramivox.Arquivo(QStringLiteral("entregue.DEC"));

    // The wizard sends one file, then Cancelar closes it; each message window
    // is read and answered with the mouse: Sim where it asks, else OK.
    QStringList mensagens;
    bool enviado = false;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget *janela = QApplication::activeModalWidget();
        if (auto *assistente = qobject_cast<TFoAssistTransmissao *>(janela)) {
            // The sending pumps events: this runs again meanwhile.
            if (enviado)
                return;
            enviado = true;
            assistente->FrResultTrans->SetItens({arquivo});
            assistente->FrResultTrans->Inicia();
            QTest::mouseClick(assistente->findChild<QAbstractButton *>(QStringLiteral("btnCancel")),
                              Qt::LeftButton);
        } else if (janela != nullptr && janela->objectName() == QStringLiteral("FormMessageZelm") &&
                   janela->isVisible()) {
            mensagens << janela->findChild<QLabel *>(QStringLiteral("Label1"))->text();
            auto *sim = janela->findChild<QAbstractButton *>(QStringLiteral("SpeedButton1"));
            auto *ok = janela->findChild<QAbstractButton *>(QStringLiteral("SpeedButton3"));
            QTest::mouseClick(sim->isVisible() ? sim : ok, Qt::LeftButton);
        }
    });
    vigia.start(20);
    principal().Menus().Acao(QStringLiteral("MiTransmitirviaInternet"))->trigger();
    vigia.stop();

    EXPECT_TRUE(enviado);
    EXPECT_TRUE(mensagens.contains(TFoAssistTransmissao::PerguntaImprimir))
        << mensagens.join(u'\n').toStdString();
    EXPECT_EQ(m_relatorios.titulos, QStringList{TDespachoImpressao::Titulo(TMenusPrincipal::ReciboEntrega)});
}

} // namespace
