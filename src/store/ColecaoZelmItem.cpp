/*
 * Walks, finds and counts the stored items of one source, either as one forward listing or as
 * windows of rows opened around the last loaded key. SetModoSequencial picks between the two and
 * must run before navigation, because it prepares the queries and points m_consultaAtual at one of
 * them. The loading methods move that query or its row, hand the row to CarregaObjeto and then set
 * the navigation flags. Loading also records m_ultimaChave, from which the next window is opened.
 * The queries share the declaration's transaction, and AbreConsulta commits retaining before it
 * opens one.
 */
#include "store/ColecaoZelmItem.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "store/ColecaoZelm.h"
#include "store/ConsultaPorChaves.h"
#include "store/fb/Transacao.h"

namespace {
// The eight inputs are, in order, item key, source key, code, beneficiary type, beneficiary base,
// process, court and municipality. DefineLocalizacao binds them by position, so the two must
// change together.
const QString TextoLocalizacao =
    QStringLiteral("Select * from BUSCA_ZELM_ITEM(?, ?, ?, ?, ?, ?, ?, ?) order by ZELM_ITEM_DK");

// Each order ends in ZELM_ITEM_DK, so rows equal in the other columns still come in key order.
QString TextoListagem(uint8_t ordem)
{
    QString ordenacao;
    switch (ordem) {
    case TColecaoZelmItem::OrdemChave:
        // The identity index holds this order, so the engine walks it with
        // no sort and no second lookup of each row by its key.
        return QStringLiteral("SELECT * FROM V_ZELM_ITEM_LINHA WHERE E_FONTE_DK = ? "
                              "ORDER BY TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, ZELM_ITEM_DK");
    case TColecaoZelmItem::OrdemBeneficiario:
        ordenacao = QStringLiteral("E_IN_PF_PJ, E_NR_PF_PJ, TRIB_TRIBU, ZELM_ITEM_DK");
        break;
    // OrdemNatural and OrdemVerificacao both land here, as does a value outside the enum.
    default:
        ordenacao = QStringLiteral("ZELM_ITEM_DK");
        break;
    }
    return ConsultaPorChaves(QStringLiteral("ZELM_ITENS"), QStringLiteral("V_ZELM_ITEM_LINHA"),
                             QStringLiteral("ZELM_ITEM_DK"), QStringLiteral("E_FONTE_DK = ?"), ordenacao);
}
} // namespace

// The navigation windows around the last key.
struct TColecaoZelmItem::Janelas
{
    // All four are bidirectional because Anterior and Proximo step either way inside whichever
    // window is current, and two of them are entered at their last row.
    Consulta primeira{Consulta::Direcao::Bidirecional};
    Consulta anterior{Consulta::Direcao::Bidirecional};
    Consulta proxima{Consulta::Direcao::Bidirecional};
    Consulta ultima{Consulta::Direcao::Bidirecional};
};

TColecaoZelmItem::TColecaoZelmItem(TZelm &declaracao, TZelmAnexo &fonte, Transacao &transacao,
                                   GravaResumo gravaResumo, bool somenteLeitura)
    : m_declaracao(declaracao), m_fonte(fonte), m_gravaResumo(std::move(gravaResumo)),
      m_somenteLeitura(somenteLeitura)
{
    // The base version is enough here: the override adds work only when interactive mode is
    // switched off.
    TColecao::SetModoInterativo(true);
    m_transacaoDeclaracao = &transacao;
    AbreBancoDeclaracao(TColecaoZelm::ArquivoDe(m_declaracao), false);
    // After an abort the item copies and the query texts are left unmade, so the object is fit
    // only to be destroyed. The destructor tests the same flag before FimLote.
    if (EstadoProcesso::Abortado)
        return;
    // The source is the declaration itself when both references name the same object; keys are not
    // compared. The loaders use this marker as the sheet on which a code is looked up.
    m_marcadorFonte = &fonte == &declaracao ? QStringLiteral("0") : QStringLiteral("1");
    m_copiaCarregada = std::make_unique<TZelmItem>(declaracao, fonte);
    m_itemConflito = std::make_unique<TZelmItem>(declaracao, fonte);
    m_estadoGravado = std::make_unique<TZelmItem>(declaracao, fonte);
    for (Consulta *consulta :
         {&m_consulta, &m_consultaContagem, &m_comando, &m_consultaJudicial, &m_consultaIsento,
          &m_consultaItensBeneficiario, &m_localizacaoSequencial, &m_listagem})
        consulta->defineTransacao(&transacao);
    if (!m_somenteLeitura) {
        for (Procedimento *procedimento : {&m_procedimento, &m_procedimentoJudicial, &m_procedimentoIsento})
            procedimento->defineTransacao(&transacao);
        m_procedimento.defineNome(QStringLiteral("INCLUI_ATU_ZELM_ITEM"));
        m_procedimentoJudicial.defineNome(QStringLiteral("INCLUI_ATU_JUDICIAL"));
        m_procedimentoIsento.defineNome(QStringLiteral("INCLUI_ATU_ISENTO"));
        // This is the resting text of m_comando. SetModoImportacao borrows the command for other
        // statements and must put this one back.
        m_comando.defineSql(QStringLiteral("EXECUTE PROCEDURE EXCLUI_ZELM_ITEM(?, ?, ?, ?)"));
    }
    m_consultaJudicial.defineSql(QStringLiteral("SELECT * FROM JUDICIAIS WHERE E_ZELM_ITEM_DK = ?"));
    m_consultaIsento.defineSql(QStringLiteral("SELECT * FROM ISENTOS WHERE E_ZELM_ITEM_DK = ?"));
    m_consultaItensBeneficiario.defineSql(QStringLiteral("SELECT * FROM ZELM_ITENS_DO_BENEF(?, ?)"));
    m_consultaContagem.defineSql(QStringLiteral("Select TOTAL FROM TOTAL_ZELM_ITENS(?)"));
    m_consultaContagem.defineParametro(0, ChaveFonteInteira());
}

TColecaoZelmItem::~TColecaoZelmItem()
{
    // The sequential configuration ends with a full commit, the navigation with a retaining one.
    // FimLote comes after it, and only for a writable collection that was left in bulk mode.
    if (m_sequencial)
        SalvaAlteracoes();
    else
        SalvaAlteracoesRetendo();
    if (!ModoInterativo() && !m_somenteLeitura && !EstadoProcesso::Abortado)
        FimLote();
}

QString TColecaoZelmItem::ChaveFonte() const
{
    return m_fonte.GetChaveFonte();
}

// A key that is empty or not a number becomes a null value instead of 0. In the listings a null
// makes E_FONTE_DK = ? match no row.
QVariant TColecaoZelmItem::ChaveFonteInteira() const
{
    bool ok = false;
    const int chave = ChaveFonte().toInt(&ok);
    return ok ? QVariant(chave) : QVariant();
}

// Reads the type from the beneficiary as it stands, so the loaders set the beneficiary's base
// before they ask.
bool TColecaoZelmItem::Empresa(const TZelmItem &item) const
{
    return item.Beneficiario().GetTipo() == tniCnpj;
}

// Configuration ------------------------------------------------------------

void TColecaoZelmItem::SetModoSequencial(bool ligado)
{
    // Pending work is committed before the queries it may concern are closed and replaced.
    SalvaAlteracoesRetendo();
    m_sequencial = ligado;
    if (ligado) {
        // m_consultaAtual may still point into the windows destroyed here, so it must be set to
        // the listing before anything reads it.
        m_janelas.reset();
        m_listagem.fecha();
        // The order is read at this moment: SetOrdem has to come before this call, and a later
        // change waits for the next one. The listing is only prepared here; Primeiro opens it.
        m_listagem.defineSql(TextoListagem(m_ordem));
        m_listagem.defineParametro(0, ChaveFonteInteira());
        m_localizacaoSequencial.fecha();
        m_localizacaoSequencial.defineSql(TextoLocalizacao);
        m_consultaAtual = &m_listagem;
        return;
    }
    m_listagem.fecha();
    // The windows are built once and kept for later calls; only their rows are dropped below.
    if (!m_janelas) {
        m_janelas = std::make_unique<Janelas>();
        m_janelas->primeira.defineSql(QStringLiteral("Select * from BUSCA_ZELM_ITEM_INI(?)"));
        m_janelas->anterior.defineSql(
            QStringLiteral("Select * from BUSCA_ZELM_ITEM_ANT(?, ?) order by ZELM_ITEM_DK"));
        m_janelas->proxima.defineSql(QStringLiteral("Select * from BUSCA_ZELM_ITEM_PROX(?, ?)"));
        m_janelas->ultima.defineSql(
            QStringLiteral("Select * from BUSCA_ZELM_ITEM_FIM(?) order by ZELM_ITEM_DK"));
        for (Consulta *janela :
             {&m_janelas->primeira, &m_janelas->anterior, &m_janelas->proxima, &m_janelas->ultima})
            janela->defineTransacao(m_transacaoDeclaracao);
    }
    for (Consulta *janela :
         {&m_janelas->primeira, &m_janelas->anterior, &m_janelas->proxima, &m_janelas->ultima, &m_consulta})
        janela->fecha();
    m_consulta.defineSql(TextoLocalizacao);
    // The lookup query is current but closed, so the first Proximo or Anterior finds no active
    // query and goes straight to opening a window.
    m_consultaAtual = &m_consulta;
}

// The source key is the first input of the listings and of the first and
// last windows, the second of the other windows and of the lookups.
void TColecaoZelmItem::AbreConsulta(Consulta &consulta)
{
    SalvaAlteracoesRetendo();
    const bool segunda =
        &consulta == &m_consulta || &consulta == &m_localizacaoSequencial ||
        (m_janelas && (&consulta == &m_janelas->anterior || &consulta == &m_janelas->proxima));
    consulta.fecha();
    consulta.defineParametro(segunda ? 1 : 0, ChaveFonteInteira());
    AbreDataSet(consulta);
}

// Leaving interactive mode writes the source's summary before bulk work starts. During an import
// m_controleDuplicatas stays at the 0 that SetModoImportacao gave it.
void TColecaoZelmItem::SetModoInterativo(bool ligado)
{
    TColecao::SetModoInterativo(ligado);
    if (ligado)
        return;
    GravaResumoFonte();
    if (!ModoImportacao())
        m_controleDuplicatas = 1;
}

void TColecaoZelmItem::SetModoImportacao(bool ligado)
{
    // Decided before the base class changes the mode, since afterwards the end of an import could
    // no longer be told from a call that changes nothing.
    const bool terminaImportacao = ModoImportacao() && !ligado && !ModoInterativo();
    if (ligado)
        m_controleDuplicatas = 0;
    else if (!ModoInterativo())
        m_controleDuplicatas = 1;
    if (terminaImportacao) {
        m_comando.defineSql(QStringLiteral("EXECUTE PROCEDURE INSERE_IMPITENS"));
        // The index is activated only when the procedure has succeeded. The deletion text returns
        // to m_comando in either case.
        if (ExecutaConsulta(m_comando)) {
            m_comando.defineSql(QStringLiteral("alter index IMPITENS_IDX1 active"));
            ExecutaConsulta(m_comando);
        }
        m_comando.defineSql(QStringLiteral("EXECUTE PROCEDURE EXCLUI_ZELM_ITEM(?, ?, ?, ?)"));
        SalvaAlteracoesRetendo();
    }
    TColecao::SetModoImportacao(ligado);
}

// Navigation ---------------------------------------------------------------

void TColecaoZelmItem::AbreJanela(Consulta &janela)
{
    // These two windows take the last loaded key as input 0, and AbreConsulta then adds the source
    // key as input 1. The first and last windows take the source key alone.
    if (&janela == &m_janelas->anterior || &janela == &m_janelas->proxima)
        janela.defineParametro(0, m_ultimaChave);
    AbreConsulta(janela);
}

void TColecaoZelmItem::Primeiro()
{
    if (m_sequencial) {
        // Opening the listing again is the only way back to its start, as it is forward only.
        AbreConsulta(m_listagem);
        return;
    }
    if (!m_janelas)
        return;
    Consulta &primeira = m_janelas->primeira;
    // A window still open is reused without a new read, so it shows saved or deleted rows only
    // after FechaJanelasExtremas has closed it.
    if (!primeira.ativa())
        AbreJanela(primeira);
    if (!primeira.vazia()) {
        primeira.primeiro();
        m_consultaAtual = &primeira;
    }
}

void TColecaoZelmItem::Anterior()
{
    if (m_sequencial || !m_janelas)
        return;
    // With no item loaded yet there is no key to go back from, so the walk starts at the end.
    if (m_ultimaChave == -1) {
        Ultimo();
        return;
    }
    Consulta &anterior = m_janelas->anterior;
    if (m_consultaAtual->ativa()) {
        m_consultaAtual->anterior();
        // The step is enough while it lands on a row. At the top of the first window nothing comes
        // before, so no other window is opened.
        if (!m_consultaAtual->bof() || m_consultaAtual == &m_janelas->primeira)
            return;
    }
    // The window is opened from m_ultimaChave, the key of the last row loaded, not of the last row
    // stepped over. If the current window starts at key 40 and 40 was loaded, stepping back passes
    // its top and the new window is asked for with 40.
    AbreJanela(anterior);
    if (!anterior.vazia()) {
        // The previous window comes in ascending key order, so its last row is the nearest one
        // before the key.
        anterior.ultimo();
        m_consultaAtual = &anterior;
    }
}

void TColecaoZelmItem::Proximo()
{
    if (m_sequencial) {
        m_listagem.proximo();
        // A long walk commits retaining now and then, so that the engine
        // keeps no endless transaction open.
        if (m_contadorLinhas <= LimiteLote) {
            // Counting from 0, the counter reaches 50001 after 50001 steps; the next step commits
            // and sets it back to 0.
            ++m_contadorLinhas;
        } else {
            m_contadorLinhas = 0;
            SalvaAlteracoesRetendo();
        }
        return;
    }
    if (!m_janelas)
        return;
    Consulta &proxima = m_janelas->proxima;
    if (m_consultaAtual->ativa()) {
        m_consultaAtual->proximo();
        // Mirrors Anterior: past the end of the last window nothing follows, so the query stays
        // where it is.
        if (!m_consultaAtual->eof() || m_consultaAtual == &m_janelas->ultima)
            return;
    }
    AbreJanela(proxima);
    if (!proxima.vazia()) {
        proxima.primeiro();
        m_consultaAtual = &proxima;
    }
}

void TColecaoZelmItem::Ultimo()
{
    if (m_sequencial) {
        // Reads the listing to its end without loading a row, which is why CarregaUltimo leaves
        // the item untouched in this configuration.
        while (!m_listagem.eof())
            m_listagem.proximo();
        return;
    }
    if (!m_janelas)
        return;
    Consulta &ultima = m_janelas->ultima;
    if (!ultima.ativa())
        AbreJanela(ultima);
    if (!ultima.vazia()) {
        ultima.ultimo();
        m_consultaAtual = &ultima;
    }
}

bool TColecaoZelmItem::ConsultaAtualVazia() const
{
    // A forward listing that went past its last row has nothing to load:
    // the item keeps the last row.
    return m_consultaAtual->vazia() || (m_sequencial && m_consultaAtual->eof());
}

bool TColecaoZelmItem::SemItens(const Consulta &lida)
{
    // A row read proves the source holds items: the count, which reads
    // every item of the source, is made only when it is known already or
    // nothing was read. A known count follows every save and deletion, so a
    // query left from before one is never asked.
    if (m_quantidade < 0 && lida.ativa() && !lida.vazia())
        return false;
    return TColecao::Vazia();
}

bool TColecaoZelmItem::Vazia()
{
    return SemItens(*m_consultaAtual);
}

void TColecaoZelmItem::CarregaPrimeiro(TZelmItem &item)
{
    Primeiro();
    if (!ConsultaAtualVazia())
        CarregaObjeto(item, *m_consultaAtual);
    // The first flag stands for the start of the items and the second for their end. A source with
    // no items is at both.
    DefineFlagsNavegacao(true, SemItens(*m_consultaAtual));
}

void TColecaoZelmItem::CarregaAnterior(TZelmItem &item)
{
    if (!m_sequencial) {
        Anterior();
        if (!ConsultaAtualVazia())
            CarregaObjeto(item, *m_consultaAtual);
    }
    DefineFlagsNavegacao(m_consultaAtual->vazia() || m_consultaAtual->bof(), SemItens(*m_consultaAtual));
}

void TColecaoZelmItem::CarregaProximo(TZelmItem &item)
{
    Proximo();
    // Tested once after the move, so that loading and the end flag agree. Past the last row of a
    // listing the item stays as it was and the end flag is set.
    const bool vazia = ConsultaAtualVazia();
    if (!vazia)
        CarregaObjeto(item, *m_consultaAtual);
    DefineFlagsNavegacao(SemItens(*m_consultaAtual), vazia || m_consultaAtual->eof());
}

void TColecaoZelmItem::CarregaUltimo(TZelmItem &item)
{
    Ultimo();
    if (!m_consultaAtual->vazia() && !m_sequencial)
        CarregaObjeto(item, *m_consultaAtual);
    DefineFlagsNavegacao(SemItens(*m_consultaAtual), true);
}

void TColecaoZelmItem::CarregaAtual(TZelmItem &item)
{
    // A forward listing cannot be repositioned, so only the navigation looks its row up again.
    if (!m_sequencial)
        ReposicionaAtual();
    if (!ConsultaAtualVazia())
        CarregaObjeto(item, *m_consultaAtual);
}

void TColecaoZelmItem::ReposicionaAtual()
{
    // The current query can be empty when a reopened window found no rows. The last loaded key
    // then brings its row back through the lookup query.
    if (!m_consultaAtual->vazia())
        return;
    m_consulta.defineParametro(0, m_ultimaChave);
    AbreConsulta(m_consulta);
    if (!m_consulta.vazia()) {
        m_consulta.primeiro();
        m_consultaAtual = &m_consulta;
    }
}

bool TColecaoZelmItem::UltimaJanelaAtual() const
{
    return m_janelas && m_consultaAtual == &m_janelas->ultima;
}

void TColecaoZelmItem::FechaJanelasExtremas()
{
    if (!m_janelas)
        return;
    // The current window is spared because closing it would lose the row the navigation stands on.
    // The other is read afresh by the next Primeiro or Ultimo.
    for (Consulta *janela : {&m_janelas->primeira, &m_janelas->ultima})
        if (janela != m_consultaAtual)
            janela->fecha();
}

// Lookup -------------------------------------------------------------------

Consulta &TColecaoZelmItem::ConsultaLocalizacao()
{
    // The navigation uses m_consulta so that CarregaItem can make the found row current. Elsewhere
    // a separate query leaves the listing's position alone, and its text is set on first use
    // because SetModoSequencial may not have run.
    if (ModoInterativo() && m_janelas)
        return m_consulta;
    if (m_localizacaoSequencial.sql().isEmpty())
        m_localizacaoSequencial.defineSql(TextoLocalizacao);
    return m_localizacaoSequencial;
}

void TColecaoZelmItem::DefineLocalizacao(Consulta &consulta, const TZelmItem &item, bool comChave)
{
    const QString &chave = item.GetChave();
    // The comparison is between texts: "12" sorts after "0" and is sent as 12, while "0", an empty
    // key and "-1" are sent as null.
    consulta.defineParametro(0, comChave && !chave.isEmpty() && chave > QStringLiteral("0")
                                    ? QVariant(chave.toInt())
                                    : QVariant());
    consulta.defineParametro(1, ChaveFonteInteira());
    consulta.defineParametro(2, item.CodigoRetencao().GetCodigo());
    consulta.defineParametro(3, QString::number(item.Beneficiario().GetTipo()));
    consulta.defineParametro(4, item.Beneficiario().GetBase());
    consulta.defineParametro(5, comChave ? item.Processo().GetTexto() : QString());
    consulta.defineParametro(6, comChave ? item.Vara().GetTexto() : QString());
    consulta.defineParametro(7, comChave ? item.Municipio().GetTexto() : QString());
}

// True means a stored item was found, and its row is left open in the lookup query for
// CarregaItem. False may still have filled in beneficiary data.
bool TColecaoZelmItem::LocalizaItem(TZelmItem &item)
{
    Consulta &consulta = ConsultaLocalizacao();
    consulta.fecha();
    DefineLocalizacao(consulta, item, true);
    if (!AbreDataSet(consulta) || consulta.vazia())
        return false;
    // A row without a positive key describes the beneficiary, not a stored item.
    if (consulta.campo(QStringLiteral("ZELM_ITEM_DK")).inteiro() > 0)
        return true;
    // The item is new but its beneficiary is known: the editor gets the
    // name and the last process data to start from.
    if (ModoInterativo() && item.Beneficiario().Nome().GetTexto().isEmpty()) {
        item.Beneficiario().Nome().SetTexto(consulta.campo(QStringLiteral("NM_NM_EMPR")).texto());
        const QString processo = consulta.campo(QStringLiteral("E_PROCESSO")).texto();
        const QString vara = consulta.campo(QStringLiteral("E_VARA")).texto();
        const QString municipio = consulta.campo(QStringLiteral("E_MUNICIPIO")).texto();
        // The three process fields are replaced together or not at all, so values from two
        // processes are not mixed.
        if (!processo.isEmpty() || !vara.isEmpty() || !municipio.isEmpty()) {
            item.Processo().SetTexto(processo);
            item.Vara().SetTexto(vara);
            item.Municipio().SetTexto(municipio);
        }
        item.InMolestia().SetTexto(consulta.campo(QStringLiteral("IN_MOLESTIA")).texto());
        item.DataLaudo().SetTexto(TextoData(consulta.campo(QStringLiteral("DATA_LAUDO")).data()));
    }
    return false;
}

bool TColecaoZelmItem::CarregaItem(TZelmItem &item)
{
    if (!LocalizaItem(item))
        return false;
    // Neither the mode nor the windows have changed since LocalizaItem, so this is the same query,
    // still on the row it found.
    Consulta &consulta = ConsultaLocalizacao();
    CarregaObjeto(item, consulta);
    if (ModoInterativo() && &consulta == &m_consulta) {
        // The found row becomes the starting point of the navigation. Its neighbours are not
        // known, so both flags stay off unless the source has no items.
        m_consultaAtual = &m_consulta;
        const bool vazia = SemItens(consulta);
        DefineFlagsNavegacao(vazia, vazia);
    }
    return true;
}

bool TColecaoZelmItem::ExisteOutroItem(TZelmItem &item)
{
    if (!ModoInterativo())
        return false;
    // A local query leaves the row and inputs of m_consulta untouched. The key and process data
    // are left out, so the question rests on source, code and beneficiary; bulk mode always
    // answers false.
    Consulta consulta(Consulta::Direcao::Unidirecional);
    consulta.defineTransacao(m_transacaoDeclaracao);
    consulta.defineSql(TextoLocalizacao);
    DefineLocalizacao(consulta, item, false);
    return AbreDataSet(consulta) && consulta.campo(QStringLiteral("ZELM_ITEM_DK")).inteiro() > 0;
}

// Counts -------------------------------------------------------------------

int32_t TColecaoZelmItem::ContaTotal(const QString &sql, const QVariantList &parametros)
{
    Consulta consulta(Consulta::Direcao::Bidirecional);
    consulta.defineTransacao(m_transacaoDeclaracao);
    consulta.defineSql(sql);
    for (int i = 0; i < parametros.size(); ++i)
        consulta.defineParametro(i, parametros[i]);
    if (!AbreDataSet(consulta))
        return 0;
    return consulta.campo(QStringLiteral("Total")).inteiro();
}

int32_t TColecaoZelmItem::TotalItensDeclaracao()
{
    // Counts across all sources, as there is no filter on E_FONTE_DK.
    return ContaTotal(QStringLiteral("Select count(*) As Total from ZELM_ITENS"), {});
}

int32_t TColecaoZelmItem::TotalBeneficiariosFonte(int32_t chaveFonte)
{
    // Reads the figure stored in the summary row instead of counting items.
    return ContaTotal(QStringLiteral("SELECT TOT_BENEF As Total FROM RESUMOS WHERE (E_FONTE_DK = ?)"),
                      {chaveFonte});
}

int32_t TColecaoZelmItem::PosicaoItem(int32_t chaveFonte, int32_t chaveItem)
{
    // A source whose items took their keys one after another (an import, a
    // run of typing) has no gap between its first and last key: the
    // position is then the distance from the first key, read at the two
    // ends of the source's key index. Only a source with gaps is counted,
    // which reads every item up to this one.
    const int32_t primeira = ContaTotal(
        QStringLiteral("SELECT FIRST 1 ZELM_ITEM_DK As Total FROM ZELM_ITENS WHERE E_FONTE_DK = ? "
                       "PLAN (ZELM_ITENS ORDER IDX_ZELM_ITENS_FONTE) ORDER BY E_FONTE_DK, ZELM_ITEM_DK"),
        {chaveFonte});
    const int32_t ultima = ContaTotal(
        QStringLiteral(
            "SELECT FIRST 1 ZELM_ITEM_DK As Total FROM ZELM_ITENS WHERE E_FONTE_DK = ? "
            "PLAN (ZELM_ITENS ORDER IDX_ZELM_ITENS_FONTE_DESC) ORDER BY E_FONTE_DK DESC, ZELM_ITEM_DK DESC"),
        {chaveFonte});
    // With keys 101 to 110 and a stored total of 10, the span 110 - 101 + 1 matches and item 104
    // is at position 4. With the same total and a last key of 112 the span is 12, so the items are
    // counted. The test on the first key also turns away a failed read, which gives 0.
    if (primeira > 0 && chaveItem >= primeira && chaveItem <= ultima &&
        ultima - primeira + 1 == TotalBeneficiariosFonte(chaveFonte))
        return chaveItem - primeira + 1;
    return ContaTotal(QStringLiteral("SELECT COUNT(*) As Total FROM ZELM_ITENS "
                                     "WHERE (E_FONTE_DK = ?) AND (ZELM_ITEM_DK <= ?) "
                                     "PLAN (ZELM_ITENS INDEX (IDX_ZELM_ITENS_FONTE))"),
                      {chaveFonte, chaveItem});
}
