/*
 * Checks that a domain message, once the window display is installed, reaches the message window
 * with its text, title and style, unless the pendencies window is open. Queued replies stand in
 * for the user, so no window waits for a click. The display and the replies outlive a single test,
 * so the fixture sets them up before it and clears them after it.
 */
#include "shell/mensagens/ExibidorMensagensJanela.h"
#include "domain/mensagens/Erro.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/principal/Porteiro.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

class ExibidorMensagensJanelaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TFormMessageZelm::LimpaRespostas();
        TExibidorMensagensJanela::Instala();
    }
    void TearDown() override
    {
        InstalaExibidorMensagens(nullptr);
        TFormMessageZelm::LimpaRespostas();
    }

    static int32_t confirma()
    {
        return TErro::CreateTipo(15, QString(), TErro::Confirmacao, TErro::BotoesSimNao, 0).Exibe();
    }
};

TEST_F(ExibidorMensagensJanelaTest, MostraNaJanelaDeMensagem)
{
    TFormMessageZelm::RespondeProximas({6});
    EXPECT_EQ(confirma(), 6);
    const auto &respondidas = TFormMessageZelm::MensagensRespondidas();
    ASSERT_EQ(respondidas.size(), 1);
    EXPECT_EQ(respondidas[0].texto, QStringLiteral("Deseja sair do programa?"));
    EXPECT_EQ(respondidas[0].titulo, QStringLiteral("Confirmação"));
    // 32, the question icon, plus 4, the Yes and No buttons.
    EXPECT_EQ(respondidas[0].estilo, 36);
}

TEST_F(ExibidorMensagensJanelaTest, PendenciasAbertasCalamAsMensagens)
{
    QWidget principal;
    auto pendencias = std::make_unique<QWidget>(&principal, Qt::Window);
    pendencias->setObjectName(NomesJanelas::FoPendencias);
    // Put away by a jump to an item, it silences nothing.
    EXPECT_FALSE(PendenciasAberta());
    pendencias->show();
    EXPECT_TRUE(PendenciasAberta());

    TFormMessageZelm::RespondeProximas({6});
    // Silenced, the question returns 0, neither Yes (6) nor No (7), and uses up no reply: the
    // queued 6 is still there for the last call.
    EXPECT_EQ(confirma(), 0);
    EXPECT_EQ(TFormMessageZelm::RespostasPendentes(), 1);

    pendencias.reset();
    EXPECT_FALSE(PendenciasAberta());
    EXPECT_EQ(confirma(), 6);
}

// The message opens over the search window, which stays where it is.
TEST_F(ExibidorMensagensJanelaTest, MensagemNaoMinimizaAPesquisa)
{
    QWidget pesquisa;
    pesquisa.setObjectName(NomesJanelas::FoPesquisar);
    pesquisa.show();
    TFormMessageZelm::RespondeProximas({1});
    EXPECT_EQ(TErro(36).Exibe(), 1);
    EXPECT_FALSE(pesquisa.isMinimized());
}

} // namespace
