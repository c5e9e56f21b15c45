#include "import/Importacao.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "import/Analise.h"
#include "import/DataAccess.h"
#include "import/ObjectPersistencia.h"
#include "layouts/ArquivoDados.h"
#include "store/ColecaoZelm.h"
#include "store/ColecoesZelm.h"

using V = TValidadorAnalise;
using T = TTipoRegistro;

TFachadaImportacao::TFachadaImportacao(TFachadaAnalise &analise)
    : m_arquivo(analise.Arquivo().Nome()), m_identidade(analise.Identidade())
{
}

void TFachadaImportacao::Confirma(TDataAccess &dados)
{
    // A cancelled pass does not recalculate the summaries: they are marked
    // out of date in the commit of what it flushed.
    if (TArquivoDados::ObtemInstancia().Cancelado() && !EstadoProcesso::Abortado)
        dados.MarcaResumosDesatualizados();
    dados.SalvaAlteracoes();
    dados.IniciaTransacao();
    if (Confirmado)
        Confirmado();
}

void TFachadaImportacao::VerificaInf(TDataAccess &dados)
{
    TArquivoDados &e = TArquivoDados::ObtemInstancia();
    const QString cpf = m_arquivo.GetLinha().GetCampo(1);
    e.Conclui();
    e.BeneficiarioInfExiste =
        dados.ExisteBeneficiario(QStringLiteral("1"), cpf) || dados.ExisteRraBeneficiario(cpf);
    if (e.BeneficiarioInfExiste)
        return;
    m_arquivo.ValorLog = cpf;
    m_arquivo.RotuloRegistro = QStringLiteral(" Registro: INF");
    m_arquivo.RotuloCampo = QStringLiteral(" Campo: 2    ");
    m_arquivo.ExecutaRegra(V::ER_ExisteBeneficiarioInf);
}

bool TFachadaImportacao::ExecutaPassagemImportacao(TBaseImportacao &base)
{
    TArquivoDados &e = TArquivoDados::ObtemInstancia();
    // What the rule pass passed is only known of the bytes it read.
    if (!m_identidade.Confere(m_arquivo.Nome())) {
        MostraMensagem(
            QStringLiteral("O arquivo ") + m_arquivo.Nome() +
                QStringLiteral(" foi alterado depois da análise. Analise-o novamente antes de importar."),
            TErro::Erro, TErro::BotoesOk, 0);
        return false;
    }
    if (!m_arquivo.Abre() || !m_arquivo.Aberto())
        return false;
    e.PreparaPassagem();

    TDataAccess &dados = base.Abre();
    {
        TobjectPersistencia escritores(dados);
        if (!EstadoProcesso::BancoIndisponivel && !EstadoProcesso::Abortado) {
            bool grava = true;
            bool algum = false;
            uint32_t grupos = 0;
            TLinhaI &linha = m_arquivo.GetLinha();
            bool lida = m_arquivo.LeLinha();
            if (lida)
                escritores.SetTipo(TipoPersistencia(linha.GetTipo()));
            for (; lida; lida = m_arquivo.LeLinha()) {
                m_arquivo.MarcaValido();
                if (!m_arquivo.ExecutaRegra(V::Max_Erros_Avisos))
                    e.Cancela();
                if (e.Cancelado())
                    break;
                if (Linha)
                    Linha(e.GetNumeroLinha());
                if (!e.LinhaAprovada(e.GetNumeroLinha()))
                    continue;
                if (escritores.FechaGrupo(linha)) {
                    if (grava && !escritores.Executa())
                        break;
                    if (grupos < GruposPorTransacao - 1) {
                        ++grupos;
                    } else {
                        Confirma(dados);
                        grupos = 0;
                    }
                    escritores.SetTipo(TipoPersistencia(linha.GetTipo()));
                    escritores.FechaGrupo(linha);
                }
                bool ok = grava;
                if (linha.GetTipo() == T::INF) {
                    VerificaInf(dados);
                    ok = m_arquivo.Valido;
                }
                escritores.PreencheParametros(linha);
                grava = ok;
                algum = true;
            }
            Confirma(dados);
            // A cancelled pass leaves its last group unread: writing it
            // would store a beneficiary without the values that follow.
            if (algum && !e.Cancelado()) {
                if (grava)
                    escritores.Executa();
                Confirma(dados);
            }
            // What was committed stays, now named in the catalogue.
            dados.ConfirmaCatalogo();
        }
    }
    m_arquivo.Fecha();
    // Reloaded on the connection still attached; the import database is
    // closed only then.
    RecarregaDeclaracao(base);
    e.Conclui();
    return true;
}

void TFachadaImportacao::RecarregaDeclaracao(TBaseImportacao &base)
{
    TArquivoDados &e = TArquivoDados::ObtemInstancia();
    if (!EstadoProcesso::Abortado && e.Cancelado()) {
        // What the pass flushed stays, committed with its summaries marked
        // out of date (Confirma): recalculating them over every item would
        // hold the answer to the cancel for seconds, and the declaration's
        // opening recalculates them with its own progress and cancel.
        // Detaching the last attachment closes the database file, which can
        // take the engine a second: the connection is left for that opening
        // to take over, or for the process's end to close.
        base.Libera();
        return;
    }
    if (!EstadoProcesso::Abortado) {
        TZelm declaracao;
        declaracao.GetContribuinte().SetNi(e.NiDeclarante);
        declaracao.SetAnoCalendario(e.AnoCalendario);
        TColecaoZelm catalogo;
        if (catalogo.AbreDeclaracao(declaracao))
            Resumos(declaracao).RecalculaResumos();
        TColecoesZelm::De(declaracao).LiberaColecoes();
    }
    base.Fecha();
}
