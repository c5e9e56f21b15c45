/*
 * Loads income statements in bulk by walking several ordered queries side by side.
 * ProximoBeneficiario steps through a window of beneficiaries, and the window fixes the range of
 * numbers that the row queries share; CarregaComprovante then takes from each query the rows of
 * one number. The queries move forward, so statements must be asked for in ascending number order
 * to stay within a range; any other request closes the row queries and starts a new range. Query
 * parameters, column positions and the ORDER BY clauses have to agree with the code that walks
 * them.
 */
#include "store/CargaComprovantes.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/comprovantes/ComprovantePF.h"
#include "domain/comprovantes/ComprovantePJ.h"
#include "domain/declaracao/BeneficiarioZelm.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "store/ColecaoComprovanteCompensavel.h"
#include "store/ColecaoComprovantePF.h"
#include "store/ColecaoComprovantePJ.h"
#include "store/ColecaoZelm.h"
#include "store/ColecaoZelmItem.h"
#include "store/ColecoesZelm.h"
#include "store/ValoresItem.h"

namespace {
// The walk starts from this kind and number. The kind also tells a person from a company: "1"
// takes nine digits of the number, any other kind twelve.
const QString TipoInicial = QStringLiteral("1");
const QString BaseInicial = QStringLiteral("000000000");
constexpr int LarguraCpf = 9;
constexpr int LarguraCnpj = 12;

// Every query below reads one range of numbers of one kind (parameters:
// the kind where the table has one, then the first and the last number)
// ordered by number first, then as the query of one beneficiary orders
// its rows.

// The item row, its JUDICIAIS and ISENTOS columns, then the three parts of
// the 13th-salary tax (withheld, both compensations), which the person's
// statement sums over every item as it stands in the database. A window's items are sorted by the engine, so
// a window is what it holds in memory, not the declaration.
const QString SqlItens =
    QStringLiteral("SELECT V.*, J.*, S.*, V.VL_RETIDO_13, J.VL_ANOATUAL_13, J.VL_ANOANTERIOR_13 "
                   "FROM V_ZELM_ITEM_LINHA V "
                   "LEFT JOIN JUDICIAIS J ON J.E_ZELM_ITEM_DK = V.ZELM_ITEM_DK "
                   "LEFT JOIN ISENTOS S ON S.E_ZELM_ITEM_DK = V.ZELM_ITEM_DK "
                   "WHERE V.E_IN_PF_PJ = ? AND V.E_NR_PF_PJ BETWEEN ? AND ? "
                   "ORDER BY V.E_NR_PF_PJ, V.E_FONTE_DK, V.ZELM_ITEM_DK");
// Position of E_NR_PF_PJ within V.*, the column on which the items are aligned; it moves if the
// view's columns are reordered.
constexpr int ColunaNumeroItem = 4;
// The three tax columns follow V.*, J.* and S.*, so the first of them sits at the sum of those
// widths. A column added to one of the three sources must be counted in its constant, or the sum
// in MontaComprovante reads the wrong columns.
constexpr int ColunaDecimoTerceiro =
    TColecaoZelmItem::ColunasLinha + ValoresItem::ColunasJudicial + ValoresItem::ColunasIsentos;

const QString SqlArmazenadosPF = QStringLiteral(
    "SELECT NR_PF, Q2NT, INFO_COMPL FROM COMPROV_PF WHERE NR_PF BETWEEN ? AND ? ORDER BY NR_PF");

const QString SqlCompensaveis =
    QStringLiteral("SELECT NR_PF, COD_RETENCAO, REND_COMPENSAVEL, IRRF_COMPENSAVEL FROM COMPENSAVEIS "
                   "WHERE NR_PF BETWEEN ? AND ? ORDER BY NR_PF, COD_RETENCAO");

// One row per holder's operator and dependant (the operator's columns
// repeated, the dependant's NULL when it has none), operators and
// dependants each in the order of the statement's own queries.
const QString SqlPlanos = QStringLiteral(
    "select ti.tpt_nr_pf_pj, ti.tpt_id, op.tpo_nr_pf_pj, be.NM_NM_EMPR, ti.tpt_vl_pago, tpd.tpd_id, "
    "tpd.TPD_NR_PF_PJ, tpd.TPD_NOME, tpd.TPD_VL_PAGO, ben.NM_NM_EMPR from tb_ps_operadora op "
    "inner join tb_ps_titular ti on ti.tpt_tpo_id = op.tpo_id "
    "inner join beneficiarios be on be.IN_PF_PJ = op.TPO_IN_PF_PJ and be.NR_PF_PJ = op.TPO_NR_PF_PJ "
    "left join tb_ps_dependente tpd on tpd.tpd_tpt_id = ti.tpt_id "
    "left join beneficiarios ben on tpd.TPD_IN_PF_PJ = ben.IN_PF_PJ and tpd.TPD_NR_PF_PJ = ben.NR_PF_PJ "
    "where ti.tpt_in_pf_pj = ? and ti.tpt_nr_pf_pj between ? and ? "
    "order by ti.tpt_nr_pf_pj, op.tpo_id, ti.tpt_id, tpd.tpd_nr_pf_pj, tpd.tpd_nome, ben.NM_NM_EMPR");
// Positions in the select list of SqlPlanos, counted from 0. AdicionaOperadora and
// AdicionaDependente are given the position where their group of columns begins.
constexpr int ColunaTitular = 1;
constexpr int ColunaOperadora = 2;
constexpr int ColunaChaveDependente = 5;
constexpr int ColunaDependente = 6;

// Built when called, since the column list comes from TColecaoComprovantePF. The number is put in
// front of that list, which keeps it at column 0 for Alinha and NaLinha.
QString SqlRra()
{
    return QStringLiteral("select ri.nr_pf_pj NR, ") + TColecaoComprovantePF::ColunasRra() +
           QStringLiteral(" from rra_item ri where ri.in_pf_pj = ? and ri.nr_pf_pj between ? and ? "
                          "order by ri.nr_pf_pj, ri.rra_processo nulls first, ri.natureza nulls first");
}

const QString SqlNaturezasPJ =
    QStringLiteral("SELECT NR_PJ, MES, COD_RETENCAO, NAT_RENDIMENTO FROM COMPROV_PJ "
                   "WHERE NR_PJ BETWEEN ? AND ? ORDER BY NR_PJ, MES, COD_RETENCAO");

const QString SqlTextosPJ = QStringLiteral("SELECT NR_PJ, INFO_COMPL, INFO_COMPL_IN4 FROM COMPROV_PJ_COMPL "
                                           "WHERE NR_PJ BETWEEN ? AND ? ORDER BY NR_PJ");

QString Numero(const Consulta &consulta, int coluna)
{
    return consulta.campo(coluna).texto();
}

// Moves a query past the rows of the numbers before `numero`; true when
// its current row is of `numero`.
bool Alinha(Consulta &consulta, int coluna, const QString &numero)
{
    // A query that AbreDataSet declined to open counts as having no rows.
    if (!consulta.ativa())
        return false;
    for (; !consulta.eof(); consulta.proximo()) {
        const QString lido = Numero(consulta, coluna);
        // Numbers compare as text, which follows numeric order as long as they have the same
        // width. A row beyond the number stays current for a later statement: with rows 3 and 7,
        // asking for 5 skips 3 and answers false at 7, and asking for 7 next answers true.
        if (lido >= numero)
            return lido == numero;
    }
    return false;
}

// Loop condition for the rows of one number, used after Alinha has found the first of them. It
// leaves the query on the first row of the next number.
bool NaLinha(const Consulta &consulta, int coluna, const QString &numero)
{
    return !consulta.eof() && Numero(consulta, coluna) == numero;
}
} // namespace

TCargaComprovantes::TCargaComprovantes(TZelm &declaracao, Transacao &transacao, int porJanela)
    : m_declaracao(declaracao), m_porJanela(porJanela)
{
    // Set before the file is opened, because AbreBancoDeclaracao binds this transaction to the
    // connection.
    m_transacaoDeclaracao = &transacao;
    AbreBancoDeclaracao(TColecaoZelm::ArquivoDe(declaracao), false);
    // An incompatible declaration version sets this flag without throwing; the queries then stay
    // without transaction and SQL.
    if (EstadoProcesso::Abortado)
        return;
    const std::pair<Consulta *, QString> consultas[] = {
        {&m_beneficiarios, QStringLiteral("Select first %1 IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR "
                                          "from BUSCA_BENEFICIARIO_RRA_PROX(?, ?)")
                               .arg(porJanela)},
        {&m_itens, SqlItens},
        {&m_armazenadosPF, SqlArmazenadosPF},
        {&m_compensaveis, SqlCompensaveis},
        {&m_planos, SqlPlanos},
        {&m_rra, SqlRra()},
        {&m_naturezasPJ, SqlNaturezasPJ},
        {&m_textosPJ, SqlTextosPJ},
    };
    for (const auto &[consulta, sql] : consultas) {
        consulta->defineTransacao(&transacao);
        consulta->defineSql(sql);
    }
}

// Commits while the queries are still alive, as members are destroyed after this body. An
// exception leaving a destructor would terminate the process, hence the catch.
TCargaComprovantes::~TCargaComprovantes()
{
    try {
        SalvaAlteracoesRetendo();
    } catch (const EstadoProcesso::EncerramentoInterceptado &) {
        // A test saw the process end; nothing more to do here.
    }
}

void TCargaComprovantes::AbreConsulta(Consulta &consulta)
{
    consulta.fecha();
    AbreDataSet(consulta);
}

// The next window, after the last beneficiary of this one, ends where the
// kind changes, so that every row query reads one range of one kind.
bool TCargaComprovantes::LeJanelaBeneficiarios()
{
    // An empty list stands for the start of the walk. The parameters must be taken from the last
    // entry before the list is cleared.
    const bool inicio = m_lista.empty();
    m_beneficiarios.fecha();
    m_beneficiarios.defineParametro(0, inicio ? TipoInicial : m_lista.back().tipo);
    m_beneficiarios.defineParametro(1, inicio ? BaseInicial : m_lista.back().numero);
    m_lista.clear();
    m_posicao = 0;
    if (!AbreDataSet(m_beneficiarios))
        return false;
    for (; !m_beneficiarios.eof(); m_beneficiarios.proximo()) {
        TLinhaBeneficiario linha{Numero(m_beneficiarios, 0), Numero(m_beneficiarios, 1),
                                 m_beneficiarios.campo(2).texto()};
        // The row of the other kind is dropped here and read again by the next window, which
        // starts after the last one kept. If the engine gives three rows of kind 1 and then two of
        // kind 2, this window holds three and the next begins with those two.
        if (!m_lista.empty() && linha.tipo != m_lista.front().tipo)
            break;
        m_lista.push_back(std::move(linha));
    }
    m_beneficiarios.fecha();
    if (m_lista.empty())
        return false;
    // The row queries are closed and given the new range here, but each is opened when a statement
    // first needs it.
    DefineFaixa(m_lista.front().tipo, m_lista.front().numero, m_lista.back().numero);
    return true;
}

bool TCargaComprovantes::ProximoBeneficiario(TContribuinte &beneficiario)
{
    if (m_fim)
        return false;
    // With three entries, positions 0 and 1 advance within the list and position 2 loads the next
    // window. An empty list is the first call. Once a load finds nothing, m_fim keeps later calls
    // from starting the walk again.
    if (m_lista.empty() || m_posicao + 1 >= m_lista.size()) {
        if (!LeJanelaBeneficiarios()) {
            m_fim = true;
            return false;
        }
    } else {
        ++m_posicao;
    }
    const TLinhaBeneficiario &linha = m_lista[m_posicao];
    const bool pessoa = linha.tipo == TipoInicial;
    beneficiario.SetBaseTolerante(linha.numero.left(pessoa ? LarguraCpf : LarguraCnpj));
    beneficiario.Nome().SetTextoTolerante(linha.nome);
    return true;
}

// Sets the range of the row queries and forgets the last number taken, so the first number of the
// range compares as greater than the empty m_ultimo.
void TCargaComprovantes::DefineFaixa(const QString &tipo, const QString &inicio, const QString &fim)
{
    for (Consulta *consulta :
         {&m_itens, &m_armazenadosPF, &m_compensaveis, &m_planos, &m_rra, &m_naturezasPJ, &m_textosPJ})
        consulta->fecha();
    m_tipo = tipo;
    m_inicio = inicio;
    m_fimFaixa = fim;
    m_ultimo.clear();
}

void TCargaComprovantes::Abre(Consulta &consulta, bool comTipo)
{
    // An open query keeps its position, which is what lets successive statements share it.
    // DefineFaixa has to close it before a new range takes effect.
    if (consulta.ativa())
        return;
    // The range shifts by one place when the kind comes first: parameters 0, 1, 2 with it, 0, 1
    // without.
    int parametro = 0;
    if (comTipo)
        consulta.defineParametro(parametro++, m_tipo);
    consulta.defineParametro(parametro++, m_inicio);
    consulta.defineParametro(parametro, m_fimFaixa);
    AbreDataSet(consulta);
}

void TCargaComprovantes::CarregaComprovante(TComprovante &comprovante)
{
    const TBeneficiarioZelm &beneficiario = comprovante.Beneficiario();
    const QString tipo = QString::number(beneficiario.GetTipo());
    const QString numero = beneficiario.GetBase();
    // A number not above m_ultimo has had its rows passed already. In a range from 10 to 30, 20
    // after 10 continues the open queries, while 10 after 20 needs a new range.
    const bool naFaixa = tipo == m_tipo && numero > m_ultimo && numero >= m_inicio && numero <= m_fimFaixa;
    if (!naFaixa) {
        // From this one to the end of the walk's window when it is in it.
        const bool naLista = !m_lista.empty() && m_lista.front().tipo == tipo &&
                             numero >= m_lista.front().numero && numero < m_lista.back().numero;
        DefineFaixa(tipo, numero, naLista ? m_lista.back().numero : numero);
    }
    // Marks these rows as consumed even when none are found, so a second request for the same
    // number reopens the queries.
    m_ultimo = numero;
    const Dinheiro decimoTerceiro = MontaComprovante(comprovante, numero);
    if (auto *pessoaFisica = dynamic_cast<TComprovantePF *>(&comprovante))
        CarregaPessoaFisica(*pessoaFisica, numero, decimoTerceiro);
    else if (auto *pessoaJuridica = dynamic_cast<TComprovantePJ *>(&comprovante))
        CarregaPessoaJuridica(*pessoaJuridica, numero);
}

// Adds the items and sums their three tax columns in one pass, as the rows cannot be revisited. A
// number without items leaves the statement untouched and gives the initial amount. One TZelmItem
// is reloaded for each row.
Dinheiro TCargaComprovantes::MontaComprovante(TComprovante &comprovante, const QString &numero)
{
    Dinheiro decimoTerceiro;
    Abre(m_itens, true);
    if (!Alinha(m_itens, ColunaNumeroItem, numero))
        return decimoTerceiro;
    TColecaoZelmItem &itens = Itens(m_declaracao);
    TZelmItem item(m_declaracao, m_declaracao);
    for (; NaLinha(m_itens, ColunaNumeroItem, numero); m_itens.proximo()) {
        itens.CarregaItemComCompanheiros(item, m_itens);
        comprovante.AdicionaItem(item);
        for (int parte = 0; parte < 3; ++parte)
            decimoTerceiro += m_itens.dinheiro(ColunaDecimoTerceiro + parte);
    }
    return decimoTerceiro;
}

void TCargaComprovantes::CarregaPessoaFisica(TComprovantePF &comprovante, const QString &numero,
                                             Dinheiro decimoTerceiro)
{
    // At most the first stored row is used, and the query is not advanced past it; the next
    // statement's Alinha does that. Without a row, the stored parts are cleared.
    Abre(m_armazenadosPF, false);
    if (Alinha(m_armazenadosPF, 0, numero))
        TColecaoComprovantePF::CarregaObjeto(comprovante, m_armazenadosPF);
    else
        TColecaoComprovantePF::LimpaArmazenados(comprovante);

    CarregaPlanosSaude(comprovante, numero);

    // Emptied even when no rows follow, so a reused statement keeps no lines of an earlier
    // beneficiary.
    comprovante.ListaRra().Limpa();
    Abre(m_rra, true);
    if (Alinha(m_rra, 0, numero))
        for (; NaLinha(m_rra, 0, numero); m_rra.proximo())
            TColecaoComprovantePF::AdicionaRra(comprovante, m_rra);

    comprovante.Quadro5().Linha2.Limpa();
    comprovante.Quadro5().Linha2.SetValor(decimoTerceiro);

    Abre(m_compensaveis, false);
    if (Alinha(m_compensaveis, 0, numero))
        for (; NaLinha(m_compensaveis, 0, numero); m_compensaveis.proximo())
            TColecaoCompensavel::AplicaCompensavel(comprovante, m_compensaveis);
}

void TCargaComprovantes::CarregaPlanosSaude(TComprovantePF &comprovante, const QString &numero)
{
    QStringList &planos = comprovante.PlanosSaude();
    planos.clear();
    Abre(m_planos, true);
    if (!Alinha(m_planos, 0, numero))
        return;
    // Starts null, so the first holder row differs from it and writes its operator. Later rows
    // with the same key add dependants under that operator: an operator with two dependants comes
    // as two rows and gives one operator entry and two dependant entries. The query's order keeps
    // rows of one key together.
    QVariant titular;
    for (; NaLinha(m_planos, 0, numero); m_planos.proximo()) {
        const QVariant atual = m_planos.campo(ColunaTitular).valor();
        if (atual != titular) {
            TColecaoComprovantePF::AdicionaOperadora(planos, m_planos, ColunaOperadora);
            titular = atual;
        }
        // The outer join gives NULL here when the holder has no dependant.
        if (!m_planos.campo(ColunaChaveDependente).nulo())
            TColecaoComprovantePF::AdicionaDependente(planos, m_planos, ColunaDependente);
    }
}

void TCargaComprovantes::CarregaPessoaJuridica(TComprovantePJ &comprovante, const QString &numero)
{
    Abre(m_naturezasPJ, false);
    if (Alinha(m_naturezasPJ, 0, numero))
        for (; NaLinha(m_naturezasPJ, 0, numero); m_naturezasPJ.proximo())
            TColecaoComprovantePJ::AplicaNatureza(comprovante, m_naturezasPJ);
    Abre(m_textosPJ, false);
    if (Alinha(m_textosPJ, 0, numero)) {
        TColecaoComprovantePJ::AplicaTextos(comprovante, m_textosPJ);
    } else {
        // No stored row means empty texts, replacing what the object held before.
        comprovante.InfoCompl().SetTexto(QString());
        comprovante.InfoComplIn4().SetTexto(QString());
    }
}
