/*
 * Moves through the beneficiaries in order of kind and number, using queries that each hold a
 * window of rows around a key. m_consultaAtual points to the window holding the position, and
 * m_atual keeps the last beneficiary loaded. A move steps inside the window and, past its edge,
 * opens another from the key in m_atual, so each move must be followed by a load before the next
 * one. Sequential mode replaces the windows with a single listing read forward. The Rra methods
 * work the same way over their own windows but share m_consultaAtual and m_atual with the rest.
 */
#include "store/ColecaoBeneficiario.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/ambiente/UtilTexto.h"

namespace {
const QString TipoInicial = QStringLiteral("1");
// With kind 1 this is the lowest key and serves as the start of the whole list; kind 2 with twelve
// nines is the matching upper end.
const QString BaseInicial = QStringLiteral("000000000");
const QString TipoFinal = QStringLiteral("2");
const QString BaseFinal = QStringLiteral("999999999999");
constexpr int LinhasInterativas = 100;
// Digits without the two check digits: a CPF has 11 and keeps 9, a CNPJ has 14 and keeps 12.
constexpr int LarguraCpf = 9;
constexpr int LarguraCnpj = 12;

const QString SqlProximos = QStringLiteral("Select * from BUSCA_BENEFICIARIO_PROX(?, ?)");
// Sorted ascending even though it looks backwards, so the row nearest the given key is the last
// one. Windows opened with it are therefore positioned at their end.
const QString SqlAnteriores =
    QStringLiteral("Select * from BUSCA_BENEFICIARIO_ANT(?, ?) order by IN_PF_PJ, NR_PF_PJ");
const QString SqlLocaliza = QStringLiteral("Select * from BUSCA_BENEFICIARIO(?, ?, ?)");
// A window of the statement beneficiaries after a key: the procedure walks
// them in key order and stops when the window is full, so a move costs the
// same in a declaration of any size.
const QString SqlRraProximos =
    QStringLiteral("Select first %1 * from BUSCA_BENEFICIARIO_RRA_PROX(?, ?)").arg(LinhasInterativas);
const QString SqlRraAnteriores =
    QStringLiteral("Select * from BUSCA_BENEFICIARIO_RRA_ANT(?, ?) order by IN_PF_PJ, NR_PF_PJ");
const QString SqlContagem =
    QStringLiteral("Select count (distinct nr_pf_pj) As Total from BUSCA_BENEFICIARIO_RRA_PROX(?, ?)");

// Lancamentos of items and of accumulated-income items, kind then NI.
const QString SqlLancamentos = QStringLiteral(" SELECT di.e_in_pf_pj as tipo, di.e_nr_pf_pj as ni "
                                              " FROM zelm_itens DI "
                                              " UNION "
                                              " SELECT rra.in_pf_pj as tipo, rra.nr_pf_pj as ni "
                                              " FROM rra_item RRA ");
// Each half of the union has its own pair of marks, so kind and number are bound twice.
const QString SqlLancamentosDoBeneficiario =
    QStringLiteral(" SELECT di.e_in_pf_pj as tipo, di.e_nr_pf_pj as ni "
                   " FROM zelm_itens DI where di.e_in_pf_pj = ? and di.e_nr_pf_pj = ? "
                   " UNION "
                   " SELECT rra.in_pf_pj as tipo, rra.nr_pf_pj as ni "
                   " FROM rra_item RRA where rra.in_pf_pj = ? and rra.nr_pf_pj = ? ");
} // namespace

TColecaoBeneficiario::TColecaoBeneficiario(Transacao &transacao, const QString &arquivo)
{
    m_transacaoDeclaracao = &transacao;
    AbreBancoDeclaracao(arquivo, false);
    // After an aborted opening the queries below stay without a statement.
    if (EstadoProcesso::Abortado)
        return;
    m_consultaContagem.defineTransacao(&transacao);
    m_consultaContagem.defineSql(SqlContagem);
    // Bound once to the lowest key, so the count covers the whole list and not just what follows
    // the current position.
    DefineChaves(m_consultaContagem, TipoInicial, BaseInicial);
    for (Consulta *lista : {&m_rraPrimeira, &m_rraProxima}) {
        lista->defineTransacao(&transacao);
        lista->defineSql(SqlRraProximos);
    }
    for (Consulta *lista : {&m_rraFim, &m_rraAnterior}) {
        lista->defineTransacao(&transacao);
        lista->defineSql(SqlRraAnteriores);
    }
    SetModoImportacao(false);
}

TColecaoBeneficiario::~TColecaoBeneficiario()
{
    // A destructor does not let exceptions out by default: one escaping here would terminate the
    // program.
    try {
        SalvaAlteracoesRetendo();
    } catch (const EstadoProcesso::EncerramentoInterceptado &) {
        // A test saw the process end; nothing more to do here.
    }
}

void TColecaoBeneficiario::SetModoSequencial(bool ligado)
{
    // Pending changes are kept before the queries that may depend on them are closed.
    SalvaAlteracoesRetendo();
    for (Consulta *consulta : {&m_listagem, &m_janelaPrimeira, &m_janelaAnterior, &m_janelaProxima,
                               &m_janelaUltima, &m_consulta}) {
        consulta->fecha();
        consulta->defineTransacao(m_transacaoDeclaracao);
    }
    m_sequencial = ligado;
    if (ligado) {
        // The order is built into the statement at this point, so m_ordem has to be set
        // beforehand.
        m_listagem.defineSql(m_ordem == PorNome ? QStringLiteral("Select * from BUSCA_BENEFICIARIOS_NOME")
                                                : QStringLiteral("Select * from BUSCA_BENEFICIARIOS"));
        m_consultaAtual = &m_listagem;
        return;
    }
    m_janelaPrimeira.defineSql(SqlProximos);
    m_janelaAnterior.defineSql(SqlAnteriores);
    m_janelaProxima.defineSql(SqlProximos);
    m_janelaUltima.defineSql(SqlAnteriores);
    m_consulta.defineSql(SqlLocaliza);
    // The lookup takes 100 rows when a user is browsing, so that the next moves stay in memory,
    // and a single row otherwise.
    m_consulta.defineParametro(2, ModoInterativo() ? LinhasInterativas : 1);
    // The lookup is still closed here, so the next move finds no open window and opens one from
    // the current key.
    m_consultaAtual = &m_consulta;
}

void TColecaoBeneficiario::SetModoInterativo(bool ligado)
{
    TColecao::SetModoInterativo(ligado);
    // In sequential mode the lookup is not in use; SetModoSequencial binds this value when the
    // windows come back.
    if (!m_sequencial)
        m_consulta.defineParametro(2, ligado ? LinhasInterativas : 1);
}

// Saves pending changes first, then closes and reopens, so the rows are read afresh and include
// what was just saved.
void TColecaoBeneficiario::AbreConsulta(Consulta &consulta)
{
    SalvaAlteracoesRetendo();
    consulta.fecha();
    AbreDataSet(consulta);
}

QString TColecaoBeneficiario::TipoAtual() const
{
    // The numeric value of the kind must match the digits stored in IN_PF_PJ, 1 or 2, since it
    // goes into the queries as text.
    return QString::number(static_cast<int>(m_atual.GetTipo()));
}

QString TColecaoBeneficiario::BaseAtual() const
{
    return m_atual.GetBase();
}

void TColecaoBeneficiario::DefineChaves(Consulta &consulta, const QString &tipo, const QString &base)
{
    consulta.defineParametro(0, tipo);
    consulta.defineParametro(1, base);
}

// Opens a window from a key and makes it current only when it has rows. On false m_consultaAtual
// still points where it did. With noFim the cursor goes to the last row, the nearest one when
// moving backwards.
bool TColecaoBeneficiario::AbreJanela(Consulta &janela, const QString &tipo, const QString &base, bool noFim)
{
    DefineChaves(janela, tipo, base);
    AbreConsulta(janela);
    if (!janela.ativa() || janela.vazia())
        return false;
    if (noFim)
        janela.ultimo();
    else
        janela.primeiro();
    m_consultaAtual = &janela;
    return true;
}

void TColecaoBeneficiario::Primeiro()
{
    if (m_sequencial) {
        AbreConsulta(m_listagem);
        m_consultaAtual = &m_listagem;
        return;
    }
    // The first window is kept open and reused, so going back to the start normally costs no new
    // query.
    if (!m_janelaPrimeira.ativa()) {
        AbreJanela(m_janelaPrimeira, TipoInicial, BaseInicial, false);
        return;
    }
    if (!m_janelaPrimeira.vazia()) {
        m_janelaPrimeira.primeiro();
        m_consultaAtual = &m_janelaPrimeira;
    }
}

void TColecaoBeneficiario::Anterior()
{
    // The listing is read forward only, so there is no step back.
    if (m_sequencial)
        return;
    // With no beneficiary loaded there is no key to step back from, so the move starts at the end
    // of the list.
    if (m_atual.GetNi().isEmpty()) {
        Ultimo();
        return;
    }
    if (!m_consultaAtual->ativa()) {
        AbreJanela(m_janelaAnterior, TipoAtual(), BaseAtual(), true);
        return;
    }
    m_consultaAtual->anterior();
    // The cursor ran off the start of the window, but m_atual still holds the last row loaded, so
    // the window before that key is opened. The first window is excepted because nothing comes
    // before it.
    if (m_consultaAtual->bof() && m_consultaAtual != &m_janelaPrimeira)
        AbreJanela(m_janelaAnterior, TipoAtual(), BaseAtual(), true);
}

void TColecaoBeneficiario::Proximo()
{
    if (m_sequencial) {
        m_listagem.proximo();
        return;
    }
    if (!m_consultaAtual->ativa()) {
        AbreJanela(m_janelaProxima, TipoAtual(), BaseAtual(), false);
        return;
    }
    m_consultaAtual->proximo();
    // Mirror of Anterior: past the last row the next window opens from the key in m_atual, except
    // in the final window, which already reaches the end of the list.
    if (m_consultaAtual->eof() && m_consultaAtual != &m_janelaUltima)
        AbreJanela(m_janelaProxima, TipoAtual(), BaseAtual(), false);
}

void TColecaoBeneficiario::Ultimo()
{
    if (m_sequencial) {
        m_listagem.ultimo();
        return;
    }
    // As in Primeiro, an open final window is reused and only its cursor moves.
    if (!m_janelaUltima.ativa()) {
        AbreJanela(m_janelaUltima, TipoFinal, BaseFinal, true);
        return;
    }
    if (!m_janelaUltima.vazia()) {
        m_janelaUltima.ultimo();
        m_consultaAtual = &m_janelaUltima;
    }
}

void TColecaoBeneficiario::ReposicionaAtual()
{
    // A closed or empty window has no row to load, so the lookup is opened at the current key
    // instead.
    if (!m_consultaAtual->ativa() || m_consultaAtual->vazia())
        AbreJanela(m_consulta, TipoAtual(), BaseAtual(), false);
}

void TColecaoBeneficiario::CarregaObjeto(TContribuinte &beneficiario, Consulta &consulta)
{
    // An empty list clears the beneficiary but leaves m_atual, so the last known key survives.
    if (Vazia()) {
        beneficiario.Limpa();
        return;
    }
    const QString numero = consulta.campo(QStringLiteral("NR_PF_PJ")).texto();
    const bool pessoa = consulta.campo(QStringLiteral("IN_PF_PJ")).texto() == TipoInicial;
    // Cuts the stored number to its base: 9 digits when IN_PF_PJ is 1, 12 otherwise. Anything
    // after that is dropped.
    beneficiario.SetBaseTolerante(numero.left(pessoa ? LarguraCpf : LarguraCnpj));
    beneficiario.Nome().SetTextoTolerante(consulta.campo(QStringLiteral("NM_NM_EMPR")).texto());
    // This copy is the key from which the next window opens; without it, moves would keep
    // returning to the same place.
    beneficiario.CopiaPara(m_atual);
}

void TColecaoBeneficiario::CarregaObjetoCompleto(TContribuinte &beneficiario, Consulta &consulta)
{
    CarregaObjeto(beneficiario, consulta);
}

bool TColecaoBeneficiario::TemLinha(const Consulta &consulta) const
{
    return consulta.ativa() && !consulta.vazia();
}

void TColecaoBeneficiario::CarregaPrimeiro(TContribuinte &beneficiario)
{
    Primeiro();
    if (TemLinha(Carregada()))
        CarregaObjeto(beneficiario, Carregada());
    // The start flag is set even if no row was loaded, in which case the beneficiary keeps its
    // former content.
    DefineFlagsNavegacao(true, Vazia());
}

void TColecaoBeneficiario::CarregaAnterior(TContribuinte &beneficiario)
{
    // Starts from the flag already held, so once the start is reached it stays reached until a
    // forward load clears it.
    bool inicio = EstaNoInicio();
    if (!m_sequencial) {
        Anterior();
        if (!TemLinha(*m_consultaAtual)) {
            inicio = true;
        } else {
            CarregaObjeto(beneficiario, *m_consultaAtual);
            // Still before the first row after Anterior means that no earlier window was found.
            inicio = inicio || m_consultaAtual->bof();
        }
    }
    DefineFlagsNavegacao(inicio, Vazia());
}

void TColecaoBeneficiario::CarregaProximo(TContribuinte &beneficiario)
{
    bool fim = EstaNoFim();
    Proximo();
    Consulta &carregada = Carregada();
    if (!TemLinha(carregada)) {
        fim = true;
    } else {
        CarregaObjeto(beneficiario, carregada);
        // Still past the last row after Proximo means that no later window had rows.
        fim = fim || m_consultaAtual->eof();
    }
    DefineFlagsNavegacao(Vazia(), fim);
}

void TColecaoBeneficiario::CarregaUltimo(TContribuinte &beneficiario)
{
    Ultimo();
    if (TemLinha(Carregada()))
        CarregaObjeto(beneficiario, Carregada());
    DefineFlagsNavegacao(Vazia(), true);
}

void TColecaoBeneficiario::CarregaAtual(TContribuinte &beneficiario)
{
    if (!m_sequencial)
        ReposicionaAtual();
    // Reloads the row without touching the navigation flags.
    if (TemLinha(Carregada()))
        CarregaObjeto(beneficiario, Carregada());
}

void TColecaoBeneficiario::LimpaNome(TContribuinte &beneficiario)
{
    // Only the name goes; the number stays, so an unknown beneficiary keeps what was typed.
    beneficiario.Nome().SetTextoTolerante(QString());
}

// Rebinds and reopens the lookup directly, without the save made by AbreConsulta. It does not
// change m_consultaAtual; each caller decides whether the lookup becomes the position.
bool TColecaoBeneficiario::LocalizaBeneficiario(const TContribuinte &beneficiario)
{
    m_consulta.fecha();
    DefineChaves(m_consulta, QString::number(static_cast<int>(beneficiario.GetTipo())),
                 beneficiario.GetBase());
    return AbreDataSet(m_consulta) && !m_consulta.vazia();
}

bool TColecaoBeneficiario::CarregaBeneficiario(TContribuinte &beneficiario)
{
    if (!LocalizaBeneficiario(beneficiario)) {
        // When nothing is found the position of the list is left alone.
        LimpaNome(beneficiario);
        return false;
    }
    m_consulta.primeiro();
    CarregaObjeto(beneficiario, m_consulta);
    const bool vazia = Vazia();
    DefineFlagsNavegacao(vazia, vazia);
    // From here the moves continue inside the lookup's own rows.
    m_consultaAtual = &m_consulta;
    return true;
}

bool TColecaoBeneficiario::PosicionaBeneficiario(TContribuinte &beneficiario)
{
    if (!m_consultaAtual->ativa())
        AbreConsulta(*m_consultaAtual);
    // Name and number are copied before the lookup, to be put back if the beneficiary is not
    // found.
    const QString nome = beneficiario.Nome().GetTexto();
    const QString base = beneficiario.GetBase();
    const QString tipo = QString::number(static_cast<int>(beneficiario.GetTipo()));
    const bool encontrado = LocalizaBeneficiario(beneficiario);
    if (!encontrado) {
        beneficiario.Nome().SetTextoTolerante(nome);
        if (!base.isEmpty())
            beneficiario.SetBase(base);
        return false;
    }
    const QStringList chave{QStringLiteral("IN_PF_PJ"), QStringLiteral("NR_PF_PJ")};
    const QVariantList valores{tipo, base};
    auto localiza = [&](Consulta &consulta) {
        return consulta.ativa() &&
               consulta.tabela().localiza(chave, valores, TabelaMemoria::SemDiferencaMaiusculas);
    };
    // The search goes from cheap to costly: first the rows already in memory, then the same window
    // read again, which picks up rows saved since it was opened, and last the lookup.
    bool achou = localiza(*m_consultaAtual);
    if (!achou) {
        AbreConsulta(*m_consultaAtual);
        achou = localiza(*m_consultaAtual);
    }
    if (!achou) {
        // The lookup itself starts at the beneficiary.
        if (!m_consulta.ativa())
            AbreConsulta(m_consulta);
        if (localiza(m_consulta))
            m_consultaAtual = &m_consulta;
    }
    CarregaObjeto(beneficiario, *m_consultaAtual);
    // The row may lie anywhere in the list, so neither end is claimed; the next move finds out.
    DefineFlagsNavegacao(false, false);
    return true;
}

void TColecaoBeneficiario::PrimeiroRra(TContribuinte &beneficiario)
{
    // Closed each time, so the start is always read again, unlike Primeiro, which reuses an open
    // window.
    m_rraPrimeira.fecha();
    AbreJanela(m_rraPrimeira, TipoInicial, BaseInicial, false);
    if (m_consultaAtual->ativa() && !m_consultaAtual->vazia())
        CarregaObjeto(beneficiario, *m_consultaAtual);
    DefineFlagsNavegacao(true, Vazia());
}

void TColecaoBeneficiario::ProximoRra(TContribuinte &beneficiario)
{
    if (m_consultaAtual->ativa()) {
        m_consultaAtual->proximo();
        // Windows hold up to 100 rows: stepping past the hundredth opens the next one after that
        // row's key, at the hundred-and-first. The final window needs no successor.
        if (m_consultaAtual->eof() && m_consultaAtual != &m_rraFim)
            AbreJanela(m_rraProxima, TipoAtual(), BaseAtual(), false);
    } else {
        AbreJanela(m_rraProxima, TipoAtual(), BaseAtual(), false);
    }
    bool fim = EstaNoFim();
    if (!m_consultaAtual->ativa() || m_consultaAtual->vazia()) {
        fim = true;
    } else {
        CarregaObjeto(beneficiario, *m_consultaAtual);
        if (m_consultaAtual->eof())
            fim = true;
    }
    DefineFlagsNavegacao(Vazia(), fim);
}

void TColecaoBeneficiario::AnteriorRra(TContribuinte &beneficiario)
{
    if (m_atual.GetNi().isEmpty()) {
        if (!m_rraFim.ativa())
            AbreJanela(m_rraFim, TipoFinal, BaseFinal, true);
        return;
    }
    m_rraAnterior.fecha();
    // Each step back opens a fresh window ending just before the current key and takes its last
    // row, so the cursor never steps back inside a window.
    AbreJanela(m_rraAnterior, TipoAtual(), BaseAtual(), true);
    bool inicio = EstaNoInicio();
    if (!m_consultaAtual->ativa() || m_consultaAtual->vazia()) {
        inicio = true;
    } else {
        CarregaObjeto(beneficiario, *m_consultaAtual);
        if (m_consultaAtual->bof())
            inicio = true;
    }
    DefineFlagsNavegacao(inicio, Vazia());
}

void TColecaoBeneficiario::UltimoRra(TContribuinte &beneficiario)
{
    // The final window is opened once and then reused, with its cursor sent back to the last row.
    if (!m_rraFim.ativa())
        AbreJanela(m_rraFim, TipoFinal, BaseFinal, true);
    else if (!m_rraFim.vazia()) {
        m_rraFim.ultimo();
        m_consultaAtual = &m_rraFim;
    }
    if (m_consultaAtual->ativa() && !m_consultaAtual->vazia())
        CarregaObjeto(beneficiario, *m_consultaAtual);
    DefineFlagsNavegacao(Vazia(), true);
}

void TColecaoBeneficiario::PosicionaRra(TContribuinte &beneficiario)
{
    m_rraPrimeira.fecha();
    const QString tipo = TipoAtual();
    QString base = BaseInicial;
    if (!m_atual.GetNi().isEmpty()) {
        // One below the current NI, so the list starts at the beneficiary.
        const int largura = tipo == TipoFinal ? LarguraCnpj : LarguraCpf;
        // Subtracting through a number loses the leading zeros, so they are restored to the width
        // of the kind: company base 000000000101 becomes 000000000100.
        base = CompletaZerosNumero(BaseAtual().toLongLong() - 1, largura);
    }
    AbreJanela(m_rraPrimeira, tipo, base, false);
    if (m_consultaAtual->ativa() && !m_consultaAtual->vazia())
        CarregaObjeto(beneficiario, *m_consultaAtual);
}

QString TColecaoBeneficiario::NiExtremo(bool ascendente)
{
    Consulta consulta(Consulta::Direcao::Unidirecional);
    consulta.defineTransacao(m_transacaoDeclaracao);
    // Kind sorts before number, so with both kinds present the ascending extreme is the lowest
    // person's number and the descending one is the highest company number. Only the first row is
    // used.
    consulta.defineSql(SqlLancamentos + (ascendente ? QStringLiteral("order by 1, 2 ")
                                                    : QStringLiteral("order by 1 desc, 2 desc ")));
    if (!AbreDataSet(consulta) || consulta.vazia())
        return QString();
    return consulta.campo(QStringLiteral("NI")).texto();
}

bool TColecaoBeneficiario::TemLancamentos()
{
    const QString tipo = TipoAtual();
    // The number is compared whole, so the base is padded to its width: a person's 1234567 is
    // searched as 001234567.
    const QString ni = CompletaZeros(BaseAtual(), tipo == TipoFinal ? LarguraCnpj : LarguraCpf);
    Consulta consulta(Consulta::Direcao::Unidirecional);
    consulta.defineTransacao(m_transacaoDeclaracao);
    consulta.defineSql(SqlLancamentosDoBeneficiario);
    consulta.defineParametro(0, tipo);
    consulta.defineParametro(1, ni);
    consulta.defineParametro(2, tipo);
    consulta.defineParametro(3, ni);
    // One row from either table is enough; a query that fails to open also answers false.
    return AbreDataSet(consulta) && !consulta.vazia();
}
