/*
 * Loads and saves what the user may edit on one person's income statement, and rebuilds the parts
 * that come from other tables of the same declaration file. A load opens the stored row first,
 * then refills the health-plan list, the accumulated-income lines and the 13th-salary tax whether
 * or not a row exists. A save gathers sections 3 and 4 and the texts into one stored procedure
 * call. The queries and both commands run on the transaction handed to the constructor, so they
 * see each other's uncommitted work. Interactive or batch mode decides when a save is committed
 * and whether the procedure controls duplicates.
 */
#include "store/ColecaoComprovantePF.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/comprovantes/ComprovantePF.h"
#include "domain/declaracao/BeneficiarioZelm.h"
#include "domain/declaracao/Zelm.h"
#include "store/ColecaoZelm.h"

#include <array>

namespace {
constexpr int LarguraNatureza = 100;
constexpr int LarguraDescricaoOutros = 60;

// The holder's operators, one row per operator and holder. Every lookup
// names the kind beside the number, so the engine reads by index and the
// load costs the same in a declaration of any size.
const QString SqlOperadoras = QStringLiteral(
    "select op.tpo_nr_pf_pj, be.NM_NM_EMPR, ti.tpt_vl_pago, ti.tpt_id from tb_ps_operadora op "
    "inner join tb_ps_titular ti on ti.tpt_tpo_id = op.tpo_id "
    "inner join beneficiarios be on be.IN_PF_PJ = op.TPO_IN_PF_PJ and be.NR_PF_PJ = op.TPO_NR_PF_PJ "
    "where ti.tpt_in_pf_pj = ? and ti.tpt_nr_pf_pj = ? order by op.tpo_id, ti.tpt_id");

// The LEFT JOIN keeps a dependant whose number has no row in BENEFICIARIOS. The column order is a
// contract with AdicionaDependente, which reads by position: number, name, amount, then the
// beneficiary's name as a fallback.
const QString SqlDependentes = QStringLiteral(
    "SELECT TPD.TPD_NR_PF_PJ, TPD.TPD_NOME, TPD.TPD_VL_PAGO, BEN.NM_NM_EMPR "
    "FROM TB_PS_DEPENDENTE TPD LEFT JOIN BENEFICIARIOS BEN ON TPD.TPD_IN_PF_PJ = BEN.IN_PF_PJ AND "
    "TPD.TPD_NR_PF_PJ = BEN.NR_PF_PJ WHERE TPD_TPT_ID = ? "
    "ORDER BY TPD.tpd_nr_pf_pj, tpd.tpd_nome, BEN.NM_NM_EMPR");

// Each part of the 13th-salary tax of every item: withheld, and both
// compensations (NULL without a judicial row).
const QString SqlImpostoDecimoTerceiro =
    QStringLiteral("SELECT I.VL_RETIDO_13, J.VL_ANOATUAL_13, J.VL_ANOANTERIOR_13 FROM ZELM_ITENS I "
                   "LEFT JOIN JUDICIAIS J ON J.E_ZELM_ITEM_DK = I.ZELM_ITEM_DK "
                   "WHERE I.E_IN_PF_PJ = ? AND I.E_NR_PF_PJ = ?");

// The beneficiary's kind and number as the first two parameters.
void DefineBeneficiario(Consulta &consulta, const TComprovantePF &comprovante)
{
    // The kind goes as the decimal text of its enum value. Queries that use this helper must have
    // the kind as their first placeholder and the number as their second, because parameters are
    // set by position.
    const TBeneficiarioZelm &beneficiario = comprovante.Beneficiario();
    consulta.defineParametro(0, QString::number(beneficiario.GetTipo()));
    consulta.defineParametro(1, beneficiario.GetBase());
}

QVariant TextoOuNulo(const QString &texto)
{
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}
} // namespace

// Calls the base SetModoInterativo by its qualified name, so the statement starts interactive
// without going through the override. If opening the declaration's file sets Abortado, the
// constructor leaves early and the queries have neither a transaction nor SQL.
TColecaoComprovantePF::TColecaoComprovantePF(TZelm &declaracao, Transacao &transacao)
    : m_declaracao(declaracao)
{
    TColecao::SetModoInterativo(true);
    m_transacaoDeclaracao = &transacao;
    AbreBancoDeclaracao(TColecaoZelm::NomeArquivo(declaracao), false);
    if (EstadoProcesso::Abortado)
        return;
    // m_comando gets its transaction here but no SQL: SetModoInterativo gives it the DELETE when a
    // batch begins.
    for (Consulta *consulta :
         {&m_consulta, &m_comando, &m_operadoras, &m_dependentes, &m_rra, &m_impostoDecimoTerceiro})
        consulta->defineTransacao(&transacao);
    m_procedimento.defineTransacao(&transacao);
    m_procedimento.defineNome(QStringLiteral("INCLUI_ATU_COMPROV_PF"));
    m_consulta.defineSql(QStringLiteral("Select * from BUSCA_COMPROV_PF(?)"));
    m_operadoras.defineSql(SqlOperadoras);
    m_dependentes.defineSql(SqlDependentes);
    m_rra.defineSql(QStringLiteral("select ") + ColunasRra() +
                    QStringLiteral(" from rra_item ri where ri.in_pf_pj = ? and ri.nr_pf_pj = ? "
                                   "order by ri.rra_processo nulls first, ri.natureza nulls first"));
    m_impostoDecimoTerceiro.defineSql(SqlImpostoDecimoTerceiro);
}

// Commits what is still pending, which in batch mode can be up to LimiteLote saves that have not
// reached a commit. The exception is caught because one that leaves a destructor ends the program.
TColecaoComprovantePF::~TColecaoComprovantePF()
{
    try {
        SalvaAlteracoesRetendo();
    } catch (const EstadoProcesso::EncerramentoInterceptado &) {
        // A test saw the process end; nothing more to do here.
    }
}

void TColecaoComprovantePF::AbreConsulta(Consulta &consulta)
{
    consulta.fecha();
    AbreDataSet(consulta);
}

// Leaving the batch ends its duplicate control too, so that a person saved
// in the import can be saved again afterwards.
void TColecaoComprovantePF::SetModoInterativo(bool ligado)
{
    // Duplicate control is the exact opposite of interactive mode. Turning interactive mode on
    // stops here; turning it off goes on to empty IMPCOMPS and commits that at once, so the batch
    // starts from an empty table.
    TColecao::SetModoInterativo(ligado);
    m_controlaDuplicatas = !ligado;
    if (ligado)
        return;
    m_comando.fecha();
    m_comando.defineSql(QStringLiteral("DELETE FROM IMPCOMPS"));
    if (ExecutaConsulta(m_comando))
        SalvaAlteracoes();
}

// On success m_consulta stays open on the row found, and CarregaComprovantePF reads it from there.
// False covers both a query that failed to open and one without rows.
bool TColecaoComprovantePF::AbreComprovante(const TComprovantePF &comprovante)
{
    m_consulta.fecha();
    m_consulta.defineParametro(0, comprovante.Beneficiario().GetBase());
    return AbreDataSet(m_consulta) && !m_consulta.vazia();
}

bool TColecaoComprovantePF::CarregaComprovantePF(TComprovantePF &comprovante)
{
    const bool armazenado = AbreComprovante(comprovante);
    if (armazenado)
        CarregaObjeto(comprovante, m_consulta);
    else
        LimpaArmazenados(comprovante);
    // What the other sheets give belongs to the statement whether or not
    // the user ever saved it.
    CarregaPlanosSaude(comprovante);
    CarregaRra(comprovante);
    CarregaImpostoDecimoTerceiro(comprovante);
    return armazenado;
}

void TColecaoComprovantePF::CarregaObjeto(TComprovantePF &comprovante, const Consulta &linha)
{
    // An empty Q2NT leaves the nature already in the statement. It mirrors SalvaComprovantePF,
    // which writes an empty Q2NT when the statement uses its default nature. The complementary
    // information has no such rule: an empty column empties it.
    const QString natureza = linha.campo(QStringLiteral("Q2NT")).texto();
    if (!natureza.isEmpty())
        comprovante.Natureza().SetTexto(natureza);
    comprovante.InfoCompl().SetTexto(linha.campo(QStringLiteral("INFO_COMPL")).texto());
}

void TColecaoComprovantePF::LimpaArmazenados(TComprovantePF &comprovante)
{
    comprovante.InfoCompl().Limpa();
}

// The plan list is flat, with four strings to an entry: a marker, number, name and amount.
// Dependants follow their operator until the next "|O|", so one operator with two dependants takes
// 12 strings. Readers of the list depend on both the order and the group size.
void TColecaoComprovantePF::AdicionaOperadora(QStringList &planos, const Consulta &linha, int primeira)
{
    planos << QStringLiteral("|O|") << linha.campo(primeira).texto() << linha.campo(primeira + 1).texto()
           << linha.campo(primeira + 2).dinheiro().texto();
}

void TColecaoComprovantePF::AdicionaDependente(QStringList &planos, const Consulta &linha, int primeira)
{
    // The fallback to the beneficiary's name is taken for a NULL name; an empty but non-NULL one
    // is kept as it is.
    const Campo nome = linha.campo(primeira + 1);
    planos << QStringLiteral("|D|") << linha.campo(primeira).texto()
           << (nome.nulo() ? linha.campo(primeira + 3).texto() : nome.texto())
           << linha.campo(primeira + 2).dinheiro().texto();
}

// Nested read: for each operator row, the holder's row id in column 3 (tpt_id) selects the
// dependants. The list is cleared before anything can fail, so a failed query cannot leave the
// previous person's plans behind. If the dependants of one operator cannot be read, that operator
// stays in the list without them and the loop goes on.
void TColecaoComprovantePF::CarregaPlanosSaude(TComprovantePF &comprovante)
{
    QStringList &planos = comprovante.PlanosSaude();
    planos.clear();
    m_operadoras.fecha();
    DefineBeneficiario(m_operadoras, comprovante);
    if (!AbreDataSet(m_operadoras))
        return;
    for (; !m_operadoras.eof(); m_operadoras.proximo()) {
        AdicionaOperadora(planos, m_operadoras, 0);
        m_dependentes.fecha();
        m_dependentes.defineParametro(0, m_operadoras.campo(3).inteiro());
        if (!AbreDataSet(m_dependentes))
            continue;
        for (; !m_dependentes.eof(); m_dependentes.proximo())
            AdicionaDependente(planos, m_dependentes, 0);
        m_dependentes.fecha();
    }
    m_operadoras.fecha();
}

// Each amount summed over the twelve months.
QString TColecaoComprovantePF::ColunasRra()
{
    static const std::array<const char *, 12> Meses{"jan", "fev", "mar", "abr", "mai", "jun",
                                                    "jul", "ago", "set", "out", "nov", "dez"};
    // Builds one summed column. For "vl_retido" and "IRR" it gives "ri.vl_retido_jan +
    // ri.vl_retido_fev + ... + ri.vl_retido_dez as IRR". Meses is static, so the lambda needs no
    // capture. The aliases must match the names that AdicionaRra reads.
    const auto soma = [](const char *coluna, const char *nome) {
        QStringList parcelas;
        for (const char *mes : Meses)
            parcelas << QStringLiteral("ri.%1_%2").arg(QLatin1String(coluna), QLatin1String(mes));
        return parcelas.join(QStringLiteral(" + ")) + QStringLiteral(" as ") + QLatin1String(nome);
    };
    const QStringList colunas{QStringLiteral("ri.rra_processo PROCESSO, ri.natureza NATUREZA"),
                              soma("vl_rendime", "TOTAL_RENDIMENTO"),
                              soma("vl_custas", "DAJ"),
                              soma("vl_deducao_po", "CPO"),
                              soma("vl_deducao_pa", "PA"),
                              soma("vl_retido", "IRR"),
                              soma("vl_molestia", "MOLESTIA"),
                              soma("vl_rip65", "RIP65"),
                              soma("qtde_meses", "MESES")};
    return colunas.join(QStringLiteral(", "));
}

void TColecaoComprovantePF::AdicionaRra(TComprovantePF &comprovante, const Consulta &linha)
{
    TQuadroRRA &rra = comprovante.ListaRra().Adiciona();
    const QString processo = linha.campo(QStringLiteral("PROCESSO")).texto();
    const QString natureza = linha.campo(QStringLiteral("NATUREZA")).texto();
    rra.Processo.SetTexto(processo);
    rra.Natureza.SetTexto(natureza);
    // The description joins what exists: nature "X" alone gives "X", process "123" alone gives "
    // Processo Nº: 123", and both give the nature, " - " and then the process part. With neither
    // it is empty.
    QString descricao;
    if (!natureza.isEmpty())
        descricao = natureza + (processo.isEmpty() ? QString() : QStringLiteral(" - "));
    if (!processo.isEmpty())
        descricao += QStringLiteral(" Processo Nº: ") + processo;
    rra.Descricao.SetTexto(descricao);
    // Pairs each target field with its column alias from ColunasRra, so a new amount needs an
    // entry in both places. The count of months travels as a TMonetario like the amounts.
    const std::array<std::pair<TMonetario *, const char *>, 8> valores{{
        {&rra.TotalRendimentos, "TOTAL_RENDIMENTO"},
        {&rra.CustasJudiciais, "DAJ"},
        {&rra.PrevidenciaOficial, "CPO"},
        {&rra.PensaoAlimenticia, "PA"},
        {&rra.ImpostoRetido, "IRR"},
        {&rra.Molestia, "MOLESTIA"},
        {&rra.Parcela65, "RIP65"},
        {&rra.Meses, "MESES"},
    }};
    for (const auto &[valor, coluna] : valores)
        valor->SetValor(linha.campo(QLatin1String(coluna)).dinheiro());
}

void TColecaoComprovantePF::CarregaRra(TComprovantePF &comprovante)
{
    comprovante.ListaRra().Limpa();
    m_rra.fecha();
    DefineBeneficiario(m_rra, comprovante);
    if (!AbreDataSet(m_rra))
        return;
    for (; !m_rra.eof(); m_rra.proximo())
        AdicionaRra(comprovante, m_rra);
    m_rra.fecha();
}

void TColecaoComprovantePF::CarregaImpostoDecimoTerceiro(TComprovantePF &comprovante)
{
    TMonetario &linha2 = comprovante.Quadro5().Linha2;
    linha2.Limpa();
    m_impostoDecimoTerceiro.fecha();
    DefineBeneficiario(m_impostoDecimoTerceiro, comprovante);
    if (!AbreDataSet(m_impostoDecimoTerceiro))
        return;
    Dinheiro total;
    for (; !m_impostoDecimoTerceiro.eof(); m_impostoDecimoTerceiro.proximo())
        for (int parte = 0; parte < 3; ++parte)
            total += m_impostoDecimoTerceiro.campo(parte).dinheiro();
    linha2.SetValor(total);
    m_impostoDecimoTerceiro.fecha();
}

// Needs a declaration that already has its key and a beneficiary with a number; otherwise nothing
// is sent. The procedure object is reused between saves, so its parameters are cleared before they
// are filled.
uint8_t TColecaoComprovantePF::SalvaComprovantePF(TComprovantePF &comprovante)
{
    const TBeneficiarioZelm &beneficiario = comprovante.Beneficiario();
    if (m_declaracao.GetChave().isEmpty() || beneficiario.GetNiFormatado().isEmpty())
        return NadaGravado;
    const TQuadroRendTributaveis &q3 = comprovante.Quadro3();
    const TQuadroRendIsentos &q4 = comprovante.Quadro4();
    Procedimento &p = m_procedimento;
    p.limpaParametros();
    p.defineParametro(QStringLiteral("CONTROLA_DUPLICATAS"), m_controlaDuplicatas ? 1 : 0);
    p.defineParametro(QStringLiteral("Q2NT"), comprovante.NaturezaPadrao()
                                                  ? QString()
                                                  : comprovante.Natureza().GetTexto().left(LarguraNatureza));
    p.defineParametro(QStringLiteral("NR_PF"), beneficiario.GetBase());
    p.defineParametro(QStringLiteral("Q3L2"), q3.Linha2.GetValor());
    p.defineParametro(QStringLiteral("Q3L3"), q3.Linha3.GetValor());
    p.defineParametro(QStringLiteral("Q3L4"), q3.Linha4.GetValor());
    p.defineParametro(QStringLiteral("Q4L1"), q4.Linha1.GetValor());
    p.defineParametro(QStringLiteral("Q4L2"), q4.Linha2.GetValor());
    p.defineParametro(QStringLiteral("Q4L3"), q4.Linha3.GetValor());
    p.defineParametro(QStringLiteral("Q4L4"), q4.Linha4.GetValor());
    p.defineParametro(QStringLiteral("Q4L5"), q4.Linha5.GetValor());
    p.defineParametro(QStringLiteral("Q4L7"), q4.Linha6.GetValor());
    p.defineParametro(QStringLiteral("Q4L8"), q4.AnualOutros.GetValor());
    p.defineParametro(QStringLiteral("Q4L8DESCR"),
                      Apara(q4.DescricaoLinha7.GetTexto().left(LarguraDescricaoOutros)));
    p.defineParametro(QStringLiteral("INFO_COMPL"), TextoOuNulo(comprovante.InfoCompl().GetTexto()));
    if (!ExecutaProcedure(p))
        return NadaGravado;
    // RESULTADO is cut to its low byte to fit the return type.
    const auto resultado = static_cast<uint8_t>(p.saida(QStringLiteral("RESULTADO")).inteiro() & 0xFF);
    // The count advances in batch mode alone, since || stops at a true ModoInterativo. With a
    // limit of 50000 the 50001st successful call commits and the count restarts at zero. A call
    // the procedure answered with a refusal counts too, as the result is not looked at here.
    if (ModoInterativo() || ++m_contadorGravacoes > LimiteLote) {
        m_contadorGravacoes = 0;
        SalvaAlteracoesRetendo();
    }
    return resultado;
}
