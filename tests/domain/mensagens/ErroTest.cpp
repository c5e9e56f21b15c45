/*
 * Checks how a TErro is built, what text and buttons it reports, and what happens when it is
 * shown. Showing goes through an installed IExibidorMensagens, so a recording one is put in place
 * and the text, title and style it received are read back. The display and the error event are
 * registered through free functions and not held by the error, so each test that sets them has to
 * clear them again. The last test runs with no display and pins the answers given then.
 */
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/Erros.h"
#include "domain/mensagens/ExibidorMensagens.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Erro, CriadoComTextoFormatado)
{
    try {
        throw EContribuinteInvalido(35, QStringLiteral("abc"));
    } catch (const EContribuinteInvalido &erro) {
        EXPECT_EQ(erro.Codigo(), 35);
        // Neither type nor buttons were passed, so these two are the defaults.
        EXPECT_EQ(erro.TipoErro(), TErro::Erro);
        EXPECT_EQ(erro.Botoes(), TErro::BotoesOk);
        // what() holds the same message as GetMensagem, in UTF-8, with the argument and the full
        // stop added; GetTexto stays at the bare text of code 35.
        EXPECT_EQ(QString::fromUtf8(erro.what()), QStringLiteral("CPF inválido: abc."));
        EXPECT_EQ(erro.GetMensagem(), QStringLiteral("CPF inválido: abc."));
        EXPECT_EQ(erro.GetTexto(), QStringLiteral("CPF inválido"));
    }
}

TEST(Erro, ContextoDeAjudaAcrescentaBotaoAjuda)
{
    // A help context other than zero brings in the help button by itself: 12 gives Ok | Ajuda, 0
    // leaves Ok alone.
    EXPECT_EQ(TErro(70, QString(), 12).Botoes(), TErro::Ok | TErro::Ajuda);
    EXPECT_EQ(TErro(70, QString(), 0).Botoes(), TErro::Ok);
    const TErro pergunta =
        TErro::CreateTipo(13, QStringLiteral("JOSE;3533"), TErro::Confirmacao, TErro::BotoesSimNao, 40);
    // The caller asked for yes and no only; the context 40 added the third button.
    EXPECT_EQ(pergunta.Botoes(), TErro::Sim | TErro::Nao | TErro::Ajuda);
    EXPECT_EQ(pergunta.ContextoAjuda(), 40);
    EXPECT_EQ(pergunta.TipoErro(), TErro::Confirmacao);
}

TEST(Erro, OrigemGuardaAsChavesDaPendencia)
{
    // Building a list restarts the process-wide warning count. If an earlier test had left it past
    // the limit, CreateOrigem would return a blank warning and the checks below would fail.
    const TErros lista(true);
    const TErro erro = TErro::CreateOrigem(34, QStringLiteral("123"), TErro::Aviso, TErro::BotoesOk, 0,
                                           QStringLiteral("1"), QStringLiteral("cnpj"), 9);
    EXPECT_EQ(erro.Codigo(), 34);
    EXPECT_EQ(erro.Argumentos(), QStringLiteral("123"));
    EXPECT_EQ(erro.TipoErro(), TErro::Aviso);
    EXPECT_EQ(erro.AQuemPertence(), QStringLiteral("1"));
    EXPECT_EQ(erro.QuemEh(), QStringLiteral("cnpj"));
    EXPECT_EQ(erro.Objeto(), 9);
    // Code 34 has a placeholder, which 123 fills here, while Argumentos still returns the argument
    // alone.
    EXPECT_EQ(QString::fromUtf8(erro.what()), QStringLiteral("CPF/CNPJ inválido: 123."));
}

// Records what would have been shown.
class ExibidorGravador : public IExibidorMensagens
{
public:
    struct Chamada
    {
        QString texto;
        QString titulo;
        int32_t estilo;
    };

    // Returns whatever the test stored in resposta, so the user's choice is set before the call
    // and not after it.
    int32_t Mostra(const QString &texto, const QString &titulo, int32_t estilo) override
    {
        chamadas.push_back({texto, titulo, estilo});
        return resposta;
    }
    bool PendenciasAberta() override { return pendenciasAberta; }
    void MinimizaPesquisa() override { ++pesquisaMinimizada; }

    std::vector<Chamada> chamadas;
    int32_t resposta = RespostaMensagem::Ok;
    bool pendenciasAberta = false;
    int pesquisaMinimizada = 0;
};

class ExibeMensagemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstalaExibidorMensagens(&m_exibidor);
        RegistraEventoErro([this] { ++m_eventosErro; });
    }
    // The display is a member of this fixture and the event captures this, so both registrations
    // must go before the fixture is destroyed.
    void TearDown() override
    {
        InstalaExibidorMensagens(nullptr);
        RegistraEventoErro({});
    }

    ExibidorGravador m_exibidor;
    int m_eventosErro = 0;
};

TEST_F(ExibeMensagemTest, TituloEEstiloPeloTipo)
{
    // Aviso and Informacao share style 64, so only the title tells them apart.
    const struct
    {
        TErro::Tipo tipo;
        const char *titulo;
        int32_t estilo;
    } casos[] = {
        {TErro::Aviso, "Aviso", 64},
        {TErro::Erro, "Erro", 16},
        {TErro::Informacao, "Informação", 64},
        {TErro::Confirmacao, "Confirmação", 36},
    };
    for (const auto &caso : casos) {
        // Emptied on each turn so that the size check sees this call alone and index 0 is its
        // record.
        m_exibidor.chamadas.clear();
        // Buttons and help context do not change the window.
        MostraMensagem(QStringLiteral("texto"), caso.tipo, TErro::BotoesSimNao | TErro::Ajuda, 99);
        ASSERT_EQ(m_exibidor.chamadas.size(), 1u);
        EXPECT_EQ(m_exibidor.chamadas[0].texto, QStringLiteral("texto"));
        EXPECT_EQ(m_exibidor.chamadas[0].titulo, QString::fromUtf8(caso.titulo));
        EXPECT_EQ(m_exibidor.chamadas[0].estilo, caso.estilo);
    }
}

TEST_F(ExibeMensagemTest, MinimizaPesquisaMostraEAvisaOErro)
{
    m_exibidor.resposta = RespostaMensagem::Sim;
    EXPECT_EQ(TErro::ExibeMensagem(QStringLiteral("Pergunta?"), TErro::Confirmacao, TErro::BotoesSimNao, 0),
              RespostaMensagem::Sim);
    EXPECT_EQ(m_exibidor.pesquisaMinimizada, 1);
    EXPECT_EQ(m_eventosErro, 0);

    m_exibidor.resposta = RespostaMensagem::Ok;
    // An error built from a code alone has type Erro, so the event fires; the confirmation above
    // left the counter at 0.
    EXPECT_EQ(TErro(36).Exibe(), RespostaMensagem::Ok);
    ASSERT_EQ(m_exibidor.chamadas.size(), 2u);
    EXPECT_EQ(m_exibidor.chamadas[1].texto, QStringLiteral("CNPJ inválido."));
    EXPECT_EQ(m_exibidor.chamadas[1].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(m_eventosErro, 1);
}

TEST_F(ExibeMensagemTest, ComPendenciasAbertasNadaAparece)
{
    m_exibidor.pendenciasAberta = true;
    m_exibidor.resposta = RespostaMensagem::Sim;
    const TErro pergunta = TErro::CreateTipo(15, QString(), TErro::Confirmacao, TErro::BotoesSimNao, 0);
    // The display would have answered Sim, yet the result is Nenhuma, because it is never asked
    // while PendenciasAberta returns true.
    EXPECT_EQ(pergunta.Exibe(), RespostaMensagem::Nenhuma);
    EXPECT_EQ(TErro(36).Exibe(), RespostaMensagem::Nenhuma);
    EXPECT_TRUE(m_exibidor.chamadas.empty());
    EXPECT_EQ(m_eventosErro, 0);
    // MinimizaPesquisa still runs, once for each of the two calls, whether or not a message
    // appears.
    EXPECT_EQ(m_exibidor.pesquisaMinimizada, 2);
}

// Uses TEST and not the fixture, so no display is installed: a yes/no question answers Nao and a
// message with only OK answers Ok.
TEST(ExibeMensagemSemJanela, RespondeComoJanelaFechada)
{
    int eventosErro = 0;
    RegistraEventoErro([&eventosErro] { ++eventosErro; });
    EXPECT_EQ(TErro::ExibeMensagem(QStringLiteral("Sair?"), TErro::Confirmacao, TErro::BotoesSimNao, 0),
              RespostaMensagem::Nao);
    EXPECT_EQ(TErro::ExibeMensagem(QStringLiteral("x"), TErro::Erro, TErro::BotoesOk, 0),
              RespostaMensagem::Ok);
    EXPECT_EQ(TErro::ExibeMensagem(QStringLiteral("x"), TErro::Aviso, TErro::BotoesOk, 0),
              RespostaMensagem::Ok);
    // Out of three calls only the one of type Erro raises the event, and it does so without a
    // display.
    EXPECT_EQ(eventosErro, 1);
    EXPECT_FALSE(PendenciasAberta());
    // The handler holds a reference to a local counter, so it must be removed before this function
    // returns.
    RegistraEventoErro({});
}

} // namespace
