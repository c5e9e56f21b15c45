/*
 * Moves the totals of each source between the RESUMOS table and a TResumo. Rows are read once into
 * a list ordered by source key and then searched in memory, so loading several sources costs one
 * query. Whatever changes the table, a single save or the recalculation of all rows, closes that
 * list and discards the count, and the next lookup reads again. The grand total over all sources
 * comes from a second query and is loaded through the same column mapping.
 */
#include "store/ColecaoResumo.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/declaracao/Resumo.h"
#include "domain/declaracao/ZelmAnexo.h"

namespace {
// A summary without a source has an empty key. SalvaResumo refuses to write it, while
// LocalizaResumo turns it into 0 and searches for that.
QString ChaveFonte(const TResumo &resumo)
{
    return resumo.GetFonte() != nullptr ? resumo.GetFonte()->GetChaveFonte() : QString();
}
} // namespace

// Stops early when the file could not be opened or the database is unavailable, which leaves the
// queries without transaction and SQL. The other methods test Abortado for the same reason before
// they touch a query.
TColecaoResumo::TColecaoResumo(Transacao &transacao, const QString &arquivo)
{
    m_transacaoDeclaracao = &transacao;
    AbreBancoDeclaracao(arquivo, false);
    if (EstadoProcesso::Abortado || EstadoProcesso::BancoIndisponivel)
        return;
    m_consulta.defineTransacao(&transacao);
    m_consulta.defineSql(QStringLiteral("Select * from RESUMOS order by E_FONTE_DK"));
    m_consultaContagem.defineTransacao(&transacao);
    m_consultaContagem.defineSql(QStringLiteral("Select * from BUSCA_RESUMO_TOTAL"));
    m_procedimento.defineTransacao(&transacao);
    m_procedimento.defineNome(QStringLiteral("INCLUI_ATU_RESUMO"));
}

// The commit may report an intercepted exit as an exception; it is caught here because a
// destructor must not let one out.
TColecaoResumo::~TColecaoResumo()
{
    try {
        SalvaAlteracoesRetendo();
    } catch (const EstadoProcesso::EncerramentoInterceptado &) {
        // A test saw the process end; nothing more to do here.
    }
}

void TColecaoResumo::AbreConsulta(Consulta &consulta)
{
    consulta.fecha();
    AbreDataSet(consulta);
}

// The test for an empty collection asks the collection itself and not `consulta`, which may be
// either the list or the totals query. Both must therefore offer the same column names. These
// names are also the parameters of SalvaResumo, so a new total has to be added in both methods.
void TColecaoResumo::CarregaObjeto(TResumo &resumo, Consulta &consulta)
{
    if (EstaNoFim() && EstaNoInicio()) {
        resumo.Zera();
        return;
    }
    resumo.QtdBeneficiarios.SetValor(consulta.campo(QStringLiteral("TOT_BENEF")).dinheiro());
    resumo.TotRendimentos.SetValor(consulta.campo(QStringLiteral("TOT_REND")).dinheiro());
    resumo.TotDeducoes.SetValor(consulta.campo(QStringLiteral("TOT_DED")).dinheiro());
    resumo.TotRetido.SetValor(consulta.campo(QStringLiteral("TOT_IRRF")).dinheiro());
    resumo.TotCompensacaoAnoAtual.SetValor(consulta.campo(QStringLiteral("TOT_ANO_ATU")).dinheiro());
    resumo.TotCompensacaoAnosAnteriores.SetValor(consulta.campo(QStringLiteral("TOT_ANO_ANT")).dinheiro());
    resumo.TotRendSubJudice.SetValor(consulta.campo(QStringLiteral("TOT_REND_SUBJUD")).dinheiro());
    resumo.TotDedSubJudice.SetValor(consulta.campo(QStringLiteral("TOT_DED_SUBJUD")).dinheiro());
    resumo.TotRetidoSubJudice.SetValor(consulta.campo(QStringLiteral("TOT_IRRF_SUBJUD")).dinheiro());
    resumo.TotDepositoSubJudice.SetValor(consulta.campo(QStringLiteral("TOT_DEP_SUBJUD")).dinheiro());
    resumo.SetOk(static_cast<uint8_t>(consulta.campo(QStringLiteral("OK")).inteiro()));
}

void TColecaoResumo::CarregaObjetoCompleto(TResumo &resumo, Consulta &consulta)
{
    CarregaObjeto(resumo, consulta);
}

bool TColecaoResumo::LocalizaResumo(const TResumo &resumo)
{
    if (EstadoProcesso::Abortado)
        return false;
    // The list is opened on demand: the first lookup after a save or a recalculation finds it
    // closed and reads the new rows. On success the list stands on the row found, where
    // CarregaResumo reads it.
    if (!m_consulta.ativa() && !AbreDataSet(m_consulta))
        return false;
    return m_consulta.tabela().localiza({QStringLiteral("E_FONTE_DK")}, {ChaveFonte(resumo).toInt()});
}

void TColecaoResumo::CarregaResumo(TResumo &resumo)
{
    if (EstadoProcesso::Abortado)
        return;
    // A source without a row leaves the summary as it was; it is not zeroed here.
    if (LocalizaResumo(resumo))
        CarregaObjeto(resumo, m_consulta);
}

void TColecaoResumo::ReabreTotal(TResumo &resumo)
{
    if (EstadoProcesso::Abortado)
        return;
    // The count is refreshed before the totals are read. If the totals query fails or has no row,
    // the summary keeps its present values.
    RecalculaQuantidade();
    // An administrator's or a depositary's declaration totals every source:
    // its summary shows those stored totals, not zeros until a recalculation.
    if (AbreDataSet(m_consultaContagem) && !m_consultaContagem.vazia())
        CarregaObjeto(resumo, m_consultaContagem);
}

void TColecaoResumo::SalvaResumo(TResumo &resumo)
{
    const QString chave = ChaveFonte(resumo);
    if (chave.isEmpty())
        return;
    m_procedimento.limpaParametros();
    m_procedimento.defineParametro(QStringLiteral("E_FONTE_DK"), chave);
    m_procedimento.defineParametro(QStringLiteral("TOT_BENEF"), resumo.QtdBeneficiarios.GetValor());
    m_procedimento.defineParametro(QStringLiteral("TOT_REND"), resumo.TotRendimentos.GetValor());
    m_procedimento.defineParametro(QStringLiteral("TOT_DED"), resumo.TotDeducoes.GetValor());
    m_procedimento.defineParametro(QStringLiteral("TOT_IRRF"), resumo.TotRetido.GetValor());
    m_procedimento.defineParametro(QStringLiteral("TOT_ANO_ATU"), resumo.TotCompensacaoAnoAtual.GetValor());
    m_procedimento.defineParametro(QStringLiteral("TOT_ANO_ANT"),
                                   resumo.TotCompensacaoAnosAnteriores.GetValor());
    m_procedimento.defineParametro(QStringLiteral("TOT_REND_SUBJUD"), resumo.TotRendSubJudice.GetValor());
    m_procedimento.defineParametro(QStringLiteral("TOT_DED_SUBJUD"), resumo.TotDedSubJudice.GetValor());
    m_procedimento.defineParametro(QStringLiteral("TOT_IRRF_SUBJUD"), resumo.TotRetidoSubJudice.GetValor());
    m_procedimento.defineParametro(QStringLiteral("TOT_DEP_SUBJUD"), resumo.TotDepositoSubJudice.GetValor());
    m_procedimento.defineParametro(QStringLiteral("OK"), static_cast<int>(resumo.GetOk()));
    // Starts or renews the transaction before the write, so the commit below has one to act on. A
    // failed run skips the commit.
    IniciaTransacao();
    if (ExecutaProcedure(m_procedimento))
        SalvaAlteracoesRetendo();
    // The stored rows changed: the next load reads them again.
    m_consulta.fecha();
    // Together with the closed list above, this drops the remembered count. Both happen after a
    // failed write as well, which costs no more than one extra read.
    m_quantidade = -1;
}

// Lets the database rebuild the rows by itself, so TResumo objects in memory keep their old
// numbers until they are loaded again. The list and the count are dropped just as after a single
// save.
void TColecaoResumo::RecalculaResumos()
{
    Procedimento recalcula(QStringLiteral("ATUALIZAR_RESUMO"));
    recalcula.defineTransacao(m_transacaoDeclaracao);
    IniciaTransacao();
    if (ExecutaProcedure(recalcula))
        SalvaAlteracoesRetendo();
    m_consulta.fecha();
    m_quantidade = -1;
}
