/*
 * Keeps the user's changes to a company's income statement: a nature of income for each month and
 * code, and two complementary texts. Each kind of data has its own query and its own stored
 * procedure, all on the transaction handed to the constructor. A load opens both queries and
 * spreads their rows over a statement whose month lines must already exist. A save reads the
 * stored rows again, compares them with the changed lines, writes or deletes line by line with a
 * commit after each, and ends with the texts.
 */
#include "store/ColecaoComprovantePJ.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/ambiente/UtilTexto.h"
#include "domain/comprovantes/ComprovantePJ.h"
#include "domain/declaracao/BeneficiarioZelm.h"
#include "domain/declaracao/Zelm.h"
#include "store/ColecaoZelm.h"

namespace {
constexpr int LarguraNatureza = 100;

// Both the lookup in LocalizaLinha and the MES parameter of the save take the month from here, so
// the key searched for and the key written have the same form.
QString TextoMes(int mes)
{
    return CompletaZerosNumero(mes, 2);
}

QVariant TextoOuNulo(const QString &texto)
{
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}
} // namespace

TColecaoComprovantePJ::TColecaoComprovantePJ(TZelm &declaracao, Transacao &transacao)
    : m_declaracao(declaracao)
{
    m_transacaoDeclaracao = &transacao;
    // ArquivoDe gives the file name as the declaration records it when that differs from the
    // computed one in letter case alone. If the opening sets Abortado, the queries and procedures
    // below stay without a transaction.
    AbreBancoDeclaracao(TColecaoZelm::ArquivoDe(declaracao), false);
    if (EstadoProcesso::Abortado)
        return;
    m_consulta.defineTransacao(&transacao);
    m_consulta.defineSql(QStringLiteral("Select * from BUSCA_COMPROV_PJ(?)"));
    m_textos.defineTransacao(&transacao);
    m_textos.defineSql(QStringLiteral("Select * from BUSCA_COMPROV_PJ_COMPL(?)"));
    m_procedimento.defineTransacao(&transacao);
    m_procedimento.defineNome(QStringLiteral("INCLUI_ATU_COMPROV_PJ"));
    m_procedimentoTextos.defineTransacao(&transacao);
    m_procedimentoTextos.defineNome(QStringLiteral("INCLUI_ATU_COMPROV_PJ_COMPL"));
}

// Commits what is pending and stops the intercepted exit here, because an exception that leaves a
// destructor ends the program.
TColecaoComprovantePJ::~TColecaoComprovantePJ()
{
    try {
        SalvaAlteracoesRetendo();
    } catch (const EstadoProcesso::EncerramentoInterceptado &) {
        // A test saw the process end; nothing more to do here.
    }
}

void TColecaoComprovantePJ::AbreConsulta(Consulta &consulta)
{
    consulta.fecha();
    AbreDataSet(consulta);
}

// Both queries take the number alone. False can mean that a query failed or that both came back
// empty. When the texts fail to open, the month rows stay open, so CarregaObjeto checks each query
// separately.
bool TColecaoComprovantePJ::AbreComprovantePJ(const TComprovantePJ &comprovante)
{
    const QString numero = comprovante.Beneficiario().GetBase();
    m_consulta.fecha();
    m_consulta.defineParametro(0, numero);
    if (!AbreDataSet(m_consulta))
        return false;
    m_textos.fecha();
    m_textos.defineParametro(0, numero);
    if (!AbreDataSet(m_textos))
        return false;
    return !m_consulta.vazia() || !m_textos.vazia();
}

bool TColecaoComprovantePJ::CarregaComprovantePJ(TComprovantePJ &comprovante)
{
    // The result is not used: CarregaObjeto tests which queries are open, and the true returned
    // below does not tell whether anything was stored. Callers who need that ask
    // AbreComprovantePJ.
    AbreComprovantePJ(comprovante);
    CarregaObjeto(comprovante);
    return true;
}

void TColecaoComprovantePJ::AplicaNatureza(TComprovantePJ &comprovante, const Consulta &linha)
{
    // A stored row whose code and month have no line in the statement gives a negative index and
    // is passed over.
    const int indice = comprovante.IndiceMes(linha.campo(QStringLiteral("COD_RETENCAO")).texto(),
                                             linha.campo(QStringLiteral("MES")).inteiro());
    if (indice >= 0)
        comprovante.Mes(indice).SetNaturezaRendimento(linha.campo(QStringLiteral("NAT_RENDIMENTO")).texto());
}

void TColecaoComprovantePJ::AplicaTextos(TComprovantePJ &comprovante, const Consulta &linha)
{
    comprovante.InfoCompl().SetTexto(linha.campo(QStringLiteral("INFO_COMPL")).texto());
    comprovante.InfoComplIn4().SetTexto(linha.campo(QStringLiteral("INFO_COMPL_IN4")).texto());
}

void TColecaoComprovantePJ::CarregaObjeto(TComprovantePJ &comprovante)
{
    if (m_consulta.ativa()) {
        // Rewinds first, because the query may stand anywhere after an earlier pass or a
        // LocalizaLinha. Lines without a stored row keep the nature they have.
        for (m_consulta.primeiro(); !m_consulta.eof(); m_consulta.proximo())
            AplicaNatureza(comprovante, m_consulta);
    }
    if (m_textos.ativa())
        AplicaTextos(comprovante, m_textos);
}

bool TColecaoComprovantePJ::LocalizaLinha(const TComprovantePJ &comprovante, int indice)
{
    // Opens the rows when none are open, and otherwise searches those already read. NR_PJ is part
    // of the key, so rows left from another company do not match. False means no such row or no
    // open query.
    if (!m_consulta.ativa())
        AbreComprovantePJ(comprovante);
    if (!m_consulta.ativa())
        return false;
    const TRendimentoMensalPJ &linha = comprovante.Mes(indice);
    return m_consulta.tabela().localiza(
        {QStringLiteral("NR_PJ"), QStringLiteral("COD_RETENCAO"), QStringLiteral("MES")},
        {comprovante.Beneficiario().GetBase(), linha.GetCodigo(), TextoMes(linha.GetMes())});
}

void TColecaoComprovantePJ::SalvaComprovantePJ(TComprovantePJ &comprovante)
{
    if (m_declaracao.GetChave().isEmpty() || comprovante.Beneficiario().GetNiFormatado().isEmpty())
        return;
    const QString numero = comprovante.Beneficiario().GetBase();
    // What is stored now, not what was read when the statement was loaded.
    AbreComprovantePJ(comprovante);
    for (int i = 0; i < comprovante.QuantidadeMeses(); ++i) {
        const TRendimentoMensalPJ &linha = comprovante.Mes(i);
        if (!linha.Alterado())
            continue;
        const bool armazenada = LocalizaLinha(comprovante, i);
        // Four cases: an unchanged line is skipped above; a default nature without a stored row is
        // skipped here; a default nature with a row goes on with EXCLUIR 1; any other nature goes
        // on with EXCLUIR 0 and is added or updated.
        if (!armazenada && linha.UsaNaturezaPadrao())
            continue;
        m_procedimento.limpaParametros();
        m_procedimento.defineParametro(QStringLiteral("EXCLUIR"), linha.UsaNaturezaPadrao() ? 1 : 0);
        m_procedimento.defineParametro(QStringLiteral("NR_PJ"), numero);
        m_procedimento.defineParametro(QStringLiteral("COD_RETENCAO"), linha.GetCodigo());
        m_procedimento.defineParametro(QStringLiteral("MES"), TextoMes(linha.GetMes()));
        m_procedimento.defineParametro(QStringLiteral("NAT_RENDIMENTO"),
                                       linha.GetNaturezaRendimento().left(LarguraNatureza));
        if (!ExecutaProcedure(m_procedimento))
            return;
        SalvaAlteracoesRetendo();
    }
    // The texts are sent on every save that gets this far, even if no month line changed. Two
    // empty texts go as null values, so clearing them on screen also reaches the table.
    m_procedimentoTextos.limpaParametros();
    m_procedimentoTextos.defineParametro(QStringLiteral("NR_PJ"), numero);
    m_procedimentoTextos.defineParametro(QStringLiteral("INFO_COMPL"),
                                         TextoOuNulo(comprovante.InfoCompl().GetTexto()));
    m_procedimentoTextos.defineParametro(QStringLiteral("INFO_COMPL_IN4"),
                                         TextoOuNulo(comprovante.InfoComplIn4().GetTexto()));
    if (ExecutaProcedure(m_procedimentoTextos))
        SalvaAlteracoesRetendo();
}
