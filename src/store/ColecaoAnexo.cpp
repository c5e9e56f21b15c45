/*
 * Keeps the FONTES rows of one declaration: it lists them, steps through them, finds one by key or
 * number, and inserts, updates or deletes it. The constructor attaches the declaration's file and
 * prepares the statements on a single shared transaction; a list is opened only when something
 * first needs a row. Saving runs a stored procedure, commits and closes the list, so the next
 * lookup or move opens it again and returns to the last key seen. Processes and funds also have
 * their own queries, which leave the list's position alone. Loaders copy a row into a source
 * object, and most of them fetch its totals too.
 */
#include "store/ColecaoAnexo.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/declaracao/Resumo.h"
#include "domain/declaracao/Zelm.h"
#include "store/ColecaoZelm.h"
#include "store/ColecoesZelm.h"

#include <utility>

namespace {

// Courts as the source holds them, and as FONTES stores them (0 for none).
constexpr uint8_t JusticaFederal = 0;
// In memory 0 is a real court, so a missing one needs SemTipoProcesso; in the table 0 means none
// and each court is stored one higher. A federal process is 0 here and 1 in FONTES.
constexpr uint8_t JusticaTrabalho = 1;
constexpr uint8_t JusticaEstadual = 2;

// Both texts must keep the same condition, or the count would disagree with the list. They end
// inside the WHERE clause because PreparaListaPorTipo appends a further " and ..." to each.
const QString SelecaoFontes = QStringLiteral("Select * from FONTES where FONTE_DK > 1");
const QString ContagemFontes = QStringLiteral("Select count(*) As Total from FONTES where FONTE_DK > 1");

// Any stored number outside 1 to 3, including 0, becomes SemTipoProcesso. TipoProcessoDe is the
// inverse, and a court added to one switch must be added to the other.
uint8_t JusticaDe(int32_t tipoProcesso)
{
    switch (tipoProcesso) {
    case 1:
        return JusticaFederal;
    case 2:
        return JusticaTrabalho;
    case 3:
        return JusticaEstadual;
    default:
        return TZelmAnexo::SemTipoProcesso;
    }
}

int32_t TipoProcessoDe(uint8_t justica)
{
    switch (justica) {
    case JusticaFederal:
        return 1;
    case JusticaTrabalho:
        return 2;
    case JusticaEstadual:
        return 3;
    default:
        return 0;
    }
}

// A key that is empty or not a number gives an invalid QVariant instead of 0, so a source not yet
// stored is never confused with a row whose key is 0.
QVariant ChaveInteira(const QString &chave)
{
    bool ok = false;
    const int valor = chave.toInt(&ok);
    return ok ? QVariant(valor) : QVariant();
}

// A source's stored number: a process keeps its own kind, anything else is
// read as a fund's CNPJ, whatever kind the source object was made for; a
// person's number (IN_PF_PJ "1") gets its check digits back by its length.
void CarregaNumero(TDeclaranteAnexo &identificacao, int16_t tipoFonte, const QString &numero, bool pessoa)
{
    // The person flag wins over the kind of source, so tipoFonte matters only when IN_PF_PJ is not
    // "1".
    if (pessoa)
        identificacao.SetTipo(tniPorTamanho);
    else
        identificacao.SetTipo(tipoFonte == TDeclaranteAnexo::TipoProcesso ? tniProcesso : tniCnpj);
    identificacao.SetBaseTolerante(numero);
}

// The lawyer as stored; an empty number clears the one the object held.
void CarregaAdvogado(TAdvogadoAnexo &advogado, const QString &numero, const QString &nome)
{
    // The number alone decides: a row with a lawyer's name but no number loads as having no
    // lawyer.
    if (numero.isEmpty()) {
        advogado.Limpa();
        return;
    }
    advogado.SetBaseTolerante(numero);
    advogado.Nome().SetTextoTolerante(nome);
}

// Lets CarregaObjeto accept rows of a query that does not return the column asked for.
bool TemColuna(const Consulta &consulta, const QString &coluna)
{
    return consulta.tabela().indiceColuna(coluna) >= 0;
}

} // namespace

TColecaoAnexo::TColecaoAnexo(TZelm &declaracao, TColecoesZelm &colecoes, int16_t tipo)
    : m_declaracao(declaracao), m_colecoes(colecoes), m_tipo(tipo)
{
    m_transacaoDeclaracao = &colecoes.TransacaoFontes();
    AbreBancoDeclaracao(TColecaoZelm::NomeArquivo(declaracao), false);
    // After a failed attach the statements below stay without transaction and SQL.
    if (EstadoProcesso::Abortado || EstadoProcesso::BancoIndisponivel)
        return;
    m_procedimento.defineTransacao(m_transacaoDeclaracao);
    m_procedimento.defineNome(QStringLiteral("INCLUI_ATU_FONTE"));
    PreparaListaAnexos();
    m_comando.defineTransacao(m_transacaoDeclaracao);
    m_comando.defineSql(QStringLiteral("EXECUTE PROCEDURE EXCLUI_FONTE(?)"));
    // Each query is only prepared here. The order of the question marks is the order of the
    // indexes given to defineParametro: for BUSCA_PROCESSO, 0 is the number and 1 the stored
    // court.
    const std::pair<Consulta *, QString> consultas[] = {
        {&m_consultaBuscaProcesso, QStringLiteral("SELECT * FROM BUSCA_PROCESSO(?, ?)")},
        {&m_consultaNavegaProcesso, QStringLiteral("SELECT * FROM NAVEGA_PROCESSO(?, ?)")},
        {&m_consultaNavegaFundo, QStringLiteral("SELECT * FROM NAVEGA_FUNDO(?, ?)")},
        {&m_consultaPosicaoFundo,
         QStringLiteral("SELECT COUNT(*) AS POSICAO FROM FONTES "
                        "WHERE (IN_TIPO = 0) AND ((FONTE_DK > 1) AND (FONTE_DK < ?))")},
        {&m_consultaPesquisaFundos, QStringLiteral("SELECT * FROM PESQUISAR_FC(?, ?, ?, ?)")},
        {&m_consultaPesquisaProcessos,
         QStringLiteral("SELECT * FROM PESQUISAR_PROCESSO(?, ?, ?, ?, ?, ?, ?)")},
    };
    for (const auto &[consulta, sql] : consultas) {
        consulta->defineTransacao(m_transacaoDeclaracao);
        consulta->defineSql(sql);
    }
}

TColecaoAnexo::~TColecaoAnexo()
{
    // An exception that leaves a destructor terminates the program, so the one thrown when a test
    // intercepts the end of the process is stopped here.
    try {
        SalvaAlteracoesRetendo();
    } catch (const EstadoProcesso::EncerramentoInterceptado &) {
        // A test saw the process end; nothing more to do here.
    }
}

// Written and sought by the same rule, so that a source is found again
// whatever the declarant's own kind.
QString TColecaoAnexo::DigitoIdentificacao(const TDeclaranteAnexo &identificacao)
{
    // Processes share "2" with CNPJ holders, so this digit alone does not tell them apart on
    // reading; CarregaNumero also needs IN_TIPO for that.
    const TTipoNi tipo = identificacao.GetTipo();
    return tipo == tniCnpj || tipo == tniProcesso ? QStringLiteral("2") : QStringLiteral("1");
}

// Lists ---------------------------------------------------------------------

void TColecaoAnexo::PreparaListas(const QString &selecao, const QString &contagem)
{
    // The list is left closed. GaranteConsultaAberta, the navigation methods or the base's
    // Primeiro open it later with the new SQL.
    m_consulta.fecha();
    m_consulta.defineTransacao(m_transacaoDeclaracao);
    m_consulta.defineSql(selecao);
    m_consultaContagem.fecha();
    m_consultaContagem.defineTransacao(m_transacaoDeclaracao);
    m_consultaContagem.defineSql(contagem);
    m_consultaAtual = &m_consulta;
    // The count follows the list it now counts.
    m_quantidade = -1;
}

void TColecaoAnexo::PreparaListaAnexos()
{
    PreparaListas(SelecaoFontes + QStringLiteral(" order by IN_TIPO, NR_PF_PJ"), ContagemFontes);
}

void TColecaoAnexo::PreparaListaPorTipo(int16_t tipo)
{
    // The kind is a number of ours, never typed text.
    const QString filtro = QStringLiteral(" and IN_TIPO = ") + QString::number(tipo);
    // The filter goes to the list and to the count alike. Kind 0 gives "where FONTE_DK > 1 and
    // IN_TIPO = 0" in both, and only the list gets the order.
    PreparaListas(SelecaoFontes + filtro + QStringLiteral(" order by IN_PF_PJ, NR_PF_PJ"),
                  ContagemFontes + filtro);
}

// Only the SQL of the list changes: the transaction, the count query and the cached count stay
// those of the list prepared before.
void TColecaoAnexo::PreparaListaImpressao()
{
    m_consulta.fecha();
    m_consulta.defineSql(QStringLiteral("Select * from FONTES_IMPRESSAO"));
    m_consultaAtual = &m_consulta;
}

void TColecaoAnexo::AbreConsulta(Consulta &consulta)
{
    consulta.fecha();
    AbreDataSet(consulta);
}

bool TColecaoAnexo::GaranteConsultaAberta()
{
    return m_consulta.ativa() || AbreDataSet(m_consulta);
}

// Saving closes the list, and a plain reopening would lose the user's place. With keys 5, 8 and 12
// in list order and 8 just saved, Proximo reopens, finds 8 and moves on to 12. An open list is not
// touched, and a key of 1 or less is not sought because the lists leave such rows out.
void TColecaoAnexo::ReabreNaUltimaChave()
{
    if (m_consulta.ativa() || !AbreDataSet(m_consulta))
        return;
    if (m_ultimaChave > 1)
        m_consulta.tabela().localiza({QStringLiteral("FONTE_DK")}, {m_ultimaChave});
}

// Primeiro needs no such override, since the base opens the query again there.
void TColecaoAnexo::Anterior()
{
    ReabreNaUltimaChave();
    TColecao::Anterior();
}

void TColecaoAnexo::Proximo()
{
    ReabreNaUltimaChave();
    TColecao::Proximo();
}

void TColecaoAnexo::Ultimo()
{
    ReabreNaUltimaChave();
    TColecao::Ultimo();
}

// Loaders -------------------------------------------------------------------

bool TColecaoAnexo::CarregaIdentificacao(TAnexoFC &fonte, Consulta &linha)
{
    // Being at both ends at once marks an empty position or a count of zero. The object is cleared
    // and the answer false tells the loaders to read no further column.
    if (EstaNoFim() && EstaNoInicio()) {
        fonte.Limpa();
        return false;
    }
    // Remembered so that ReabreNaUltimaChave can come back to this row after the list is closed.
    m_ultimaChave = linha.campo(QStringLiteral("FONTE_DK")).inteiro();
    fonte.SetChaveFonte(QString::number(m_ultimaChave));
    const int16_t tipoFonte = static_cast<int16_t>(linha.campo(QStringLiteral("IN_TIPO")).inteiro());
    const bool pessoa = linha.campo(QStringLiteral("IN_PF_PJ")).texto() == u"1";
    TDeclaranteAnexo &identificacao = fonte.Declarante();
    // A person's number is cut to its first 9 characters, the CPF without its two check digits;
    // other numbers keep up to 20.
    CarregaNumero(identificacao, tipoFonte,
                  linha.campo(QStringLiteral("NR_PF_PJ")).texto().left(pessoa ? 9 : 20), pessoa);
    identificacao.Nome().SetTextoTolerante(linha.campo(QStringLiteral("NM_NM_EMPR")).texto());
    identificacao.SetTipoFonte(tipoFonte);
    return true;
}

void TColecaoAnexo::CarregaObjeto(TAnexoFC &fonte, Consulta &linha)
{
    if (!CarregaIdentificacao(fonte, linha))
        return;
    CarregaAdvogado(fonte.Advogado(), linha.campo(QStringLiteral("NR_ADVOGADO")).texto().left(20),
                    linha.campo(QStringLiteral("NM_ADVOGADO")).texto());
    // When the query lacks the column, the object keeps the court it already had.
    if (TemColuna(linha, QStringLiteral("TIPO_PROCESSO")))
        fonte.SetTipoProcesso(JusticaDe(linha.campo(QStringLiteral("TIPO_PROCESSO")).inteiro()));
    CarregaResumo(fonte);
}

// Unlike CarregaObjeto, this reads the lawyer's stored kind, requires the TIPO_PROCESSO column and
// does not load the totals.
void TColecaoAnexo::CarregaObjetoCompleto(TAnexoFC &fonte, Consulta &linha)
{
    if (!CarregaIdentificacao(fonte, linha))
        return;
    TAdvogadoAnexo &advogado = fonte.Advogado();
    advogado.SetTipo(tniPorTamanho);
    advogado.SetBaseTolerante(linha.campo(QStringLiteral("NR_ADVOGADO")).texto().left(20));
    const QString tipoAdvogado = linha.campo(QStringLiteral("IN_PF_PJ_ADVOGADO")).texto().trimmed();
    // The number is first taken by its length, then the stored kind has the last word; a value
    // other than "1" or "2" leaves the kind to the length. Trimming removes any padding that would
    // defeat the comparison.
    advogado.SetTipo(tipoAdvogado == u"1" ? tniCpf : tipoAdvogado == u"2" ? tniCnpj : tniPorTamanho);
    advogado.Nome().SetTextoTolerante(linha.campo(QStringLiteral("NM_ADVOGADO")).texto());
    fonte.SetTipoProcesso(JusticaDe(linha.campo(QStringLiteral("TIPO_PROCESSO")).inteiro()));
}

// The key comes under another column name here, and m_ultimaChave is not changed, so the list's
// place is kept.
void TColecaoAnexo::CarregaProcessoValor(TAnexoFC &fonte, Consulta &linha)
{
    fonte.SetChaveFonte(QString::number(linha.campo(QStringLiteral("E_FONTE_DK")).inteiro()));
    TDeclaranteAnexo &identificacao = fonte.Declarante();
    identificacao.SetTipo(tniProcesso);
    identificacao.SetBaseTolerante(linha.campo(QStringLiteral("NR_PF_PJ")).texto().left(20));
    identificacao.SetTipoFonte(static_cast<int16_t>(linha.campo(QStringLiteral("IN_TIPO")).inteiro()));
    CarregaAdvogado(fonte.Advogado(), linha.campo(QStringLiteral("NR_ADVOGADO")).texto().left(20),
                    linha.campo(QStringLiteral("NM_ADVOGADO")).texto());
    fonte.SetTipoProcesso(JusticaDe(linha.campo(QStringLiteral("TIPO_PROCESSO")).inteiro()));
}

// No key is passed, and each caller sets the source's key before calling; keep that order.
void TColecaoAnexo::CarregaResumo(TAnexoFC &fonte)
{
    m_colecoes.Resumos().CarregaResumo(fonte.GetResumo());
}

// Locating and saving -------------------------------------------------------

bool TColecaoAnexo::LocalizaAnexo(TAnexoFC &fonte)
{
    // A key, when present, is the only criterion. Without one, a process is sought by number and
    // court, since the same number may exist in two courts, and any other source by digit and
    // number. A match becomes the list's current row, which CarregaAnexo then loads.
    if (!GaranteConsultaAberta())
        return false;
    TabelaMemoria &tabela = m_consulta.tabela();
    const TDeclaranteAnexo &identificacao = fonte.Declarante();
    if (!fonte.GetChaveFonte().isEmpty())
        return tabela.localiza({QStringLiteral("FONTE_DK")}, {ChaveInteira(fonte.GetChaveFonte())});
    const QString digito = DigitoIdentificacao(identificacao);
    if (identificacao.GetTipo() == tniProcesso)
        return tabela.localiza(
            {QStringLiteral("IN_PF_PJ"), QStringLiteral("NR_PF_PJ"), QStringLiteral("TIPO_PROCESSO")},
            {digito, identificacao.GetBase(), TipoProcessoDe(fonte.GetTipoProcesso())});
    if (!tabela.localiza({QStringLiteral("IN_PF_PJ"), QStringLiteral("NR_PF_PJ")},
                         {digito, identificacao.GetBase()}))
        return false;
    // SalvaAnexo writes the object's name back, so an empty one is filled from the row found;
    // otherwise the save would erase the stored name.
    if (identificacao.Nome().GetTexto().isEmpty())
        fonte.Declarante().Nome().SetTextoTolerante(m_consulta.campo(QStringLiteral("NM_NM_EMPR")).texto());
    return true;
}

bool TColecaoAnexo::CarregaAnexo(TAnexoFC &fonte)
{
    if (!LocalizaAnexo(fonte))
        return false;
    fonte.LiberaColecoes();
    CarregaObjeto(fonte, m_consulta);
    return true;
}

void TColecaoAnexo::IncrementaQuantidade()
{
    // Quantidade() is called because the field may hold -1 for "not counted", which would give 0.
    // Clearing both flags stops the list from passing for empty once it has a row.
    m_quantidade = Quantidade() + 1;
    DefineFlagsNavegacao(false, false);
}

void TColecaoAnexo::GravaResumoNovo(TAnexoFC &fonte)
{
    TResumo &resumo = fonte.GetResumo();
    resumo.Zera();
    m_colecoes.Resumos().SalvaResumo(resumo);
}

void TColecaoAnexo::SalvaAnexo(TAnexoFC &fonte)
{
    if (LocalizaAnexo(fonte)) {
        SalvaFonte(fonte);
        return;
    }
    // This must come before SalvaFonte: counting after the insert would already include the new
    // row and add it twice. With 4 rows stored the count becomes 5.
    IncrementaQuantidade();
    if (SalvaFonte(fonte)) {
        GravaResumoNovo(fonte);
        return;
    }
    // A source kept under its key outside the current list was updated:
    // its totals stand, and the list is counted again.
    m_quantidade = -1;
}

// Answers true only when a row was inserted; an update, a failed call and a declaration without a
// key all answer false. SalvaAnexo and SalvaProcesso rely on this to write zeroed totals for new
// sources only.
bool TColecaoAnexo::SalvaFonte(TAnexoFC &fonte)
{
    if (m_declaracao.GetChaveFonte().isEmpty())
        return false;
    const TDeclaranteAnexo &identificacao = fonte.Declarante();
    const TAdvogadoAnexo &advogado = fonte.Advogado();
    // Without a lawyer all three columns are sent empty, which clears one stored earlier.
    const bool temAdvogado = advogado.Preenchido();
    Procedimento &p = m_procedimento;
    p.defineParametro(QStringLiteral("FONTE_DK"), ChaveInteira(fonte.GetChaveFonte()));
    p.defineParametro(QStringLiteral("IN_PF_PJ"), DigitoIdentificacao(identificacao));
    p.defineParametro(QStringLiteral("NR_PF_PJ"), identificacao.GetBase());
    p.defineParametro(QStringLiteral("NM_NM_EMPR"), identificacao.Nome().GetTexto());
    p.defineParametro(QStringLiteral("IN_TIPO"), identificacao.GetTipoFonte());
    // The numeric value of TTipoNi is what gets stored, so renumbering that enumeration would
    // change the meaning of existing rows.
    p.defineParametro(QStringLiteral("IN_PF_PJ_ADVOGADO"),
                      temAdvogado ? QString::number(advogado.GetTipo()) : QString());
    p.defineParametro(QStringLiteral("NR_ADVOGADO"), temAdvogado ? advogado.GetBase() : QString());
    p.defineParametro(QStringLiteral("NM_ADVOGADO"), temAdvogado ? advogado.Nome().GetTexto() : QString());
    p.defineParametro(QStringLiteral("TIPO_PROCESSO"), TipoProcessoDe(fonte.GetTipoProcesso()));
    IniciaTransacao();
    if (!ExecutaProcedure(p))
        return false;
    // The procedure returns the key for inserts and updates alike; it goes into the object and
    // becomes the place where the list reopens.
    m_ultimaChave = p.saida(QStringLiteral("FONTE_DK_OUT")).inteiro();
    fonte.SetChaveFonte(QString::number(m_ultimaChave));
    const bool inserida = p.saida(QStringLiteral("RESULTADO")).inteiro() == 1;
    SalvaAlteracoes();
    // The hard commit ends the reading of the lists: the next lookup reads
    // them again, with this row.
    m_consulta.fecha();
    return inserida;
}

void TColecaoAnexo::ExcluiAnexo(TAnexoFC &fonte)
{
    // Earlier pending changes are committed first, apart from the deletion. If the deletion fails,
    // the list stays as it was; otherwise the full list is prepared again, even if one kind was
    // being shown, and its count is discarded.
    SalvaAlteracoesRetendo();
    m_comando.defineParametro(0, ChaveInteira(fonte.GetChaveFonte()));
    if (!ExecutaConsulta(m_comando))
        return;
    PreparaListaAnexos();
    SalvaAlteracoesRetendo();
}

// Judicial processes --------------------------------------------------------

bool TColecaoAnexo::BuscaProcesso(TAnexoFC &fonte)
{
    Consulta &consulta = m_consultaBuscaProcesso;
    consulta.fecha();
    consulta.defineParametro(0, fonte.Declarante().GetBase());
    // A process without a court is sought among those stored without one.
    consulta.defineParametro(1, TipoProcessoDe(fonte.GetTipoProcesso()));
    if (!AbreDataSet(consulta))
        return false;
    // Being at the end right after opening means no row matched; the source and m_posicaoProcesso
    // then keep their values.
    const bool achou = !consulta.eof();
    if (achou) {
        fonte.SetChaveFonte(QString::number(consulta.campo(QStringLiteral("FONTE_DK")).inteiro()));
        m_posicaoProcesso = consulta.campo(QStringLiteral("POSICAO")).inteiro();
        CarregaAdvogado(fonte.Advogado(), consulta.campo(QStringLiteral("NR_ADVOGADO")).texto(),
                        consulta.campo(QStringLiteral("NM_ADVOGADO")).texto());
        CarregaResumo(fonte);
    }
    consulta.fecha();
    return achou;
}

void TColecaoAnexo::SalvaProcesso(TAnexoFC &fonte)
{
    const auto comoProcesso = [](TAnexoFC &processo) {
        processo.Declarante().SetTipoFonte(TAnexoFC::TipoProcesso);
        processo.Declarante().SetTipo(tniProcesso);
    };
    comoProcesso(fonte);
    // The search overwrites key, lawyer and totals of the object it receives, so it works on a
    // copy and what was entered in fonte survives to be saved.
    TAnexoFC trabalho(m_declaracao, TAnexoFC::TipoProcesso);
    fonte.CopiaPara(trabalho);
    comoProcesso(trabalho);
    if (BuscaProcesso(trabalho)) {
        // A source that has no key yet takes the stored one: the same
        // process is never stored twice.
        if (fonte.GetChaveFonte().isEmpty())
            fonte.SetChaveFonte(trabalho.GetChaveFonte());
        SalvaFonte(fonte);
        return;
    }
    // Another number or court is another process.
    trabalho.SetChaveFonte(QString());
    // If fonte had key 7 and its number was changed to one not stored, row 7 stays as it is, a new
    // row is inserted, say 12, and fonte takes key 12.
    IncrementaQuantidade();
    if (SalvaFonte(trabalho))
        GravaResumoNovo(trabalho);
    trabalho.CopiaPara(fonte);
}

void TColecaoAnexo::NavegaProcesso(TAnexoFC &fonte, const QString &direcao)
{
    Consulta &consulta = m_consultaNavegaProcesso;
    consulta.fecha();
    if (direcao != DirecaoPrimeiro && direcao != DirecaoUltimo)
        consulta.defineParametro(0, ChaveInteira(fonte.GetChaveFonte()));
    consulta.defineParametro(1, direcao);
    if (!AbreDataSet(consulta))
        return;
    // With no row in the requested direction the source stays as it was, so the caller remains on
    // the same process.
    if (!consulta.eof()) {
        TDeclaranteAnexo &identificacao = fonte.Declarante();
        identificacao.SetTipo(tniProcesso);
        identificacao.SetNiTolerante(consulta.campo(QStringLiteral("NR_PF_PJ")).texto());
        identificacao.Nome().SetTextoTolerante(consulta.campo(QStringLiteral("NM_NM_EMPR")).texto());
        // A stored 0 does not overwrite the court the object already holds.
        const uint8_t justica = JusticaDe(consulta.campo(QStringLiteral("TIPO_PROCESSO")).inteiro());
        if (justica != TZelmAnexo::SemTipoProcesso)
            fonte.SetTipoProcesso(justica);
        fonte.SetChaveFonte(QString::number(consulta.campo(QStringLiteral("FONTE_DK")).inteiro()));
        CarregaAdvogado(fonte.Advogado(), consulta.campo(QStringLiteral("NR_ADVOGADO")).texto(),
                        consulta.campo(QStringLiteral("NM_ADVOGADO")).texto());
        CarregaResumo(fonte);
    }
    consulta.fecha();
}

// Funds and clubs -----------------------------------------------------------

void TColecaoAnexo::NavegaFundo(TAnexoFC &fonte, const QString &direcao)
{
    Consulta &consulta = m_consultaNavegaFundo;
    consulta.fecha();
    if (direcao != DirecaoPrimeiro && direcao != DirecaoUltimo)
        consulta.defineParametro(0, ChaveInteira(fonte.GetChaveFonte()));
    consulta.defineParametro(1, direcao);
    if (!AbreDataSet(consulta))
        return;
    if (!consulta.eof()) {
        fonte.SetChaveFonte(QString::number(consulta.campo(QStringLiteral("FONTE_DK")).inteiro()));
        TDeclaranteAnexo &identificacao = fonte.Declarante();
        // The person flag is fixed at false, so the number is read as a CNPJ.
        CarregaNumero(identificacao, TAnexoFC::TipoFundo, consulta.campo(QStringLiteral("NR_PF_PJ")).texto(),
                      false);
        identificacao.Nome().SetTextoTolerante(consulta.campo(QStringLiteral("NM_NM_EMPR")).texto());
        CarregaResumo(fonte);
    }
    consulta.fecha();
}

// Gives the fund's place in key order, starting at 1, by counting the funds with smaller keys.
// With funds 2, 5 and 9, key 9 has two before it and gets 3. The answer is 0 when the query cannot
// be opened.
int32_t TColecaoAnexo::PosicaoFundo(const TAnexoFC &fonte)
{
    Consulta &consulta = m_consultaPosicaoFundo;
    consulta.fecha();
    consulta.defineParametro(0, ChaveInteira(fonte.GetChaveFonte()));
    int32_t posicao = 0;
    if (AbreDataSet(consulta) && !consulta.eof())
        posicao = consulta.campo(QStringLiteral("POSICAO")).inteiro() + 1;
    consulta.fecha();
    return posicao;
}
