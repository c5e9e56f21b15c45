/*
 * Saves, deletes, counts and checks the RRA items of one declaration's database, and walks from
 * item to item. Work on a single item goes through stored procedures, which Prepara keeps by name;
 * steps back and forth read from m_janela, a block of neighbouring rows held between calls. All of
 * it runs in the one transaction made by the constructor, which Prepara commits, if active, before
 * a procedure is set up. Grava and Exclui drop the window first, so that a later step does not
 * show rows from before the change.
 */
#include "store/RraDAO.h"

#include "domain/anexos/Rra.h"
#include "store/ColecaoZelm.h"
#include "store/LinhaRra.h"
#include "store/fb/Transacao.h"

#include <QDate>

namespace {

const QString DataFormato = QStringLiteral("dd/MM/yyyy");
// Sent as DATA_LAUDO when the item's date is empty or does not parse as DataFormato, so that
// parameter is never null.
const QDate SemData(1899, 12, 30);

// Whatever is not TipoDeclarante becomes 2.
QString TextoTipo(uint8_t tipo)
{
    return tipo == TkroRra::TipoDeclarante ? QStringLiteral("1") : QStringLiteral("2");
}

// Whatever is not a CPF becomes 2.
QString TextoPfPj(TTipoNi tipo)
{
    return tipo == tniCpf ? QStringLiteral("1") : QStringLiteral("2");
}

// Blank text goes to the database as a null value, not as an empty string; Grava and JaExiste both
// use this, so they treat a blank the same way.
QVariant TextoOuNulo(const QString &texto)
{
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

// The monthly values of an item in the order of ColunasMensaisRra.
std::array<const TSerieMensal *, 8> SeriesItem(const TkroRra &rra)
{
    // The array holds pointers to the item's values, so it is good only while the item lives.
    // Grava pairs it with the column names by position alone: a series out of place would be
    // stored under another's columns.
    const TValoresRra &v = rra.Valores();
    using R = TRendimentosTributaveis;
    return {&v.GetSerie(R::Rendimento), &v.GetSerie(R::ImpostoRetido),
            &v.GetSerie(R::DeducaoPO),  &v.GetSerie(R::DeducaoPA),
            &v.GetSerie(R::Molestia),   &v.Custas(),
            &v.ParcelaIsenta65(),       &v.QtdeMeses()};
}

// An item from a row read by column name; no row leaves a blank item of the
// kind, as the search procedures answer past either end.
TkroRra &CarregaItem(const std::function<Campo(const QString &coluna)> &campo, TkroRra &rra)
{
    TLinhaRra linha;
    LeLinhaRra(campo, linha);
    // The beneficiary is taken as a CPF whatever the row says, just as Grava writes it.
    linha.inPfPj = QStringLiteral("1");
    // When the fields are blank the kind comes from the item passed in, so a walk that runs past
    // the end stays within its kind.
    if (linha.tipoRra.isEmpty())
        linha.tipoRra = TextoTipo(rra.GetTipo());
    rra.CarregaLinha(linha);
    return rra;
}

} // namespace

TkroRraDAO::TkroRraDAO(TZelm &declaracao)
{
    // The database must be open before the transaction is made on it. The base is given the same
    // transaction, so its helpers and this class work in one.
    AbreBancoDeclaracao(TColecaoZelm::ArquivoDe(declaracao), false);
    m_transacao = std::make_unique<Transacao>(*ObtemBancoDeclaracao(), Transacao::Tipo::LeituraConfirmada);
    m_transacaoDeclaracao = m_transacao.get();
    m_janela.defineTransacao(m_transacao.get());
}

TkroRraDAO::~TkroRraDAO()
{
    // The base commits its declaration transaction when it goes; this one
    // holds only reads by then.
    m_janela.fecha();
    // The procedures point to the transaction, so they go before it. The derived members are
    // destroyed before the base's destructor runs; without the null pointer the base would commit
    // a transaction that no longer exists.
    m_procedimentos.clear();
    m_transacaoDeclaracao = nullptr;
}

Procedimento &TkroRraDAO::Prepara(const QString &nome)
{
    // Ends whatever an earlier call left open, so the procedure starts in a new transaction.
    // Anything still pending is committed here, not undone.
    if (m_transacao->ativa())
        m_transacao->confirma();
    // One object per name is kept for the life of the DAO. The reference returned is shared:
    // preparing the same name again clears the parameters set through the first one.
    std::shared_ptr<Procedimento> &procedimento = m_procedimentos[nome];
    if (!procedimento) {
        procedimento = std::make_shared<Procedimento>(nome);
        procedimento->defineTransacao(m_transacao.get());
    }
    procedimento->limpaParametros();
    return *procedimento;
}

bool TkroRraDAO::Executa(Procedimento &procedimento)
{
    return ExecutaProcedure(procedimento);
}

// tipo is the kind of NI here (tniCpf or other), not the kind of RRA that TextoTipo takes. The
// name comes back empty both when there is no such beneficiary and when the query fails.
QString TkroRraDAO::NomeBeneficiario(const QString &base, uint8_t tipo)
{
    Consulta consulta(Consulta::Direcao::Unidirecional);
    consulta.defineTransacao(m_transacao.get());
    consulta.defineSql(QStringLiteral("SELECT B.NM_NM_EMPR FROM BENEFICIARIOS B "
                                      "WHERE B.IN_PF_PJ = ? AND B.NR_PF_PJ = ?"));
    consulta.defineParametro(0, tipo == tniCpf ? QStringLiteral("1") : QStringLiteral("2"));
    consulta.defineParametro(1, base);
    if (!AbreDataSet(consulta) || !consulta.ativa() || consulta.eof())
        return QString();
    return consulta.campo(0).texto();
}

TkroRra &TkroRraDAO::Grava(TkroRra &rra)
{
    DescartaJanela();
    Procedimento &p = Prepara(QStringLiteral("INCLUI_ATU_RRA_ITEM"));
    // An item with a positive key goes with ACAO 2. Otherwise the key is null and ACAO is 1, and
    // the procedure hands back the new key in RRA_ITEM_ID_OUT.
    if (rra.GetId() > 0) {
        p.defineParametro(QStringLiteral("RRA_ITEM_ID"), rra.GetId());
        p.defineParametro(QStringLiteral("ACAO"), QStringLiteral("2"));
    } else {
        p.defineParametro(QStringLiteral("RRA_ITEM_ID"), QVariant());
        p.defineParametro(QStringLiteral("ACAO"), QStringLiteral("1"));
    }
    const TContribuinte &beneficiario = rra.Beneficiario();
    p.defineParametro(QStringLiteral("IN_TIPO_RRA"), TextoTipo(rra.GetTipo()));
    p.defineParametro(QStringLiteral("IN_PF_PJ"), QStringLiteral("1"));
    p.defineParametro(QStringLiteral("NR_PF_PJ"), beneficiario.GetBase());
    p.defineParametro(QStringLiteral("NM_NM_EMPR"), beneficiario.Nome().GetTexto());
    p.defineParametro(QStringLiteral("NATUREZA"), TextoOuNulo(rra.Natureza().GetTexto()));
    p.defineParametro(QStringLiteral("RRA_PROCESSO"), TextoOuNulo(rra.Processo().GetTexto()));
    const QString molestia = rra.InMolestia().GetTexto();
    // An empty answer is stored as N, never as null.
    p.defineParametro(QStringLiteral("IN_MOLESTIA"), molestia.isEmpty() ? QStringLiteral("N") : molestia);
    const QDate laudo = QDate::fromString(rra.DataLaudo().GetTexto(), DataFormato);
    p.defineParametro(QStringLiteral("DATA_LAUDO"), laudo.isValid() ? laudo : SemData);
    TContribuinte &advogado = rra.Advogado();
    if (!advogado.GetNi().isEmpty()) {
        p.defineParametro(QStringLiteral("IN_PF_PJ_ADVOGADO"), TextoPfPj(advogado.GetTipo()));
        p.defineParametro(QStringLiteral("NR_ADVOGADO"), advogado.GetBase());
        // When the lawyer is the beneficiary in person, the beneficiary's name is used so that one
        // NI does not carry two names. This changes the caller's item, not just the parameter.
        if (advogado.GetTipo() == beneficiario.GetTipo() && advogado.GetNi() == beneficiario.GetNi())
            advogado.Nome().SetTextoTolerante(beneficiario.Nome().GetTexto());
        p.defineParametro(QStringLiteral("NM_ADVOGADO"), advogado.Nome().GetTexto());
    } else {
        // Without an NI the three lawyer fields go as null together, even if a name was typed.
        for (const char *entrada : {"IN_PF_PJ_ADVOGADO", "NR_ADVOGADO", "NM_ADVOGADO"})
            p.defineParametro(QString::fromLatin1(entrada), QVariant());
    }
    const QStringList &colunas = ColunasMensaisRra();
    const auto series = SeriesItem(rra);
    // Months count from 1 and columns from 0. With series 0 holding the first Meses columns, month
    // 1 of series 1 falls on index Meses, the column right after them.
    for (size_t serie = 0; serie < series.size(); ++serie)
        for (int mes = 1; mes <= TLinhaRra::Meses; ++mes)
            p.defineParametro(
                colunas.at(static_cast<qsizetype>(serie * TLinhaRra::Meses) + mes - 1).toLower(),
                series[serie]->Mes(mes).GetValor());
    // With the new key set, the next Grava of this item updates the row instead of including it
    // again.
    if (Executa(p) && rra.GetId() == 0)
        rra.SetId(p.saida(QStringLiteral("RRA_ITEM_ID_OUT")).inteiro());
    m_transacao->confirma();
    rra.MarcaInalterado();
    return rra;
}

void TkroRraDAO::Exclui(const TkroRra &rra)
{
    DescartaJanela();
    Procedimento &p = Prepara(QStringLiteral("EXCLUI_RRA_ITEM"));
    p.defineParametro(QStringLiteral("RRA_ITEM_ID_E"), rra.GetId());
    // Committed at once: the search and the check must not see it again,
    // nor may a crash bring it back.
    if (Executa(p))
        m_transacao->confirma();
}

// Compares kind, beneficiary, nature, process and lawyer, and passes the item's own key along. A
// failed call answers false, the same as no duplicate.
bool TkroRraDAO::JaExiste(const TkroRra &rra)
{
    Procedimento &p = Prepara(QStringLiteral("RRA_ITEM_EXISTE"));
    p.defineParametro(QStringLiteral("RRA_ITEM_ID_E"), rra.GetId());
    p.defineParametro(QStringLiteral("IN_TIPO_RRA_E"), TextoTipo(rra.GetTipo()));
    p.defineParametro(QStringLiteral("IN_PF_PJ_E"), QStringLiteral("1"));
    p.defineParametro(QStringLiteral("NR_PF_PJ_E"), rra.Beneficiario().GetBase());
    p.defineParametro(QStringLiteral("NATUREZA_E"), TextoOuNulo(rra.Natureza().GetTexto()));
    p.defineParametro(QStringLiteral("RRA_PROCESSO_E"), TextoOuNulo(rra.Processo().GetTexto()));
    const TContribuinte &advogado = rra.Advogado();
    const bool comAdvogado = !advogado.GetNi().isEmpty();
    p.defineParametro(QStringLiteral("IN_PF_PJ_ADVOGADO_E"),
                      comAdvogado ? QVariant(TextoPfPj(advogado.GetTipo())) : QVariant());
    p.defineParametro(QStringLiteral("NR_ADVOGADO_E"),
                      comAdvogado ? QVariant(advogado.GetBase()) : QVariant());
    if (!Executa(p))
        return false;
    // Both an empty answer and 0 mean that no such item exists.
    const QString existe = p.saida(QStringLiteral("EXISTE")).texto();
    return !existe.isEmpty() && existe != QLatin1String("0");
}

// The totals come as one row with a column for each kind; an empty column name asks for both, so
// RRADEC 3 and RRAJUS 2 give 5. A failed query or a missing row counts as 0.
int32_t TkroRraDAO::ContaTotal(const QString &coluna)
{
    Consulta consulta(Consulta::Direcao::Unidirecional);
    consulta.defineTransacao(m_transacao.get());
    consulta.defineSql(QStringLiteral("SELECT RRADEC, RRAJUS FROM RRA_ITEM_TOTAL T"));
    if (!AbreDataSet(consulta) || !consulta.ativa() || consulta.eof())
        return 0;
    if (coluna.isEmpty())
        return consulta.campo(0).inteiro() + consulta.campo(1).inteiro();
    return consulta.campo(coluna).inteiro();
}

int32_t TkroRraDAO::TotalPorTipo(const TkroRra &rra)
{
    return ContaTotal(rra.GetTipo() == TkroRra::TipoDeclarante ? QStringLiteral("RRADEC")
                                                               : QStringLiteral("RRAJUS"));
}

// False also when the totals could not be read.
bool TkroRraDAO::ExisteRra()
{
    return ContaTotal(QString()) > 0;
}

// The place of the item among those of its kind, in key order: with keys 4, 7 and 9, item 7 is at
// position 2. A failed query gives 0.
int32_t TkroRraDAO::Posicao(const TkroRra &rra)
{
    Consulta consulta(Consulta::Direcao::Unidirecional);
    consulta.defineTransacao(m_transacao.get());
    consulta.defineSql(QStringLiteral("SELECT COUNT(R.RRA_ITEM_ID) AS NOATUAL FROM RRA_ITEM R "
                                      "WHERE R.RRA_ITEM_ID <= ? AND R.IN_TIPO_RRA = ?"));
    consulta.defineParametro(0, rra.GetId());
    consulta.defineParametro(1, TextoTipo(rra.GetTipo()));
    if (!AbreDataSet(consulta) || !consulta.ativa() || consulta.eof())
        return 0;
    return consulta.campo(0).inteiro();
}

TkroRra &TkroRraDAO::LeItem(const Procedimento &procedimento, TkroRra &rra)
{
    return CarregaItem([&procedimento](const QString &coluna) { return procedimento.saida(coluna); }, rra);
}

// The window serves a step only if its current row is this very item. Busca, Primeiro and Ultimo
// change the item without moving the window, so the kind and key are compared each time; an
// unsaved item never matches. The key must stay the first column of the selection.
bool TkroRraDAO::NaJanela(const TkroRra &rra) const
{
    return m_janela.ativa() && !m_janela.vazia() && rra.GetId() > 0 &&
           m_tipoJanela == TextoTipo(rra.GetTipo()) && m_janela.campo(0).inteiro() == rra.GetId();
}

void TkroRraDAO::AbreJanela(const TkroRra &rra, bool adiante)
{
    // The rows before the item are the block nearest to it, read in the
    // walk's order.
    static const QString Seguintes =
        SelecaoLinhasRra(LinhasPorJanela) +
        QStringLiteral(" WHERE rra.in_tipo_rra = ? AND rra.RRA_ITEM_ID > ? ORDER BY rra.RRA_ITEM_ID");
    // The inner order picks the nearest rows and the outer one turns them round. With keys 1 to
    // 10, item 7 and a block of three, the inner query takes 6, 5, 4 and the outer gives 4, 5, 6.
    static const QString Anteriores =
        QStringLiteral("SELECT * FROM (") + SelecaoLinhasRra(LinhasPorJanela) +
        QStringLiteral(" WHERE rra.in_tipo_rra = ? AND rra.RRA_ITEM_ID < ? ORDER BY rra.RRA_ITEM_ID DESC) "
                       "ORDER BY RRA_ITEM_ID");
    const QString &sql = adiante ? Seguintes : Anteriores;
    // The statement is set again only when the direction changes; otherwise new parameters are
    // enough.
    if (m_janela.sql() != sql)
        m_janela.defineSql(sql);
    // Kept for NaJanela, which must know what kind the rows were read for.
    m_tipoJanela = TextoTipo(rra.GetTipo());
    m_janela.defineParametro(0, m_tipoJanela);
    m_janela.defineParametro(1, rra.GetId());
    // A closed window tells Passo that there is nothing to show.
    if (!AbreDataSet(m_janela)) {
        m_janela.fecha();
        return;
    }
    // Starts on the row next to the item: the first one going forward, the last one going back (6
    // in the example above).
    if (adiante)
        m_janela.primeiro();
    else
        m_janela.ultimo();
}

TkroRra &TkroRraDAO::CarregaJanela(TkroRra &rra)
{
    TLinhaRra linha;
    LeLinhaSelecionadaRra(m_janela, linha);
    linha.inPfPj = QStringLiteral("1");
    rra.CarregaLinha(linha);
    return rra;
}

// Moves inside the window while it can and reads a new block at its edge. With rows 8, 9, 10 and
// item 10, a step forward leaves the position unchanged, so the rows after 10 are fetched.
TkroRra &TkroRraDAO::Passo(TkroRra &rra, bool adiante)
{
    if (NaJanela(rra)) {
        const int antes = m_janela.tabela().posicao();
        if (adiante)
            m_janela.proximo();
        else
            m_janela.anterior();
        if (m_janela.tabela().posicao() != antes)
            return CarregaJanela(rra);
    }
    AbreJanela(rra, adiante);
    // With no row on that side, or after a failed query, the item comes back blank but keeps its
    // kind.
    if (!m_janela.ativa() || m_janela.vazia())
        return CarregaItem([](const QString &) { return Campo(); }, rra);
    return CarregaJanela(rra);
}

// If the procedure fails the item is returned as it was, so the caller cannot tell this from the
// result alone.
TkroRra &TkroRraDAO::Busca(TkroRra &rra)
{
    Procedimento &p = Prepara(QStringLiteral("BUSCA_RRA_ITEM"));
    p.defineParametro(QStringLiteral("RRA_ITEM_ID_E"), rra.GetId());
    return Executa(p) ? LeItem(p, rra) : rra;
}

// Only the kind of the item passed in is used; its other fields are overwritten once the procedure
// has run.
TkroRra &TkroRraDAO::Primeiro(TkroRra &rra)
{
    Procedimento &p = Prepara(QStringLiteral("BUSCA_RRA_ITEM_INI"));
    p.defineParametro(QStringLiteral("IN_RRA_ITEM_E"), TextoTipo(rra.GetTipo()));
    return Executa(p) ? LeItem(p, rra) : rra;
}

TkroRra &TkroRraDAO::Anterior(TkroRra &rra)
{
    return Passo(rra, false);
}

TkroRra &TkroRraDAO::Proximo(TkroRra &rra)
{
    return Passo(rra, true);
}

// Unlike Primeiro, an answer without a positive key leaves the item untouched instead of loading a
// blank one.
TkroRra &TkroRraDAO::Ultimo(TkroRra &rra)
{
    Procedimento &p = Prepara(QStringLiteral("BUSCA_RRA_ITEM_FIM"));
    p.defineParametro(QStringLiteral("IN_RRA_ITEM_E"), TextoTipo(rra.GetTipo()));
    if (Executa(p) && p.saida(QStringLiteral("RRA_ITEM_ID")).inteiro() > 0)
        LeItem(p, rra);
    return rra;
}
