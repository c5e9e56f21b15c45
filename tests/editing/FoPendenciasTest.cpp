/*
 * Drives the pending-items window with real mouse and key events over an open declaration and
 * checks how it goes to an item, closes, prints and reports messages. The fixture fixes the clock,
 * sends PDF output to a temporary folder, shows the main window and opens the declaration before a
 * test body runs. ExecutaPendencias then starts the check, and the tests spin the event loop until
 * Ocupada turns false or the window is gone. The go-to callback appends to m_chamadas, so that
 * list tells whether a click reached the item.
 */
#include "editing/FoPendencias.h"

#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/ambiente/Relogio.h"
#include "editing/FrZelmVerifica.h"
#include "editing/VerificacaoTeste.h"
#include "shell/JanelaLegivel.h"
#include "shell/PrincipalTeste.h"
#include "shell/impressao/Impressora.h"
#include "shell/impressao/LeituraPdf.h"
#include "shell/mensagens/ExibidorMensagensJanela.h"
#include "shell/mensagens/FormMessageZelm.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

namespace {
using TChamada = std::tuple<QString, QString, int>;
// The twelve base digits 112223330001 followed by their check digits 81.
const QString Cnpj = QStringLiteral("11222333000181");

class FoPendenciasTest : public TesteFoPrincipal
{
protected:
    FoPendenciasTest()
    {
        // The clock setting is static and outlives the fixture, which is why the destructor passes
        // a null QDateTime to Relogio::fixa again.
        Relogio::fixa(QDateTime(QDate(2016, 3, 1), QTime(14, 5, 9)));
        // Has to be in the configuration before a test prints: the printing test counts the files
        // in this folder.
        TArquivoIni(PastaPrograma::arquivoConfiguracao())
            .GravaString(QStringLiteral("Impressao"), QStringLiteral("PastaPdf"), m_pdfs.path());
        principal().show();
        abreDeclaracao(Cnpj, QStringLiteral("EMPRESA TESTE LTDA"));
    }
    ~FoPendenciasTest() override
    {
        // The go-to callback captures this fixture, so the window must go while m_chamadas still
        // exists and before the base class is torn down. A window that already closed leaves a
        // null Instancia, and deleting null does nothing.
        delete TFoPendencias::Instancia();
        TFrZelmVerifica::DefineImpressoras({});
        TFormMessageZelm::LimpaRespostas();
        Relogio::fixa(QDateTime());
    }

    // Items enough for the check to let events through while it runs.
    void muitosItens()
    {
        // The numbers run from 300000000 to 300000119, so the items do not repeat a number.
        for (int i = 0; i < 120; ++i)
            SalvaItemTeste(principal().DeclaracaoAtual(), QString::number(300'000'000 + i),
                           QStringLiteral("BENEFICIARIO TESTE"));
    }

    // Returns with the check finished. The reference is good until the window closes, because
    // closing deletes the window.
    TFoPendencias &abre()
    {
        ExecutaPendencias(principal().DeclaracaoAtual(),
                          [this](const QString &id, const QString &valor, uint8_t codigo) {
                              m_chamadas.emplace_back(id, valor, codigo);
                          });
        TFoPendencias *janela = TFoPendencias::Instancia();
        EXPECT_NE(janela, nullptr);
        // qWaitFor processes events while it waits, which lets the check go on; it gives up after
        // 60 seconds.
        EXPECT_TRUE(QTest::qWaitFor([janela] { return !janela->Ocupada(); }, 60000));
        return *janela;
    }

    // Gives the first row whose description begins with the code, or -1. Callers test for -1
    // before they use the result as a row.
    static int linhaComCodigo(const TFrZelmVerifica &quadro, const QString &codigo)
    {
        for (int i = 0; i < quadro.Lista().quantidadeLinhas(); ++i)
            if (quadro.Lista().valor(i, ColunasVerificacao::Descricao).toString().startsWith(codigo))
                return i;
        return -1;
    }

    // The events go to the viewport, because a table view takes its mouse input there and
    // visualRect answers in viewport coordinates.
    static void clicaDuasVezes(TFoPendencias &janela, int linha)
    {
        auto *grade = janela.findChild<QTableView *>(QStringLiteral("DbgErrosEncontrados"));
        janela.FrZelmVerifica().SelecionaLinha(linha);
        // Read after the selection, so that any scrolling the selection caused is already in the
        // rectangle.
        const QRect area = grade->visualRect(grade->model()->index(linha, 0));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, area.center());
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, area.center());
    }

    // Removed from disk with its files when the fixture is destroyed.
    QTemporaryDir m_pdfs;
    std::vector<TChamada> m_chamadas;
};
} // namespace

// A double click on an error row minimises the window and goes to the item;
// on a heading nothing happens.
TEST_F(FoPendenciasTest, ClicarDuasVezesNumErroVaiAoItem)
{
    TFoPendencias &janela = abre();
    EXPECT_EQ(janela.objectName(), QStringLiteral("FoPendencias"));
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Verificação de pendências"));
    EXPECT_TRUE(janela.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(janela.parentWidget(), &principal());
    // The main window is disabled during the check, so this shows it was given back at the end.
    EXPECT_TRUE(principal().isEnabled());
    JanelaLegivel::esperaLegivel(janela);
    const TFrZelmVerifica &quadro = janela.FrZelmVerifica();

    // Row 0 is a heading, so neither the callback nor the minimising may happen.
    clicaDuasVezes(janela, 0);
    EXPECT_TRUE(m_chamadas.empty());
    EXPECT_FALSE(janela.isMinimized());

    const int erro = linhaComCodigo(quadro, QStringLiteral("01"));
    ASSERT_GE(erro, 0);
    clicaDuasVezes(janela, erro);
    EXPECT_TRUE(janela.isMinimized());
    const TabelaMemoria &lista = quadro.Lista();
    ASSERT_EQ(m_chamadas.size(), 1U);
    // The callback receives three columns of the clicked row: AQuemPertence as the id, QuemEh as
    // the value and Objeto as the code.
    EXPECT_EQ(m_chamadas[0], TChamada(lista.valor(erro, ColunasVerificacao::AQuemPertence).toString(),
                                      lista.valor(erro, ColunasVerificacao::QuemEh).toString(),
                                      lista.valor(erro, ColunasVerificacao::Objeto).toInt()));

    // The same with the Posicionar button: the window no longer shows over
    // the sheet, whether or not a window manager iconifies it.
    ExecutaPendencias(principal().DeclaracaoAtual(), nullptr);
    // The declaration did not change since the first check, so the row number in erro is used
    // again on the new list.
    ASSERT_TRUE(QTest::qWaitFor([&janela] { return !janela.Ocupada(); }, 60000));
    ASSERT_TRUE(janela.isVisible());
    janela.FrZelmVerifica().SelecionaLinha(erro);
    auto *posicionar = janela.findChild<QAbstractButton *>(QStringLiteral("BbPosicionar"));
    ASSERT_NE(nullptr, posicionar);
    QTest::mouseClick(posicionar, Qt::LeftButton);
    EXPECT_FALSE(janela.isVisible());

    // The command again: the same window, restored, checks once more.
    janela.FrZelmVerifica().SelecionaLinha(0);
    ExecutaPendencias(principal().DeclaracaoAtual(), nullptr);
    EXPECT_EQ(TFoPendencias::Instancia(), &janela);
    EXPECT_FALSE(janela.isMinimized());
    EXPECT_TRUE(janela.isVisible());
    // The command returns while the check is still running, hence the wait that follows.
    EXPECT_TRUE(janela.Ocupada());
    EXPECT_TRUE(QTest::qWaitFor([&janela] { return !janela.Ocupada(); }, 60000));
    // The selection was put on row 0 before the command, so finding it on the last row shows that
    // the new check moved it.
    EXPECT_EQ(quadro.LinhaAtual(), quadro.Lista().quantidadeLinhas() - 1);
}

// While the check runs the main window is disabled, the go-to does nothing
// and the window refuses to close; it closes by itself once the check has
// stopped.
TEST_F(FoPendenciasTest, DuranteAVerificacao)
{
    muitosItens();
    // This flag and fechou start with the opposite of what the test expects, so they cannot pass
    // unless the timer's code really ran.
    bool principalHabilitada = true;
    bool fechou = true;
    bool agiu = false;
    QTimer vigia;
    // Polls until the window exists, is busy and has listed an error row; until then it returns
    // and tries again at the next timeout.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        TFoPendencias *janela = TFoPendencias::Instancia();
        if (janela == nullptr || !janela->Ocupada())
            return;
        TFrZelmVerifica &quadro = janela->FrZelmVerifica();
        const int erro = linhaComCodigo(quadro, QStringLiteral("01"));
        if (erro < 0)
            return;
        // Stopped before acting, so that the steps below happen once.
        vigia.stop();
        agiu = true;
        principalHabilitada = principal().isEnabled();
        quadro.SelecionaLinha(erro);
        quadro.DbgErrosEncontradosDblClick();
        fechou = janela->close();
    });
    // Started before the command, so that the timer is already live when the check lets events
    // through. An interval of 0 fires on each pass of the event loop.
    vigia.start(0);
    ExecutaPendencias(principal().DeclaracaoAtual(),
                      [this](const QString &id, const QString &valor, uint8_t codigo) {
                          m_chamadas.emplace_back(id, valor, codigo);
                      });
    // A QPointer becomes null when its object is deleted, so waiting for null proves that the
    // refused close was carried out later.
    const QPointer<TFoPendencias> janela = TFoPendencias::Instancia();
    EXPECT_TRUE(QTest::qWaitFor([&janela] { return janela.isNull(); }, 60000));

    EXPECT_TRUE(agiu);
    EXPECT_FALSE(principalHabilitada);
    EXPECT_FALSE(fechou);
    EXPECT_TRUE(m_chamadas.empty());
    EXPECT_TRUE(principal().isEnabled());
}

// Alt with any key but F4 and the letter D are swallowed; Alt+F4 and
// Escape close the window.
TEST_F(FoPendenciasTest, TeclasEngolidasAltF4EEscFecham)
{
    const std::pair<Qt::Key, Qt::KeyboardModifier> fecham[] = {{Qt::Key_F4, Qt::AltModifier},
                                                               {Qt::Key_Escape, Qt::NoModifier}};
    // The window is opened anew for each closing key, since the key before it deleted the last
    // one.
    for (const auto &[tecla, modificador] : fecham) {
        SCOPED_TRACE(tecla);
        TFoPendencias &janela = abre();
        // After the closing key the janela reference may dangle; from then on this pointer alone
        // is consulted.
        const QPointer<TFoPendencias> vigia(&janela);
        auto *avisos = janela.findChild<QCheckBox *>(QStringLiteral("CkbAvisos"));
        auto *grade = janela.findChild<QTableView *>(QStringLiteral("DbgErrosEncontrados"));
        const bool marcado = avisos->isChecked();
        const int linha = janela.FrZelmVerifica().LinhaAtual();

        QTest::keyClick(grade, Qt::Key_M, Qt::AltModifier);
        QTest::keyClick(grade, Qt::Key_Home, Qt::AltModifier);
        QTest::keyClick(grade, Qt::Key_D);
        EXPECT_EQ(avisos->isChecked(), marcado);
        EXPECT_EQ(janela.FrZelmVerifica().LinhaAtual(), linha);
        EXPECT_TRUE(janela.isVisible());

        QTest::keyClick(grade, tecla, modificador);
        EXPECT_TRUE(QTest::qWaitFor([&vigia] { return vigia.isNull(); }, 5000));
    }
}

// While the window is open the error display shows nothing; the printing
// messages 104 and 304 still reach the user, and after 304 the list prints.
TEST_F(FoPendenciasTest, MensagensComAJanelaAberta)
{
    // The messages and the file count below hold when the PDF printer is the default one, so a
    // system with another default skips the test.
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    TFoPendencias &janela = abre();
    TExibidorMensagensJanela::Instala();
    TFormMessageZelm::RespondeProximas({1, 1, 1, 1});

    EXPECT_EQ(TErro::ExibeMensagem(QStringLiteral("Qualquer erro."), TErro::Erro, TErro::BotoesOk, 0),
              RespostaMensagem::Nenhuma);
    EXPECT_TRUE(TFormMessageZelm::MensagensRespondidas().isEmpty());

    TFrZelmVerifica::DefineImpressoras({[] { return QString(); }, nullptr});
    ImprimePendenciasAbertas(false);
    TFrZelmVerifica::DefineImpressoras({[] { return NomeImpressoraPdf; }, [] { return true; }});
    ImprimePendenciasAbertas(false);

    const auto &mensagens = TFormMessageZelm::MensagensRespondidas();
    // One message comes from the first print call and two from the second: the communication
    // warning and the notice of the saved file. The fourth queued answer is left over and the
    // destructor clears it.
    ASSERT_EQ(mensagens.size(), 3);
    EXPECT_EQ(mensagens[0].texto,
              QStringLiteral("Para imprimir ou visualizar relatórios é necessário que exista "
                             "pelo menos uma impressora instalada."));
    EXPECT_EQ(mensagens[0].estilo, EstiloMensagem::Informacao);
    EXPECT_TRUE(mensagens[1].texto.startsWith(
        QStringLiteral("Erro ao checar comunicação com a impressora. Pode ocorrer erro na impressão.")));
    EXPECT_EQ(mensagens[1].titulo, QStringLiteral("Aviso"));
    EXPECT_TRUE(mensagens[2].texto.startsWith(QStringLiteral("O relatório foi gravado no arquivo")));
    // One file for two print calls: the call that ended in the missing-printer message wrote
    // nothing.
    EXPECT_EQ(QDir(m_pdfs.path()).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(janela.isVisible());
    // Puts the fixture's own message collector back in place of the window display installed
    // above.
    InstalaExibidorMensagens(&m_mensagens);
}
