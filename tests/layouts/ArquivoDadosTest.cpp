/*
 * Checks the state that one analysis run shares: interruption reason, log file, counters, progress
 * reports and the marks kept for each line. The tests reach that single state through estado(),
 * change it step by step and read the result back. LiberaArquivoDados drops it and the next
 * estado() begins a new run, so one test can play several runs in a row.
 */
#include "AnaliseTeste.h"
#include "layouts/RegrasAnalisador.h"
#include "layouts/Validadores.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
class EstadoAnalise : public TesteAnalise
{
};
} // namespace

TEST_F(EstadoAnalise, PrimeiroMotivoValeEPlanoDeSaudeSoma)
{
    // The health plan flag adds 3 to the reason: a cancel goes from 1 to 4, the error limit from 2
    // to 5, and no reason from 0 to 3.
    estado().PlanoSaudeNaBase = true;
    estado().Cancela();
    EXPECT_TRUE(estado().Cancelado());
    EXPECT_EQ(estado().GetMotivoInterrupcao(), 4);
    // Had the later reason replaced the cancel, the result would be 5, which is 2 + 3.
    estado().SetMotivoInterrupcao(2);
    EXPECT_EQ(estado().GetMotivoInterrupcao(), 4);
    estado().LimpaMotivoInterrupcao();
    EXPECT_EQ(estado().GetMotivoInterrupcao(), 1);

    TArquivoDados::LiberaArquivoDados();
    estado().SetMotivoInterrupcao(2);
    estado().Cancela();
    EXPECT_EQ(estado().GetMotivoInterrupcao(), 2); // a cancel after the error limit stays 2
    estado().PlanoSaudeNaBase = true;
    EXPECT_EQ(estado().GetMotivoInterrupcao(), 5);

    TArquivoDados::LiberaArquivoDados();
    estado().Interrompe();
    estado().Cancela();
    EXPECT_EQ(estado().GetMotivoInterrupcao(), 0); // an interrupted run is not a cancel
    estado().PlanoSaudeNaBase = true;
    EXPECT_EQ(estado().GetMotivoInterrupcao(), 3);
}

TEST_F(EstadoAnalise, LogVazioApagadoSoNumaCorridaLimpa)
{
    const QString caminho = estado().CaminhoLog();
    EXPECT_TRUE(caminho.endsWith(QStringLiteral("DADOS/TEMP/dec.log")));
    EXPECT_TRUE(QFileInfo::exists(caminho));
    // Closing removes a log with nothing in it. The runs below keep theirs because of a cancel, an
    // RRA read while the base holds some, or a written line.
    estado().FechaLog();
    EXPECT_FALSE(QFileInfo::exists(caminho));

    TArquivoDados::LiberaArquivoDados();
    estado().Cancela();
    estado().FechaLog();
    EXPECT_TRUE(QFileInfo::exists(caminho));

    TArquivoDados::LiberaArquivoDados();
    estado().RraNaBase = true;
    estado().RraLido = true;
    estado().FechaLog();
    EXPECT_TRUE(QFileInfo::exists(caminho));

    TArquivoDados::LiberaArquivoDados();
    estado().EscreveLog(QStringLiteral("Linha: 01"));
    estado().FechaLog();
    EXPECT_TRUE(QFileInfo::exists(caminho));
    // Nine characters and the CRLF make 11 bytes.
    EXPECT_EQ(QFileInfo(caminho).size(), 11);
}

TEST_F(EstadoAnalise, ReiniciaContadoresEsvaziaOLog)
{
    estado().IncErros();
    estado().Incrementa(TContador::ProcessosFederal);
    estado().Incrementa(TContador::BeneficiariosRejeitados);
    estado().DeclaranteLido = true;
    estado().EscreveLog(QStringLiteral("x"));
    estado().ReiniciaContadores();
    EXPECT_EQ(estado().Erros(), 0u);
    EXPECT_EQ(estado().Contador(TContador::BeneficiariosRejeitados), 0u);
    EXPECT_EQ(estado().Contador(TContador::ProcessosFederal), 1u); // not among those restarted
    EXPECT_FALSE(estado().DeclaranteLido);
    EXPECT_TRUE(log().isEmpty());
    estado().EscreveLog(QStringLiteral("y"));
    EXPECT_EQ(log(), QStringList{QStringLiteral("y")});
}

TEST_F(EstadoAnalise, ContadoresDeImportacaoZeradosSoNoLimiteDeErros)
{
    // Each counter starts at 1, so one that is zeroed stands out from one left alone.
    for (int i = 0; i < QuantidadeContadores; ++i)
        estado().Incrementa(static_cast<TContador>(i));
    estado().ZeraContadoresImportacao();
    EXPECT_EQ(estado().Contador(TContador::Fundos), 1u);
    // Reason 2, the error limit, is what lets the call act; before it Fundos kept its 1.
    estado().SetMotivoInterrupcao(2);
    estado().ZeraContadoresImportacao();
    for (TContador c :
         {TContador::Fundos, TContador::ProcessosEstadual, TContador::RraProcesso,
          TContador::BeneficiariosConsolidados, TContador::Remessas, TContador::DependentesAdicionados})
        EXPECT_EQ(estado().Contador(c), 0u);
    for (TContador c : {TContador::Erros, TContador::Avisos, TContador::RegistrosRejeitados,
                        TContador::TitularesRejeitados, TContador::DependentesRejeitados})
        EXPECT_EQ(estado().Contador(c), 1u);
}

TEST_F(EstadoAnalise, ProgressoPassoEMarcas)
{
    QList<int64_t> posicoes;
    estado().Progresso = [&posicoes](int64_t posicao, int64_t) { posicoes << posicao; };
    estado().DefineTamanhoArquivo(1000);
    EXPECT_EQ(estado().Passo(), 11);
    estado().PreparaMarcas();
    EXPECT_EQ(estado().GetFlags().Capacidade(), 48);
    // The gauge moves once the bytes gathered pass the step.
    for (int i = 0; i < 3; ++i)
        estado().ContaLinhaLida(5);
    EXPECT_TRUE(posicoes.isEmpty());
    // Three lines gathered 15 bytes, past the step of 11, without a report. Four more bring
    // reports at 15 and 30, while the 35 bytes read by then are not reported.
    for (int i = 0; i < 4; ++i)
        estado().ContaLinhaLida(5);
    EXPECT_EQ(posicoes, (QList<int64_t>{15, 30}));
    EXPECT_EQ(estado().GetNumeroLinha(), 7u);
    estado().Conclui();
    EXPECT_EQ(posicoes.last(), 1000);

    estado().MarcaLinha(200, true);
    EXPECT_GT(estado().GetFlags().Capacidade(), 200);
    EXPECT_TRUE(estado().LinhaAprovada(200));
    EXPECT_FALSE(estado().LinhaAprovada(199));
    EXPECT_FALSE(estado().LinhaAprovada(100000));
}

TEST_F(EstadoAnalise, EventosNoMaximoACada50ms)
{
    int eventos = 0;
    estado().Eventos = [&eventos] { ++eventos; };
    estado().DefineTamanhoArquivo(1000000);
    for (int i = 0; i < 10000; ++i)
        estado().ContaLinhaLida(10);
    EXPECT_LT(eventos, 10);
}

TEST_F(EstadoAnalise, CamposInvalidosPorLinhaSemCorte)
{
    TTFlagCampo &spool = estado().GetFlagCampo();
    spool.AdicionaCampoInvalido(1);
    estado().MarcaLinha(3, true);
    spool.LimpaCamposInvalidos();
    estado().MarcaLinha(4, true);
    for (int campo = 2; campo <= 28; campo += 2)
        spool.AdicionaCampoInvalido(campo);
    estado().MarcaLinha(5, true);
    EXPECT_EQ(spool.Quantidade(), 2u);

    estado().PreparaPassagem();
    for (int i = 0; i < 5; ++i)
        estado().ContaLinhaLida(1);
    // Fourteen failing fields: the list is kept whole, its last fields too.
    EXPECT_EQ(estado().GetCamposInvalidos(), QStringLiteral("2|4|6|8|10|12|14|16|18|20|22|24|26|28|"));
    estado().ContaLinhaLida(1);
    EXPECT_TRUE(estado().GetCamposInvalidos().isEmpty());
}

TEST_F(EstadoAnalise, CadaCorridaComecaDoZero)
{
    // The message and the rule state are reached outside TArquivoDados, yet releasing it must
    // reset them too, or one run would leak into the next.
    TListaValidadores::SetMensagem(TValidadorAnalise::ER_OrdemBenefDec, QStringLiteral("trocada"));
    TRegrasAnalisador::ObtemInstancia().SetVisto(TTipoRegistro::RESPO, true);
    TRegrasAnalisador::ObtemInstancia().LinhaUnico[1] = 3;
    estado().IncErros();
    estado().GetFlagCampo().AdicionaCampoInvalido(2);
    estado().MarcaLinha(1, true);
    TArquivoDados::LiberaArquivoDados();

    EXPECT_EQ(estado().Erros(), 0u);
    EXPECT_EQ(estado().GetFlagCampo().Quantidade(), 0u);
    EXPECT_FALSE(estado().LinhaAprovada(1));
    EXPECT_FALSE(TRegrasAnalisador::ObtemInstancia().Visto(TTipoRegistro::RESPO));
    EXPECT_EQ(TRegrasAnalisador::ObtemInstancia().LinhaUnico[1], 0u);
    EXPECT_NE(TListaValidadores::GetRegra(TValidadorAnalise::ER_OrdemBenefDec).Mensagem,
              QStringLiteral("trocada"));
}
