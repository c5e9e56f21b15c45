/*
 * Builds one SQL statement from the typed criteria, runs it forward only and turns each row into a
 * row of the in-memory result. Conditions are gathered as text and values side by side, because
 * the parameters are bound by position. Percorre() prepares and reads a query, and Conclui()
 * closes it and either confirms the shared transaction or empties the result, so each search must
 * end in Conclui(). Before a broad search by name, a small sample decides in which order the
 * tables are joined.
 */
#include "store/PesquisaBeneficiarios.h"

#include "domain/ambiente/NormalizacaoTexto.h"
#include "domain/declaracao/Zelm.h"
#include "domain/valores/Ni.h"
#include "store/Colecao.h"
#include "store/ColecaoCodigoRetencao.h"
#include "store/ColecoesZelm.h"
#include "store/Consulta.h"
#include "store/TabelaMemoria.h"
#include "store/fb/ErroBanco.h"

#include <QHash>
#include <QSet>
#include <QVariantList>

namespace {
// The neutral "Where 1=1" lets each condition be appended with a leading AND, even when there is
// none. The columns must stay in the order of ColunaLida.
const QString SqlItens =
    QStringLiteral("Select D.E_FONTE_DK, D.ZELM_ITEM_DK, D.TRIB_TRIBU, B.IN_PF_PJ, B.NR_PF_PJ, B.NM_NM_EMPR, "
                   "C.NR_PF_PJ AS FONTE, C.IN_TIPO from BENEFICIARIOS B\n"
                   "  JOIN ZELM_ITENS D ON D.E_IN_PF_PJ = B.IN_PF_PJ AND D.E_NR_PF_PJ = B.NR_PF_PJ\n"
                   "  JOIN FONTES C ON D.E_FONTE_DK = C.FONTE_DK\n"
                   "Where 1=1\n");
// The beneficiaries first, by their key when a CPF or CNPJ is typed:
// starting from the sources, the engine would read every item to test its
// beneficiary's name.
const QString PlanoNomes =
    QStringLiteral("PLAN JOIN (B NATURAL, D INDEX (IDX_ZELM_ITENS_BENEFICIARIO), C INDEX (PK_FONTES))\n");
const QString PlanoNomesNi = QStringLiteral(
    "PLAN JOIN (B INDEX (PK_BENEFICIARIOS), D INDEX (IDX_ZELM_ITENS_BENEFICIARIO), C INDEX (PK_FONTES))\n");
// The second half of the union must give the same columns in the same order as SqlItens. The fixed
// 1 in E_FONTE_DK makes origem() treat these rows as source 1, where the kind tells them from
// ordinary items; FONTE carries the process instead of a source's number.
const QString SqlRra = QStringLiteral("union all\n"
                                      "Select 1 as E_FONTE_DK,\n"
                                      "rra.rra_item_id as ZELM_ITEM_DK,\n"
                                      "CAST('1889' as varchar(4)) as TRIB_TRIBU,\n"
                                      "rra.in_pf_pj as IN_PF_PJ,\n"
                                      "CAST(rra.nr_pf_pj as varchar(20)) as NR_PF_PJ,\n"
                                      "ben.nm_nm_empr as NM_NM_EMPR,\n"
                                      "rra.rra_processo as FONTE,\n"
                                      "CAST(rra.in_tipo_rra as smallint) as IN_TIPO\n"
                                      "from rra_item rra\n"
                                      "join beneficiarios ben on rra.in_pf_pj = ben.in_pf_pj "
                                      "and rra.nr_pf_pj = ben.nr_pf_pj\n"
                                      "Where 1 = 1\n");
// How many of the first names read the conditions keep.
const QString SqlAmostraNomes = QStringLiteral("Select count(*), sum(iif(1=1\n%1, 1, 0))\n"
                                               "from (Select first 1000 NM_NM_EMPR_CV from BENEFICIARIOS) B");
// Only three columns are read here, so ExecutaComprovantes() fills in the others itself.
const QString SqlComprovantes =
    QStringLiteral("Select IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR from V_SELECIONABENEFRRA\nWhere 1=1\n");
const QString CodigoRra = QStringLiteral("1889");
// Widths without the two check digits: a CPF of 11 digits is compared by its first 9, a CNPJ of 14
// by its first 12.
constexpr int LarguraCpf = 9;
constexpr int LarguraCnpj = 12;
constexpr int TamanhoCodigo = 4;
// Positions of the columns both parts of the search select, in their order.
enum ColunaLida { ColFonteDk, ColItemDk, ColCodigo, ColTipoNi, ColNumero, ColNome, ColNiFonte, ColTipo };

// Conditions of one part of the query, each with its values.
struct Condicoes
{
    // Each "?" in the text needs its value at the same place in the list; joining two sets means
    // appending both members in the same order.
    QString texto;
    QVariantList valores;

    void acrescenta(const QString &condicao, const QVariant &valor)
    {
        texto += QStringLiteral("    AND ") + condicao + QLatin1Char('\n');
        valores << valor;
    }
};

// The typed text matches itself only: its wildcards are escaped.
QString escapaLike(QString texto)
{
    // The backslash goes first. Done last, it would double the ones just added: "a%" would become
    // "a\%" and then "a\\%", where the percent sign is a wildcard again.
    texto.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    texto.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    texto.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return texto;
}

// Room for a whole typed name with its escapes and wildcards, which may be
// longer than the column.
const QString ValorNome = QStringLiteral("CAST(? AS VARCHAR(320))");

QString comoLike(const QString &coluna)
{
    return coluna + QStringLiteral(" LIKE ") + ValorNome + QStringLiteral(" ESCAPE '\\'");
}

// Turns a typed beginning into a closed range by padding it with zeros and nines. With "123" and
// width 9 the number lies between 123000000 and 123999999. Input longer than the width is cut, and
// an empty one spans the whole width, leaving the kind as the effective condition.
void faixa(Condicoes &condicoes, const QString &tipo, const QString &numero, const QString &inicio,
           QChar tipoNi, int largura)
{
    condicoes.acrescenta(tipo + QStringLiteral(" = ?"), QString(tipoNi));
    condicoes.acrescenta(numero + QStringLiteral(" >= ?"),
                         (inicio + QString(largura, QLatin1Char('0'))).left(largura));
    condicoes.acrescenta(numero + QStringLiteral(" <= ?"),
                         (inicio + QString(largura, QLatin1Char('9'))).left(largura));
}

// Appends the conditions on kind and number to the columns the caller names, so the same criteria
// can be applied to the beneficiaries, the items or the accumulated-income part.
void condicoesNi(const TCriteriosPesquisa &criterios, const QString &tipo, const QString &numero,
                 Condicoes &condicoes)
{
    const QString ni = TNi::RemoveSeparadores(criterios.ni.trimmed());
    switch (criterios.criterioNi) {
    case TCriteriosPesquisa::Completo:
        // With fewer than three characters nothing would remain once the check digits are dropped,
        // so no condition is added and the number does not narrow the search.
        if (ni.size() < 3)
            return;
        // Eleven characters mean a CPF, kind "1"; any other length is taken as a CNPJ, kind "2".
        // The check digits are then cut off, so 11 characters are compared as 9.
        condicoes.acrescenta(tipo + QStringLiteral(" = ?"),
                             ni.size() == LarguraCpf + 2 ? QStringLiteral("1") : QStringLiteral("2"));
        condicoes.acrescenta(numero + QStringLiteral(" = ?"), ni.left(ni.size() - 2));
        return;
    case TCriteriosPesquisa::InicialCpf:
        faixa(condicoes, tipo, numero, ni, QLatin1Char('1'), LarguraCpf);
        return;
    case TCriteriosPesquisa::InicialCnpj:
        faixa(condicoes, tipo, numero, ni, QLatin1Char('2'), LarguraCnpj);
        return;
    case TCriteriosPesquisa::SomentePF:
        condicoes.acrescenta(tipo + QStringLiteral(" = ?"), QStringLiteral("1"));
        // Nine zeros are the lowest number of that width, so the bound keeps all nine-digit
        // numbers and the kind does the narrowing.
        condicoes.acrescenta(numero + QStringLiteral(" >= ?"), QString(LarguraCpf, QLatin1Char('0')));
        return;
    case TCriteriosPesquisa::SomentePJ:
        condicoes.acrescenta(tipo + QStringLiteral(" = ?"), QStringLiteral("2"));
        condicoes.acrescenta(numero + QStringLiteral(" >= ?"), QString(LarguraCnpj, QLatin1Char('0')));
        return;
    }
}

// Names are compared in the stored converted form: upper case, no accents.
void condicoesNome(const TCriteriosPesquisa &criterios, const QString &coluna, Condicoes &condicoes)
{
    const QString nome = RemoveAcentos(criterios.nome).trimmed();
    if (nome.isEmpty())
        return;
    // Empty pieces are removed, and a name that yields no words stands as a single one, so first()
    // below has an element to return.
    QStringList palavras = SeparaPalavras(nome, false);
    palavras.removeAll(QString());
    if (palavras.isEmpty())
        palavras << nome;
    // A prefix match written as a range: "MARIA" becomes from "MARIA" to "MARIAzzzzzzzzzzz". These
    // are plain comparisons without wildcards, so they take the text unescaped; only the LIKE
    // patterns use the escaped words.
    const auto inicio = [&](const QString &texto) {
        condicoes.acrescenta(coluna + QStringLiteral(" >= ") + ValorNome, texto);
        condicoes.acrescenta(coluna + QStringLiteral(" <= ") + ValorNome,
                             texto + QStringLiteral("zzzzzzzzzzz"));
    };
    QStringList escapadas;
    for (const QString &palavra : palavras)
        escapadas << escapaLike(palavra);
    switch (criterios.criterioNome) {
    case TCriteriosPesquisa::NomeExato:
        condicoes.acrescenta(coluna + QStringLiteral(" = ") + ValorNome, nome);
        return;
    case TCriteriosPesquisa::NomeInicial:
        inicio(nome);
        return;
    case TCriteriosPesquisa::PrimeiraPalavra:
        // The range holds the name to the first word. With more words the pattern also asks for
        // the rest in the typed order: "JOSE SILVA" gives "JOSE%SILVA%".
        inicio(palavras.first());
        if (palavras.size() > 1)
            condicoes.acrescenta(comoLike(coluna), escapadas.join(QLatin1Char('%')) + QLatin1Char('%'));
        return;
    case TCriteriosPesquisa::TodasPalavras:
        // The leading wildcard lets the words start anywhere, but they must still follow each
        // other as typed: "%JOSE%SILVA%" does not match "SILVA JOSE".
        condicoes.acrescenta(comoLike(coluna),
                             QLatin1Char('%') + escapadas.join(QLatin1Char('%')) + QLatin1Char('%'));
        return;
    }
}

// Tells whether the accumulated-income half joins the query: only in the search of every source,
// and not when the number criterion asks for a CNPJ by its beginning or for kind "2" alone.
bool incluiRra(const TCriteriosPesquisa &criterios)
{
    if (criterios.tipoPesquisa != TCriteriosPesquisa::PesquisaTodas ||
        criterios.criterioNi == TCriteriosPesquisa::InicialCnpj ||
        criterios.criterioNi == TCriteriosPesquisa::SomentePJ)
        return false;
    const QString codigo = criterios.codigo.trimmed();
    // A code shorter than four characters is no filter yet, so "18" keeps this half in. A complete
    // one keeps it only when it equals the fixed code that SqlRra gives its rows.
    return codigo.size() < TamanhoCodigo || codigo == CodigoRra;
}

// The database holds numbers without check digits; they are computed here before formatting. An
// empty base stays empty instead of being passed on.
QString comDigitos(const QString &base)
{
    return base.isEmpty() ? QString() : TNi::FormataNi(TNi::ComDigitos(base));
}

// The label depends on both values: kind 1 reads "RRA DEC" for source 1 but "JUST" for a source
// above 1. Unlisted pairs give an empty text.
QString origem(int fonte, int tipo)
{
    if (fonte == 1) {
        switch (tipo) {
        case 0:
            return QStringLiteral("DEC");
        case 1:
            return QStringLiteral("RRA DEC");
        case 2:
            return QStringLiteral("RRA PROC");
        default:
            return QString();
        }
    }
    if (fonte > 1 && tipo == 0)
        return QStringLiteral("FCI");
    if (fonte > 1 && tipo == 1)
        return QStringLiteral("JUST");
    return QString();
}

// Turns the rows of the search into the rows of the list. Hits come
// beneficiary by beneficiary, and codes, kinds and sources repeat all over
// the list: a text equal to one already kept shares its storage, so a list
// of a hundred thousand hits neither formats nor holds a repeated text
// again.
class Achados
{
public:
    // The column count is taken once, to reserve each row, so the result must have its columns
    // defined before this object is built.
    explicit Achados(TabelaMemoria &resultado)
        : m_resultado(resultado), m_colunas(static_cast<size_t>(resultado.quantidadeColunas()))
    {
    }

    void acrescenta(const Consulta &consulta)
    {
        const int fonte = consulta.inteiro(ColFonteDk);
        const int tipo = consulta.inteiro(ColTipo);
        const QString numero = consulta.texto(ColNumero).trimmed();
        // Comparing with the previous row is enough to avoid computing the check digits again for
        // a beneficiary's further items. If the first number is empty it equals the initial value,
        // and the formatted text is rightly empty too.
        if (numero != m_numero) {
            m_numero = numero;
            m_cpfCnpj = comDigitos(numero);
        }
        const QString nome = consulta.texto(ColNome);
        if (nome != m_nome)
            m_nome = nome;
        const QString niLido = consulta.texto(ColNiFonte).trimmed();
        // Each distinct source is formatted once. The iterator and the key taken from it are used
        // until the row is complete, so nothing may be inserted into m_fontes in between.
        auto fonteLida = m_fontes.constFind(niLido);
        if (fonteLida == m_fontes.cend())
            fonteLida = m_fontes.insert(niLido, comDigitos(niLido));
        const QString &niFonte = fonteLida.key();
        // Built in place: a list of values would be copied into the row.
        TabelaMemoria::Linha linha;
        linha.reserve(m_colunas);
        // The values must be appended in the order of Colunas(), since a row is matched to its
        // columns by position alone.
        linha.emplace_back(comum(consulta.texto(ColCodigo)));
        linha.emplace_back(m_cpfCnpj);
        linha.emplace_back(m_nome);
        // Only for kind 0 is the source shown as a formatted CPF or CNPJ; other kinds show the
        // text as read, for instance the process of an accumulated-income item.
        linha.emplace_back(tipo == 0 ? fonteLida.value() : niFonte);
        linha.emplace_back(origem(fonte, tipo));
        linha.emplace_back(fonte);
        linha.emplace_back(consulta.inteiro(ColItemDk));
        linha.emplace_back(comum(consulta.texto(ColTipoNi)));
        linha.emplace_back(m_numero);
        linha.emplace_back(tipo);
        linha.emplace_back(niFonte);
        m_resultado.acrescenta(std::move(linha));
    }

private:
    // A text of few values (a code, a kind), kept once.
    QString comum(const QString &texto)
    {
        auto guardado = m_comuns.constFind(texto);
        if (guardado == m_comuns.cend())
            guardado = m_comuns.insert(texto);
        return *guardado;
    }

    TabelaMemoria &m_resultado;
    size_t m_colunas;
    // These three belong to the last row read and are replaced when the beneficiary changes.
    QString m_numero;
    QString m_cpfCnpj;
    QString m_nome;
    // A source's number as read, with check digits and formatted.
    QHash<QString, QString> m_fontes;
    QSet<QString> m_comuns;
};
} // namespace

TPesquisaBeneficiarios::TPesquisaBeneficiarios(TZelm &declaracao) : m_declaracao(declaracao) {}

const QStringList &TPesquisaBeneficiarios::Colunas()
{
    // Achados and ExecutaComprovantes() both fill rows by position, so moving a name here means
    // moving the value in both.
    static const QStringList colunas{
        QStringLiteral("TRIB_TRIBU"),   QStringLiteral("CPF_CNPJ"), QStringLiteral("NM_NM_EMPR"),
        QStringLiteral("NI_FONTE"),     QStringLiteral("ORIGEM"),   QStringLiteral("E_FONTE_DK"),
        QStringLiteral("ZELM_ITEM_DK"), QStringLiteral("IN_PF_PJ"), QStringLiteral("NR_PF_PJ"),
        QStringLiteral("IN_TIPO"),      QStringLiteral("FONTE")};
    return colunas;
}

const QStringList &TPesquisaBeneficiarios::OrdemDaLista()
{
    static const QStringList ordem{QStringLiteral("TRIB_TRIBU"), QStringLiteral("E_FONTE_DK"),
                                   QStringLiteral("IN_TIPO"), QStringLiteral("IN_PF_PJ"),
                                   QStringLiteral("NR_PF_PJ")};
    return ordem;
}

bool TPesquisaBeneficiarios::Executa(const TCriteriosPesquisa &criterios, TabelaMemoria &resultado)
{
    // Columns are defined only in a table without any; one that already has them must follow
    // Colunas(), as the rows are built in that order.
    if (resultado.quantidadeColunas() == 0)
        resultado.defineColunas(Colunas());
    resultado.limpa();

    // Over every source, without a code, only the name narrows the items:
    // the beneficiaries are read first and the items only of those the
    // name keeps, unless the name is a common one; then walking every item
    // once costs less than looking each one up. A sample of the names tells
    // which; either way the rows are the same.
    const QString codigo = criterios.codigo.trimmed();
    Condicoes nomes;
    condicoesNome(criterios, QStringLiteral("B.NM_NM_EMPR_CV"), nomes);
    Condicoes itens;
    condicoesNi(criterios, QStringLiteral("B.IN_PF_PJ"), QStringLiteral("B.NR_PF_PJ"), itens);
    // Noted now, while the conditions name the columns of the beneficiaries; it decides later
    // whether the plan can start from their key.
    const bool porNi = !itens.texto.isEmpty();
    bool nomesPrimeiro = !nomes.texto.isEmpty() &&
                         criterios.tipoPesquisa == TCriteriosPesquisa::PesquisaTodas &&
                         codigo.size() != TamanhoCodigo;
    // With a number given, the beneficiaries are found by key and no sample is needed.
    if (nomesPrimeiro && !porNi) {
        Consulta amostra(Consulta::Direcao::Unidirecional);
        int64_t lidos = 0;
        int64_t guardados = 0;
        const bool contado = Percorre(amostra, SqlAmostraNomes.arg(nomes.texto), nomes.valores,
                                      [&amostra, &lidos, &guardados] {
                                          lidos = amostra.inteiro(0);
                                          guardados = amostra.inteiro(1);
                                      });
        // A failed sample ends the whole search, leaving the result empty, rather than going on
        // with a guess.
        if (!contado)
            return Conclui(amostra, contado, resultado);
        amostra.fecha();
        // Names go first when at most half of the sample is kept: 400 of 1000 gives 800 <= 1000
        // and they do, 600 gives 1200 and the plan is left to the engine.
        nomesPrimeiro = guardados * 2 <= lidos;
    }
    if (!nomesPrimeiro) {
        // Starting over with the number conditions on the items' own columns changes no hit, since
        // the join makes both pairs equal, but lets the engine narrow the items directly.
        itens = {};
        condicoesNi(criterios, QStringLiteral("D.E_IN_PF_PJ"), QStringLiteral("D.E_NR_PF_PJ"), itens);
    }
    // Text and values are joined in the same order, number before name, to keep each value on its
    // own "?".
    itens.texto += nomes.texto;
    itens.valores << nomes.valores;
    if (codigo.size() == TamanhoCodigo)
        itens.acrescenta(QStringLiteral("D.TRIB_TRIBU = ?"), codigo);
    QString sql = SqlItens + itens.texto;
    // The search of every source falls to the default and adds no condition. Source 1 is the
    // declarant's own, which is why the funds ask for sources above 1 with the same kind 0.
    switch (criterios.tipoPesquisa) {
    case TCriteriosPesquisa::PesquisaFundos:
        sql += QStringLiteral("    AND (C.IN_TIPO = 0)\n    AND (C.FONTE_DK > 1)\n");
        break;
    case TCriteriosPesquisa::PesquisaProcessos:
        sql += QStringLiteral("    AND (C.IN_TIPO = 1)\n");
        break;
    case TCriteriosPesquisa::PesquisaDeclarante:
        sql += QStringLiteral("    AND (C.IN_TIPO = 0)\n    AND (C.FONTE_DK = 1)\n");
        break;
    default:
        break;
    }
    // The plan belongs to the first select alone, so it has to come after its last condition and
    // before the "union all" appended below.
    if (nomesPrimeiro)
        sql += porNi ? PlanoNomesNi : PlanoNomes;
    QVariantList valores = itens.valores;
    // The second half repeats the criteria on its own tables. Its values go after those of the
    // first half, because positions are counted through the whole statement.
    if (incluiRra(criterios)) {
        Condicoes rra;
        condicoesNi(criterios, QStringLiteral("BEN.IN_PF_PJ"), QStringLiteral("BEN.NR_PF_PJ"), rra);
        condicoesNome(criterios, QStringLiteral("BEN.NM_NM_EMPR_CV"), rra);
        sql += SqlRra + rra.texto;
        valores << rra.valores;
    }

    // Read once, forward only, straight into the result: the rows are not
    // kept a second time in the query's own table.
    Consulta consulta(Consulta::Direcao::Unidirecional);
    Achados achados(resultado);
    const bool lido =
        Percorre(consulta, sql, valores, [&consulta, &achados] { achados.acrescenta(consulta); });
    // Whichever way the engine read them, the list comes in one order.
    if (lido && !resultado.vazia())
        resultado.ordena(OrdemDaLista());
    return Conclui(consulta, lido, resultado);
}

// Attaches the query to the shared transaction, binds the values by position and calls `linha` for
// each row, which reads the current one from the same query. The transaction stays open on return,
// so the sample and the search can both use it.
bool TPesquisaBeneficiarios::Percorre(Consulta &consulta, const QString &sql, const QVariantList &valores,
                                      const std::function<void()> &linha)
{
    // The totals collection attaches the declaration's own file.
    Resumos(m_declaracao);
    m_transacao.defineConexao(TColecao::ObtemBancoDeclaracao());
    consulta.defineTransacao(&m_transacao);
    consulta.defineSql(sql);
    for (int i = 0; i < valores.size(); ++i)
        consulta.defineParametro(i, valores[i]);
    return TColecao::TentaPercorrer(consulta, linha);
}

bool TPesquisaBeneficiarios::Conclui(Consulta &consulta, bool lido, TabelaMemoria &resultado)
{
    // The query is closed before the transaction it reads in is confirmed.
    consulta.fecha();
    if (!lido) {
        // A read that failed half-way leaves no partial list.
        resultado.limpa();
        return false;
    }
    m_transacao.confirma();
    // Leaves the caller on the first hit instead of on the last row added.
    resultado.primeiro();
    return true;
}

// Uses the same conditions, with unqualified columns because a single view is read. The order
// comes from the statement itself, so the result is not sorted afterwards.
bool TPesquisaBeneficiarios::ExecutaComprovantes(const TCriteriosPesquisa &criterios,
                                                 TabelaMemoria &resultado)
{
    if (resultado.quantidadeColunas() == 0)
        resultado.defineColunas(Colunas());
    resultado.limpa();

    Condicoes condicoes;
    condicoesNi(criterios, QStringLiteral("IN_PF_PJ"), QStringLiteral("NR_PF_PJ"), condicoes);
    condicoesNome(criterios, QStringLiteral("NM_NM_EMPR_CV"), condicoes);
    Consulta consulta(Consulta::Direcao::Unidirecional);
    const bool lido = Percorre(
        consulta, SqlComprovantes + condicoes.texto + QStringLiteral("order by IN_PF_PJ, NR_PF_PJ"),
        condicoes.valores, [&consulta, &resultado] {
            // Eleven values in the order of Colunas(): source, item and kind are the constant 1,
            // while code, source number and origin stay empty.
            const QString numero = consulta.campo(1).texto().trimmed();
            resultado.acrescenta({QString(), comDigitos(numero), consulta.campo(2).texto(), QString(),
                                  QString(), 1, 1, consulta.campo(0).texto(), numero, 1, QString()});
        });
    return Conclui(consulta, lido, resultado);
}

QList<TCodigoPesquisa> TPesquisaBeneficiarios::Codigos(int32_t tipoPesquisa) const
{
    QList<TCodigoPesquisa> codigos;
    Conexao *catalogo = TColecao::ObtemBancoCatalogo();
    // Without a catalogue the list is simply empty, the same answer as when the query fails.
    if (catalogo == nullptr)
        return codigos;
    // Declared before the query so that it is destroyed after it.
    Transacao transacao(*catalogo, Transacao::Tipo::LeituraConfirmada);
    Consulta consulta;
    consulta.defineTransacao(&transacao);
    try {
        if (tipoPesquisa == TCriteriosPesquisa::PesquisaFundos ||
            tipoPesquisa == TCriteriosPesquisa::PesquisaProcessos)
            TColecaoCodigoRetencao::AbreCodigosPorNatureza(
                m_declaracao, consulta, static_cast<int16_t>(tipoPesquisa), QStringLiteral("1"));
        else
            TColecaoCodigoRetencao::AbreCodigosDistintos(m_declaracao, consulta);
    } catch (const ErroBanco &) {
        // Without the list the code can still be typed.
        return codigos;
    }
    for (consulta.primeiro(); !consulta.eof(); consulta.proximo())
        codigos.append({consulta.campo(QStringLiteral("COD_RETENCAO")).texto(),
                        consulta.campo(QStringLiteral("RESUMO")).texto(),
                        consulta.campo(QStringLiteral("PF_PJ_AMBOS")).texto()});
    return codigos;
}
