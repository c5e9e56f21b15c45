/*
 * Saves pictures of the RRA editor for kinds 1 and 2 and of its search window, and checks that
 * each fits 1366 x 768. The fixture's abre does the shared work: it creates a declaration, stores
 * three items of the kind asked for, then opens the editor on them and keeps it in m_janela. The
 * tests pass that window to grava, or set a script for the search and click its button. With no
 * target folder, SetUp skips the test before abre is reached.
 */
#include "annexes/rra/FrmRra.h"
#include "annexes/rra/PesquisarRra.h"
#include "domain/anexos/Rra.h"
#include "editing/DeclaracaoTeste.h"
#include "shell/controles/ZelmButton.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "store/RraDAO.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

// Pictures of the RRA editor of each kind and of its search, for a look by
// eye: only when ZELM_CAPTURAS names the folder to write them to
// (scripts/capturas-anexos runs this under a virtual display).
namespace {

// Completes a base with its check digits, so the bases written in abre stay short: nine digits for
// the beneficiaries, twelve for the lawyer.
QString ni(const QString &base)
{
    return base + TNi::CalculaDigitosNi(base);
}

class CapturasAnexosRra : public TesteDeclaracao
{
protected:
    void SetUp() override
    {
        m_pasta = qEnvironmentVariable("ZELM_CAPTURAS");
        if (m_pasta.isEmpty())
            GTEST_SKIP() << "ZELM_CAPTURAS not set";
        QDir().mkpath(m_pasta);
    }

    // Three items of the kind, with a lawyer and illness income on the
    // last; the window shows the last one ("Beneficiário anterior" from the
    // new entry).
    TfrmRra &abre(uint8_t tipo)
    {
        // The declaration comes first: the DAO, the items and the window all work on it. The items
        // are stored before the window is created, so it has them to read when it opens.
        cria(cnpj());
        TkroRraDAO dao(*m_declaracao);
        const char *bases[] = {"123456789", "234567890", "345678901"};
        const char *nomes[] = {"ANA MARIA DE SOUZA", "BRUNO FERREIRA LIMA", "CARLA DIAS"};
        for (int i = 0; i < 3; ++i) {
            TkroRra rra(m_declaracao.get(), tipo);
            rra.Beneficiario().SetNi(ni(QString::fromLatin1(bases[i])));
            rra.Beneficiario().Nome().SetTexto(QString::fromLatin1(nomes[i]));
            rra.Natureza().SetTexto(QStringLiteral("DIFERENCAS SALARIAIS"));
            rra.Processo().SetNumero(QStringLiteral("0001234%12015").arg(i));
            if (i == 2) {
                rra.Advogado().SetNi(ni(QStringLiteral("112223330001")));
                rra.Advogado().Nome().SetTexto(QStringLiteral("SILVA E SOUZA ADVOGADOS ASSOCIADOS"));
                rra.InMolestia().SetTexto(QStringLiteral("S"));
                rra.DataLaudo().SetTexto(QStringLiteral("10/02/2015"));
            }
            for (int mes = 1; mes <= 6; ++mes) {
                // The amounts grow with the item, so the picture tells the three apart: 12.500,50
                // a month for the first, 25.001,00 for the second and 37.501,50 for the third,
                // over six months.
                rra.Valores().GetRendimento(mes).SetValor(Dinheiro::deCentavos(1250050 * (i + 1)));
                rra.Valores().GetImpostoRetido(mes).SetValor(Dinheiro::deCentavos(93700));
                rra.Valores().GetCustas(mes).SetValor(Dinheiro::deCentavos(15000));
                rra.Valores().GetQtdeMeses(mes).SetTexto(QStringLiteral("2,5"));
                // Illness income starts in the second month of the last item: five months of
                // 1.800,00, or 9.000,00 in all, with the first month left unset.
                if (i == 2 && mes >= 2)
                    rra.Valores().GetMolestia(mes).SetValor(Dinheiro::deCentavos(180000));
            }
            dao.Grava(rra);
        }
        m_janela = std::make_unique<TfrmRra>(nullptr, tipo);
        m_janela->resize(1100, 700);
        m_janela->Inicializa(m_declaracao.get());
        m_janela->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_janela.get()));
        m_janela->Mostra(tipo == 1 ? 150 : 450);
        QTest::mouseClick(m_janela->findChild<TZelmButton *>(QStringLiteral("btnAnteriorBeneficiarioAtivo")),
                          Qt::LeftButton);
        QApplication::processEvents();
        return *m_janela;
    }

    void grava(QWidget &janela, const char *nome)
    {
        // Gives the window 200 ms of event loop to finish drawing; grab would otherwise picture it
        // as it stood right after the last click. The picture is saved before the size checks, and
        // a failed save shows its path.
        QTest::qWait(200);
        const QString caminho = QDir(m_pasta).filePath(QLatin1String(nome));
        EXPECT_TRUE(janela.grab().save(caminho)) << caminho.toStdString();
        EXPECT_LE(janela.frameGeometry().width(), 1366);
        EXPECT_LE(janela.frameGeometry().height(), 768);
    }

    QString m_pasta;
    // A member of this class, so it is destroyed before the inherited m_declaracao, whose raw
    // pointer the window was given in abre.
    std::unique_ptr<TfrmRra> m_janela;
};

TEST_F(CapturasAnexosRra, EditorDoDeclarante)
{
    grava(abre(1), "anexos-rra-declarante.png");
}

TEST_F(CapturasAnexosRra, EditorDaJustica)
{
    grava(abre(2), "anexos-rra-justica.png");
}

TEST_F(CapturasAnexosRra, Pesquisa)
{
    abre(2);
    // Set before the click, as the search is handled while the click is being processed. The
    // script fills in the criteria and runs the search before the picture, so that the result is
    // in it.
    TRoteiroJanela<TfrmPesquisarRra>::DefineProximo([this](TfrmPesquisarRra &pesquisa) {
        pesquisa.findChild<QComboBox *>(QStringLiteral("cbbNome"))->setEditText(QStringLiteral("a"));
        pesquisa.findChild<QComboBox *>(QStringLiteral("cbbCriterioNome"))->setCurrentIndex(2);
        pesquisa.Executar();
        grava(pesquisa, "anexos-rra-pesquisa.png");
    });
    QTest::mouseClick(m_janela->findChild<TZelmButton *>(QStringLiteral("btnPesquisaBeneficiario")),
                      Qt::LeftButton);
}

} // namespace
