/*
 * Finds accumulated-income items by beneficiary, process and lawyer. MontaFiltroRra() turns the
 * criteria into a where clause and a list of values, and PesquisaRra() puts it between the fixed
 * select and the order, binds the values by position and copies each row out. Condicao keeps text
 * and values in step while the clause grows.
 */
#include "store/PesquisaRra.h"

#include "store/Colecao.h"
#include "store/Consulta.h"
#include "store/fb/Transacao.h"

namespace {

// The left joins keep items whose beneficiary or lawyer has no row in the table, leaving that name
// null. A condition on a name then drops those items, since null matches nothing.
const QString Sql = QStringLiteral(
    "select rra.RRA_ITEM_ID, rra.IN_PF_PJ, rra.NR_PF_PJ, ben.nm_nm_empr, rra.IN_PF_PJ_ADVOGADO,\n"
    "rra.NR_ADVOGADO, ben1.nm_nm_empr as NM_NM_EMPR1, rra.RRA_PROCESSO from rra_item rra\n"
    "left join beneficiarios ben on rra.nr_pf_pj = ben.nr_pf_pj\n"
    "left join beneficiarios ben1 on rra.NR_ADVOGADO = ben1.nr_pf_pj\n");

// Room for a whole typed text with its escapes and wildcards.
const QString Valor = QStringLiteral("CAST(? AS VARCHAR(320))");

// The typed text matches itself only.
QString EscapaLike(QString texto)
{
    // Backslashes come first; otherwise those put before "%" and "_" would be doubled in turn.
    texto.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    texto.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    texto.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return texto;
}

// Writes into the caller's text and list by reference, so both must outlive it. Each condition
// starts with " and ", which requires a text that already holds a where clause.
class Condicao
{
public:
    Condicao(QString &texto, QVariantList &parametros) : m_texto(texto), m_parametros(parametros) {}

    void igual(const QString &coluna, const QVariant &valor)
    {
        m_texto += QStringLiteral(" and ") + coluna + QStringLiteral(" = ") + Valor;
        m_parametros << valor;
    }
    void como(const QString &coluna, const QString &padrao)
    {
        m_texto += QStringLiteral(" and ") + coluna + QStringLiteral(" like ") + Valor +
                   QStringLiteral(" escape '\\'");
        m_parametros << padrao;
    }
    // For conditions without a "?"; one with a mark would shift the values of all that follow.
    void fixo(const QString &texto) { m_texto += texto; }

    // Both sides are put in upper case, so the case typed does not matter. Only the two LIKE forms
    // escape the text, as wildcards mean nothing in an equality.
    void nome(const QString &coluna, const QString &nome, TCriteriosPesquisaRra::Nome criterio)
    {
        const QString maiusculo = nome.toUpper();
        switch (criterio) {
        case TCriteriosPesquisaRra::Nome::Exato:
            igual(QStringLiteral("UPPER(") + coluna + u')', maiusculo);
            break;
        case TCriteriosPesquisaRra::Nome::Inicio:
            como(QStringLiteral("UPPER(") + coluna + u')', EscapaLike(maiusculo) + u'%');
            break;
        case TCriteriosPesquisaRra::Nome::Contem:
            como(QStringLiteral("UPPER(") + coluna + u')', u'%' + EscapaLike(maiusculo) + u'%');
            break;
        }
    }

private:
    QString &m_texto;
    QVariantList &m_parametros;
};

} // namespace

// Cuts a typed number to the stored width without check digits: "123.456.789-09" becomes
// "12345678909" and then "123456789". Up to nine characters stay whole.
QString PrefixoNiPesquisa(const QString &texto)
{
    QString prefixo = texto;
    prefixo.remove(QLatin1Char('-')).remove(QLatin1Char('.')).remove(QLatin1Char('/'));
    if (prefixo.size() > 12)
        prefixo.truncate(12);
    else if (prefixo.size() > 9)
        prefixo.truncate(9);
    return prefixo;
}

QString MontaFiltroRra(const TCriteriosPesquisaRra &c, QVariantList &parametros)
{
    using N = TCriteriosPesquisaRra::NiAdvogado;
    QString texto = QStringLiteral("where rra.in_tipo_rra = ") + Valor;
    // Replaces whatever the caller's list held, so the kind is the first value, matching the first
    // "?". Any kind other than 1 searches for "2".
    parametros = {c.tipo == 1 ? QStringLiteral("1") : QStringLiteral("2")};
    Condicao condicao(texto, parametros);
    if (!c.cpf.isEmpty()) {
        // A beginning is cleaned and cut before matching; a complete number is compared as given,
        // so it must come in the stored form.
        if (c.cpfInicio)
            condicao.como(QStringLiteral("rra.NR_PF_PJ"), EscapaLike(PrefixoNiPesquisa(c.cpf)) + u'%');
        else
            condicao.igual(QStringLiteral("rra.NR_PF_PJ"), c.cpf);
    }
    if (!c.nome.isEmpty())
        condicao.nome(QStringLiteral("ben.nm_nm_empr"), c.nome, c.criterioNome);
    if (!c.processo.isEmpty())
        condicao.igual(QStringLiteral("rra.RRA_PROCESSO"), c.processo);
    // The two criteria that ask for a kind alone ignore any number typed for the lawyer; their
    // condition is added further down.
    const bool somente = c.criterioNiAdvogado == N::SomentePF || c.criterioNiAdvogado == N::SomentePJ;
    if (!c.niAdvogado.isEmpty() && !somente) {
        if (c.criterioNiAdvogado == N::Completo) {
            condicao.igual(QStringLiteral("rra.NR_ADVOGADO"), c.niAdvogado);
        } else {
            condicao.como(QStringLiteral("rra.NR_ADVOGADO"),
                          EscapaLike(PrefixoNiPesquisa(c.niAdvogado)) + u'%');
            // The same digits may begin a CPF or a CNPJ, so the kind is fixed together with the
            // prefix.
            condicao.fixo(c.criterioNiAdvogado == N::InicioCpf
                              ? QStringLiteral(" and rra.IN_PF_PJ_ADVOGADO = 1")
                              : QStringLiteral(" and rra.IN_PF_PJ_ADVOGADO = 2"));
        }
    }
    if (c.criterioNiAdvogado == N::SomentePF)
        condicao.fixo(QStringLiteral(" and rra.IN_PF_PJ_ADVOGADO = 1"));
    else if (c.criterioNiAdvogado == N::SomentePJ)
        condicao.fixo(QStringLiteral(" and rra.IN_PF_PJ_ADVOGADO = 2"));
    if (!c.nomeAdvogado.isEmpty())
        condicao.nome(QStringLiteral("ben1.nm_nm_empr"), c.nomeAdvogado, c.criterioNomeAdvogado);
    return texto;
}

// An empty list may mean no hits, no open database or a query that failed to open; the caller
// cannot tell them apart.
std::vector<TLinhaPesquisaRra> PesquisaRra(const TCriteriosPesquisaRra &criterios)
{
    std::vector<TLinhaPesquisaRra> linhas;
    Conexao *conexao = TColecao::ObtemBancoDeclaracao();
    if (!conexao)
        return linhas;
    // Declared ahead of the query, so it is still alive when the query is destroyed.
    Transacao transacao(*conexao, Transacao::Tipo::SomenteLeitura);
    QVariantList parametros;
    const QString condicao = MontaFiltroRra(criterios, parametros);
    Consulta consulta(Consulta::Direcao::Unidirecional);
    consulta.defineTransacao(&transacao);
    // The clause begins with "where", so it must follow the joins directly and the order must come
    // last.
    consulta.defineSql(Sql + condicao + QStringLiteral(" order by rra.RRA_ITEM_ID"));
    for (int i = 0; i < parametros.size(); ++i)
        consulta.defineParametro(i, parametros.at(i));
    if (!TColecao::TentaAbrirDataSet(consulta) || !consulta.ativa())
        return linhas;
    for (; !consulta.eof(); consulta.proximo()) {
        TLinhaPesquisaRra linha;
        linha.id = consulta.campo(QStringLiteral("RRA_ITEM_ID")).inteiro();
        linha.nrPfPj = consulta.campo(QStringLiteral("NR_PF_PJ")).texto();
        linha.nome = consulta.campo(QStringLiteral("NM_NM_EMPR")).texto();
        linha.processo = consulta.campo(QStringLiteral("RRA_PROCESSO")).texto();
        linha.nrAdvogado = consulta.campo(QStringLiteral("NR_ADVOGADO")).texto();
        linha.nomeAdvogado = consulta.campo(QStringLiteral("NM_NM_EMPR1")).texto();
        linhas.push_back(std::move(linha));
    }
    return linhas;
}
