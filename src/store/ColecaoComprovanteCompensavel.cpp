/*
 * Reads and writes the compensable amounts of an individual's partial incomes. Loading opens the
 * beneficiary's rows in m_consulta and copies each into the partial income with the same code.
 * Saving reopens those rows, compares them with the changed partial incomes and runs a stored
 * procedure for each difference. Both paths share m_consulta, so LocalizaCompensavel depends on
 * the beneficiary that AbreCompensaveis bound last.
 */
#include "store/ColecaoComprovanteCompensavel.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/comprovantes/ComprovantePF.h"
#include "domain/declaracao/BeneficiarioZelm.h"
#include "domain/declaracao/Zelm.h"
#include "store/ColecaoZelm.h"

TColecaoCompensavel::TColecaoCompensavel(TZelm &declaracao, Transacao &transacao) : m_declaracao(declaracao)
{
    m_transacaoDeclaracao = &transacao;
    AbreBancoDeclaracao(TColecaoZelm::NomeArquivo(declaracao), false);
    if (EstadoProcesso::Abortado)
        return;
    m_consulta.defineTransacao(&transacao);
    m_consulta.defineSql(QStringLiteral("Select * from BUSCA_COMPENSAVEL(?)"));
    m_procedimento.defineTransacao(&transacao);
    m_procedimento.defineNome(QStringLiteral("INCLUI_ATU_COMPENSAVEL"));
}

TColecaoCompensavel::~TColecaoCompensavel()
{
    // Destructors are noexcept by default, so an exception leaving this one would terminate the
    // program.
    try {
        SalvaAlteracoesRetendo();
    } catch (const EstadoProcesso::EncerramentoInterceptado &) {
        // A test saw the process end; nothing more to do here.
    }
}

void TColecaoCompensavel::AbreConsulta(Consulta &consulta)
{
    consulta.fecha();
    AbreDataSet(consulta);
}

bool TColecaoCompensavel::AbreCompensaveis(const TComprovantePF &comprovante)
{
    m_consulta.fecha();
    m_consulta.defineParametro(0, comprovante.Beneficiario().GetBase());
    return AbreDataSet(m_consulta) && !m_consulta.vazia();
}

void TColecaoCompensavel::AplicaCompensavel(TComprovantePF &comprovante, const Consulta &linha)
{
    const int indice = comprovante.IndiceParcial(linha.campo(QStringLiteral("COD_RETENCAO")).texto());
    // A stored code that the statement does not have is skipped.
    if (indice < 0)
        return;
    TRendimentoParcial &parcial = comprovante.Parcial(indice);
    parcial.Valor().SetValor(linha.campo(QStringLiteral("REND_COMPENSAVEL")).dinheiro());
    parcial.Imposto().SetValor(linha.campo(QStringLiteral("IRRF_COMPENSAVEL")).dinheiro());
    // Adjusted once both amounts are in place, so that it works on the new pair and not on one new
    // and one old value.
    comprovante.AjustaParcial(indice);
}

void TColecaoCompensavel::CarregaCompensaveis(TComprovantePF &comprovante, Consulta &linhas)
{
    // CarregaCompensavel ignores the result of AbreCompensaveis, so a query that failed to open
    // arrives here inactive and leaves the statement unchanged.
    if (!linhas.ativa())
        return;
    for (linhas.primeiro(); !linhas.eof(); linhas.proximo())
        AplicaCompensavel(comprovante, linhas);
}

bool TColecaoCompensavel::CarregaCompensavel(TComprovantePF &comprovante)
{
    AbreCompensaveis(comprovante);
    CarregaCompensaveis(comprovante, m_consulta);
    return true;
}

bool TColecaoCompensavel::LocalizaCompensavel(const TComprovantePF &comprovante, int indice)
{
    // A closed query is reopened with the parameter it still holds from AbreCompensaveis.
    if (!m_consulta.ativa() && !AbreDataSet(m_consulta))
        return false;
    return m_consulta.tabela().localiza(
        {QStringLiteral("NR_PF"), QStringLiteral("COD_RETENCAO")},
        {comprovante.Beneficiario().GetBase(), comprovante.Parcial(indice).GetCodigo()});
}

void TColecaoCompensavel::SalvaCompensaveis(TComprovantePF &comprovante)
{
    if (m_declaracao.GetChave().isEmpty() || comprovante.Beneficiario().GetNiFormatado().isEmpty())
        return;
    // What is stored now, not what was read when the statement was loaded.
    AbreCompensaveis(comprovante);
    for (int i = 0; i < comprovante.QuantidadeParciais(); ++i) {
        TRendimentoParcial &parcial = comprovante.Parcial(i);
        if (!parcial.Alterado())
            continue;
        const bool armazenado = LocalizaCompensavel(comprovante, i);
        if (!armazenado && parcial.Zerado())
            continue;
        m_procedimento.limpaParametros();
        // EXCLUIR is 1 for a stored row whose partial income is now zero. A stored row changed to
        // 100.00, or a new one of 100.00, gives 0.
        m_procedimento.defineParametro(QStringLiteral("EXCLUIR"), armazenado && parcial.Zerado() ? 1 : 0);
        m_procedimento.defineParametro(QStringLiteral("NR_PF"), comprovante.Beneficiario().GetBase());
        m_procedimento.defineParametro(QStringLiteral("COD_RETENCAO"), parcial.GetCodigo());
        m_procedimento.defineParametro(QStringLiteral("REND_COMPENSAVEL"), parcial.Valor().GetValor());
        m_procedimento.defineParametro(QStringLiteral("IRRF_COMPENSAVEL"), parcial.Imposto().GetValor());
        if (!ExecutaProcedure(m_procedimento))
            return;
        // Committed one by one: if the second of three fails, the first is kept and the third is
        // not tried.
        SalvaAlteracoesRetendo();
    }
}
