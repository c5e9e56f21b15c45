// Saving and deleting of TColecaoZelmItem, with the commit rhythm of bulk
// work and the summaries kept by difference.

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/declaracao/Resumo.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "domain/mensagens/Erro.h"
#include "store/ColecaoZelmItem.h"
#include "store/ValoresItem.h"
#include "store/fb/Transacao.h"

namespace {
// Outcomes read from RESULTADO. In bulk mode they steer the totals: added and summed rows go in by
// difference, a replaced one invalidates them. SemCompanheiros, like 0, skips the judicial and
// exempt companion rows.
constexpr uint8_t Adicionado = 1;
constexpr uint8_t Substituido = 2;
constexpr uint8_t Somado = 3;
constexpr uint8_t SemCompanheiros = 4;

// The unfilled mask is compared untrimmed, because trimming leaves its slashes and it would not
// count as empty. Empty text, the bare mask and an impossible date such as 31/02/2010 all end as
// 30/12/1899.
QVariant DataParametro(const QString &texto)
{
    const QString limpo = texto.trimmed();
    QDate data;
    if (!limpo.isEmpty() && texto != QStringLiteral("  /  /    "))
        data = QDate::fromString(limpo, QStringLiteral("dd/MM/yyyy"));
    // An unreadable date is stored as no date rather than refused.
    return data.isValid() ? data : QDate(1899, 12, 30);
}

QString TipoNi(const TZelmItem &item)
{
    return QString::number(item.Beneficiario().GetTipo());
}

// Key, revenue code and formatted beneficiary number must all match. SalvaItem compares against
// the loaded copy with this, to tell an edit in place from an item that moved.
bool MesmaIdentidade(const TZelmItem &item, const TZelmItem &outro)
{
    return item.GetChave() == outro.GetChave() &&
           item.CodigoRetencao().GetCodigo() == outro.CodigoRetencao().GetCodigo() &&
           item.Beneficiario().GetNiFormatado() == outro.Beneficiario().GetNiFormatado();
}
} // namespace

// Writes the item's main row, then its companion rows, then the totals, and commits last. Two
// snapshots drive the later steps: m_estadoGravado is the row as stored before this save, the
// "before" side of the totals, and m_copiaCarregada is the item as last loaded or saved. In an
// edit, the copy's key, code and beneficiary must stay old until the companions are settled, since
// the difference decides which of them are removed.
uint8_t TColecaoZelmItem::SalvaItem(TZelmItem &item)
{
    // An item without declaration, source, code or beneficiary cannot be identified, so it leaves
    // before any parameter or snapshot is touched.
    if (m_declaracao.GetChave().isEmpty() || ChaveFonte().isEmpty() ||
        item.CodigoRetencao().GetCodigo().isEmpty() || item.Beneficiario().GetNiFormatado().isEmpty())
        return NadaGravado;
    Procedimento &procedimento = m_procedimento;
    procedimento.limpaParametros();
    procedimento.defineParametro(QStringLiteral("ACAO"), item.GetAcao());
    procedimento.defineParametro(QStringLiteral("CONTROLA_DUPLICATAS"), m_controleDuplicatas);
    bool novo = true;
    QVariant chave;
    QVariant tipoAnterior;
    QVariant niAnterior;
    // Interactive mode looks the row up first, to know whether this is an insert or an edit. Bulk
    // mode skips that lookup, sends a null key and learns the outcome from RESULTADO.
    if (ModoInterativo()) {
        if (!LocalizaItem(item)) {
            m_estadoGravado->Limpa();
            item.CopiaPara(*m_copiaCarregada);
        } else {
            novo = false;
            CarregaItemGravado(*m_estadoGravado, ConsultaLocalizacao());
            // The loaded item changed its identity, so it may now collide with another row. The
            // search uses a copy with a blank key, leaving the item's own key intact. The
            // exception leaves before the transaction is started or anything is written.
            if (!m_copiaCarregada->GetChave().isEmpty() && !MesmaIdentidade(item, *m_copiaCarregada)) {
                item.CopiaPara(*m_itemConflito);
                m_itemConflito->SetChave(QString());
                if (ExisteOutroItem(*m_itemConflito) && !item.GetChave().isEmpty())
                    throw EColecaoError(TErro::CreateTipo(
                        48, item.Beneficiario().GetNiFormatado() + u';' + item.CodigoRetencao().GetCodigo(),
                        TErro::Erro, TErro::BotoesOk, 0));
            }
            chave = m_estadoGravado->GetChave().toInt();
            // The previous type and number are sent only when the beneficiary changed; otherwise
            // both stay null.
            if (item.Beneficiario().GetNiFormatado() != m_copiaCarregada->Beneficiario().GetNiFormatado()) {
                tipoAnterior = TipoNi(*m_copiaCarregada);
                niAnterior = m_copiaCarregada->Beneficiario().GetBase();
            }
        }
    } else {
        // With an empty "before" side, the totals later take the row's amounts in full.
        m_estadoGravado->Limpa();
    }
    procedimento.defineParametro(QStringLiteral("ZELM_ITEM_DK"), chave);
    procedimento.defineParametro(QStringLiteral("E_IN_PF_PJ_ANT"), tipoAnterior);
    procedimento.defineParametro(QStringLiteral("E_NR_PF_PJ_ANT"), niAnterior);
    // A numeric key goes as the number it is, so the run needs no conversion.
    const QVariant fonte = ChaveFonteInteira();
    procedimento.defineParametro(QStringLiteral("E_FONTE_DK"),
                                 fonte.isValid() ? fonte : QVariant(ChaveFonte()));
    procedimento.defineParametro(QStringLiteral("TRIB_TRIBU"), item.CodigoRetencao().GetCodigo());
    procedimento.defineParametro(QStringLiteral("E_IN_PF_PJ"), TipoNi(item));
    procedimento.defineParametro(QStringLiteral("E_NR_PF_PJ"), item.Beneficiario().GetBase());
    procedimento.defineParametro(QStringLiteral("NM_NM_EMPR"), item.Beneficiario().Nome().GetTexto());
    procedimento.defineParametro(QStringLiteral("E_PROCESSO"), item.Processo().GetTexto());
    procedimento.defineParametro(QStringLiteral("E_VARA"), item.Vara().GetTexto());
    procedimento.defineParametro(QStringLiteral("E_MUNICIPIO"), item.Municipio().GetTexto());
    // The rules below follow the code's current attributes.
    BuscaCodigo(item);
    procedimento.defineParametro(QStringLiteral("IN_MOLESTIA"), item.InMolestia().GetTexto());
    procedimento.defineParametro(QStringLiteral("DATA_LAUDO"), DataParametro(item.DataLaudo().GetTexto()));
    procedimento.defineParametro(QStringLiteral("DEDUCAO_ESPECIALIZADA"), QStringLiteral("T"));
    const TCodigoRetencao &codigo = item.CodigoRetencao();
    const bool empresa = Empresa(item);
    ValoresItem::PreparaTributaveis(procedimento, item.Tributaveis(), codigo, empresa);

    // An interactive save starts its own transaction. Bulk saves start one only when none is
    // active, so consecutive rows share it until the batch commit below.
    if (ModoInterativo() || !m_transacaoDeclaracao->ativa())
        IniciaTransacao();
    if (!ExecutaProcedure(procedimento))
        return novo ? Adicionado : Substituido;
    ++m_contadorLinhas;
    const int32_t chaveGravada = procedimento.saida(QStringLiteral("ZELM_ITEM_DK_OUT")).inteiro();
    const auto resultado = static_cast<uint8_t>(procedimento.saida(QStringLiteral("RESULTADO")).inteiro());
    if (!m_sequencial)
        FechaJanelasExtremas();
    // Only an interactive save has a window to keep in step, and it must be open. Bulk and
    // sequential work skip the mirroring.
    if (ModoInterativo() && m_consultaAtual->ativa() && !m_sequencial)
        EspelhaGravacao(novo, item, chaveGravada);
    // A count made now already sees the new row.
    if (novo)
        m_quantidade = m_quantidade < 0 ? Quantidade() : m_quantidade + 1;
    // The companion procedures receive the item's key as a number, so a new item must get its
    // stored key before they run.
    if (item.GetChave().isEmpty())
        item.SetChave(QString::number(chaveGravada));
    m_ultimaChave = chaveGravada;
    item.Processo().CopiaPara(m_copiaCarregada->Processo());
    item.Vara().CopiaPara(m_copiaCarregada->Vara());
    item.Municipio().CopiaPara(m_copiaCarregada->Municipio());
    if (ModoInterativo()) {
        const QString nomeCarregado = m_copiaCarregada->Beneficiario().Nome().GetTexto();
        if (!nomeCarregado.isEmpty() && nomeCarregado != item.Beneficiario().Nome().GetTexto()) {
            // Only the descriptive data: the key, code and beneficiary must
            // still tell the companions below that the item moved.
            m_copiaCarregada->Beneficiario().Nome().SetTextoTolerante(item.Beneficiario().Nome().GetTexto());
            item.InMolestia().CopiaPara(m_copiaCarregada->InMolestia());
            item.DataLaudo().CopiaPara(m_copiaCarregada->DataLaudo());
            SalvaAlteracoes();
        }
    }

    // Companion rows are handled from calendar year 2000 on. The years are compared as text, which
    // orders four-digit years correctly: "1999" stays out, "2000" goes in.
    if (m_declaracao.GetAnoCalendario() >= QStringLiteral("2000") && resultado != 0 &&
        resultado != SemCompanheiros) {
        const bool judicialAlterado = item.Compensacao().Alterado() || item.SubJudice().Alterado();
        // This becomes the excluir argument of SalvaJudicial: amounts edited down to zero remove
        // the companion row instead of storing zeros.
        const bool judicialZerado = ValoresItem::JudicialZerado(item.SubJudice(), item.Compensacao());
        // With the identity unchanged, only the companions that were edited are written. A new
        // item with a blank key takes the other branch: it has just received its stored key while
        // the copy's is still blank.
        if (MesmaIdentidade(item, *m_copiaCarregada)) {
            if (codigo.GetSubJudice() && judicialAlterado)
                SalvaJudicial(item, judicialZerado);
            if (codigo.GetTemIsentos() && item.Isentos().Alterado())
                SalvaIsento(item, false);
        } else {
            // The item is new or moved to another code or beneficiary, so companions stored under
            // the old identity may no longer apply. Judicial amounts are cleared in the item and
            // removed from storage when the code doesn't admit them or the beneficiary is a
            // company.
            if (!codigo.GetSubJudice() || empresa) {
                LimpaJudicial(item);
                item.SubJudice().SetAlterado(true);
                item.Compensacao().SetAlterado(true);
                SalvaJudicial(item, true);
            } else if (judicialAlterado) {
                SalvaJudicial(item, judicialZerado);
            }
            // The same rule for exempt income, which depends on the code alone.
            if (!codigo.GetTemIsentos()) {
                LimpaIsento(item);
                SalvaIsento(item, true);
            } else if (item.Isentos().Alterado()) {
                SalvaIsento(item, false);
            }
        }
    }

    TResumo &resumoFonte = m_fonte.GetResumo();
    // Read once, before a bulk replacement below can reset the flag. Totals that are not valid are
    // left alone, since a difference applied to them would mean nothing.
    const bool resumoValido = resumoFonte.GetOk() != 0;
    if (ModoInterativo()) {
        if (resumoValido) {
            // The totals move by the difference between stored and new amounts: with 100 stored
            // and 130 saved, they rise by 30. The "before" side is the row just read, not the
            // loaded copy.
            resumoFonte.AtualizaItem(*m_estadoGravado, item);
            m_declaracao.GetResumoTotal().AtualizaItem(*m_estadoGravado, item);
        }
        // Done last, so the next save compares with what is stored now.
        item.CopiaPara(*m_copiaCarregada);
        item.SetAlterado(false);
    } else if (resultado == Adicionado || resultado == Somado) {
        if (resumoValido) {
            resumoFonte.AtualizaItem(*m_estadoGravado, item);
            m_declaracao.GetResumoTotal().AtualizaItem(*m_estadoGravado, item);
        }
    } else if (resultado == Substituido && resumoValido) {
        // A replaced item's old amounts are unknown here: the totals are
        // recalculated later.
        resumoFonte.SetOk(0);
        if (m_gravaResumo)
            m_gravaResumo(resumoFonte);
    }

    // Bulk rows wait for the commit until the counter passes LimiteLote; with a limit of 100, the
    // 101st row triggers it. Interactive saves go on to commit at once.
    if (!ModoInterativo() && m_contadorLinhas <= LimiteLote)
        return resultado;
    m_contadorLinhas = 0;
    SalvaAlteracoesRetendo();
    // The flag is read again, because a replacement may have invalidated the totals above; that
    // branch has already handed them on.
    if (resumoFonte.GetOk() != 0 && m_gravaResumo)
        m_gravaResumo(resumoFonte);
    return resultado;
}

// Changes only the current row of the window in memory. Callers make sure that there is one.
void TColecaoZelmItem::MarcaCompanheiro(const char *coluna, bool existe)
{
    m_consultaAtual->tabela().defineCampo(QLatin1String(coluna), existe ? 1 : 0);
}

// Writes or removes the judicial companion of a saved item. The window's TEM_SUBJUDICE flag
// follows along, so a later removal can tell whether there is a row to remove.
void TColecaoZelmItem::SalvaJudicial(TZelmItem &item, bool excluir)
{
    // Bulk saves never remove companion rows.
    if (excluir && !ModoInterativo())
        return;
    const bool espelha =
        ModoInterativo() && !m_sequencial && m_consultaAtual->ativa() && !m_consultaAtual->vazia();
    // Nothing stored, nothing to remove, so the procedure call is spared. The test must come
    // before MarcaCompanheiro: a removal writes 0 there, and the test would then succeed each
    // time.
    if (excluir && espelha && m_consultaAtual->campo(QStringLiteral("TEM_SUBJUDICE")).inteiro() == 0)
        return;
    if (espelha)
        MarcaCompanheiro("TEM_SUBJUDICE", !excluir);
    Procedimento &procedimento = m_procedimentoJudicial;
    procedimento.limpaParametros();
    procedimento.defineParametro(QStringLiteral("ACAO"), item.GetAcao());
    procedimento.defineParametro(QStringLiteral("EXCLUIR"), excluir ? 1 : 0);
    procedimento.defineParametro(QStringLiteral("E_ZELM_ITEM_DK"), item.GetChave().toInt());
    ValoresItem::PreparaJudicial(procedimento, item.SubJudice(), item.Compensacao(), item.CodigoRetencao(),
                                 Empresa(item));
    ExecutaProcedure(procedimento);
}

// Follows the same steps as SalvaJudicial, with TEM_ISENTO as its flag and the exempt amounts as
// its values.
void TColecaoZelmItem::SalvaIsento(TZelmItem &item, bool excluir)
{
    if (excluir && !ModoInterativo())
        return;
    const bool espelha =
        ModoInterativo() && !m_sequencial && m_consultaAtual->ativa() && !m_consultaAtual->vazia();
    if (excluir && espelha && m_consultaAtual->campo(QStringLiteral("TEM_ISENTO")).inteiro() == 0)
        return;
    if (espelha)
        MarcaCompanheiro("TEM_ISENTO", !excluir);
    Procedimento &procedimento = m_procedimentoIsento;
    procedimento.limpaParametros();
    procedimento.defineParametro(QStringLiteral("ACAO"), item.GetAcao());
    procedimento.defineParametro(QStringLiteral("EXCLUIR"), excluir ? 1 : 0);
    procedimento.defineParametro(QStringLiteral("E_ZELM_ITEM_DK"), item.GetChave().toInt());
    ValoresItem::PreparaIsentos(procedimento, item.Isentos(), item.CodigoRetencao(), Empresa(item));
    ExecutaProcedure(procedimento);
}

// The saved item shown in the window on display, without reading it back.
void TColecaoZelmItem::EspelhaGravacao(bool novo, TZelmItem &item, int32_t chave)
{
    // A new row belongs at the end. If the last window is on display it is appended there and made
    // current; otherwise Ultimo() moves to the end first. An edit rewrites the current row.
    if (novo) {
        if (UltimaJanelaAtual()) {
            m_consultaAtual->tabela().acrescenta();
            m_consultaAtual->tabela().ultimo();
        } else {
            Ultimo();
        }
        DefineFlagsNavegacao(false, false);
    }
    if (m_consultaAtual->vazia())
        return;
    TabelaMemoria &tabela = m_consultaAtual->tabela();
    tabela.defineCampo(0, chave);
    tabela.defineCampo(QStringLiteral("E_FONTE_DK"), ChaveFonteInteira());
    tabela.defineCampo(QStringLiteral("TRIB_TRIBU"), item.CodigoRetencao().GetCodigo());
    tabela.defineCampo(QStringLiteral("E_IN_PF_PJ"), TipoNi(item));
    tabela.defineCampo(QStringLiteral("E_NR_PF_PJ"), item.Beneficiario().GetBase());
    tabela.defineCampo(QStringLiteral("NM_NM_EMPR"), item.Beneficiario().Nome().GetTexto());
    // The monthly amounts are addressed by position, from column 5 on, one series after another.
    // With 12 months per series, January of the second series lands in column 17. The order of
    // SeriesItem() must therefore match the column order of the window's query.
    int coluna = 5;
    for (TSerieMensal *serie : item.SeriesItem())
        for (int mes = 1; mes <= TSerieMensal::Meses; ++mes)
            tabela.defineCampo(coluna++, serie->Mes(mes).GetValor().emReais());
    tabela.defineCampo(QStringLiteral("E_PROCESSO"), item.Processo().GetTexto());
    tabela.defineCampo(QStringLiteral("E_VARA"), item.Vara().GetTexto());
    tabela.defineCampo(QStringLiteral("E_MUNICIPIO"), item.Municipio().GetTexto());
    tabela.defineCampo(QStringLiteral("IN_MOLESTIA"), item.InMolestia().GetTexto());
    tabela.defineCampo(QStringLiteral("DATA_LAUDO"), DataParametro(item.DataLaudo().GetTexto()));
}

void TColecaoZelmItem::ExcluiItem(TZelmItem &item)
{
    if (m_consultaAtual->ativa() && !m_sequencial && !m_consultaAtual->vazia())
        m_consultaAtual->tabela().exclui();
    m_comando.defineParametro(0, ChaveFonteInteira());
    m_comando.defineParametro(1, item.GetChave().toInt());
    m_comando.defineParametro(2, TipoNi(item));
    m_comando.defineParametro(3, item.Beneficiario().GetBase());
    IniciaTransacao();
    if (!ExecutaConsulta(m_comando))
        return;
    // Committed before the recount and the totals, so both work from a table without the row.
    SalvaAlteracoesRetendo();
    // A negative quantity means not counted yet. Counting now already misses the deleted row, so 1
    // is subtracted only from a known count: 12 becomes 11.
    m_quantidade = m_quantidade < 0 ? Quantidade() : m_quantidade - 1;
    FechaJanelasExtremas();
    // An emptied state serves as the "after" side, the reverse of a bulk insert: deleting an item
    // of 100 lowers the totals by 100.
    m_estadoGravado->Limpa();
    m_fonte.GetResumo().AtualizaItem(item, *m_estadoGravado);
    m_declaracao.GetResumoTotal().AtualizaItem(item, *m_estadoGravado);
    GravaResumoFonte();
    // If the deleted row was the last one in the window, an earlier one is loaded; otherwise the
    // row that is now current is shown. When the window is still empty after that, the item is
    // cleared so it doesn't keep showing deleted data.
    if (m_consultaAtual->vazia())
        CarregaAnterior(item);
    else
        CarregaAtual(item);
    if (m_consultaAtual->vazia())
        item.Limpa();
}

// The callback is optional; without one the totals stay in memory only.
void TColecaoZelmItem::GravaResumoFonte()
{
    if (m_gravaResumo)
        m_gravaResumo(m_fonte.GetResumo());
}

// Closes a bulk run. The commit also covers the rows saved since the last full batch, which
// SalvaItem left pending, and comes before the source's totals are handed on.
void TColecaoZelmItem::FimLote()
{
    m_comando.defineSql(QStringLiteral("DELETE FROM IMPITENS"));
    ExecutaConsulta(m_comando);
    SalvaAlteracoesRetendo();
    GravaResumoFonte();
}
