/*
 * Answers single questions about the sources, such as counts, kinds, names and shared CNPJ roots,
 * and runs the two dialog searches. Each question builds a query of its own in
 * m_transacaoDeclaracao, reads one row and closes it, so the list and position of the main query
 * are not disturbed; ContaUm does this for the purely numeric ones. The searches instead reuse
 * member queries and only bind parameters here, so their statement and transaction must already be
 * set. Failures are not reported apart: a query that cannot be opened gives the same answer as one
 * that finds nothing.
 */
#include "store/ColecaoAnexo.h"

namespace {

// The CNPJ root a same-root question compares; a number too short to have
// one matches nothing.
constexpr qsizetype TamanhoRaiz = 8;

// Only 1 gives "1"; every other value, 0 included, is taken as a company.
QString DigitoTipo(int32_t tipo)
{
    return tipo == 1 ? QStringLiteral("1") : QStringLiteral("2");
}

} // namespace

// The result starts at 0 and stays so when the query cannot be opened, so a caller cannot tell a
// failure from a count of zero.
int32_t TColecaoAnexo::ContaUm(const QString &sql, const QVariantList &parametros, const QString &coluna)
{
    Consulta consulta(Consulta::Direcao::Unidirecional);
    consulta.defineTransacao(m_transacaoDeclaracao);
    consulta.defineSql(sql);
    // Values bind by position: the first in the list fills the first question mark, so the list
    // must follow the order of the marks in the statement.
    for (qsizetype i = 0; i < parametros.size(); ++i)
        consulta.defineParametro(static_cast<int>(i), parametros[i]);
    int32_t valor = 0;
    if (AbreDataSet(consulta))
        valor = consulta.campo(coluna).inteiro();
    consulta.fecha();
    return valor;
}

int32_t TColecaoAnexo::QuantidadeProcessos()
{
    return ContaUm(QStringLiteral("SELECT COUNT(*) As Total FROM FONTES WHERE (IN_TIPO = 1)"), {},
                   QStringLiteral("Total"));
}

int32_t TColecaoAnexo::QuantidadeAnexos(int16_t tipo)
{
    // FONTE_DK > 1 leaves out the declarant's own row. Any other kind falls through to TB_REMESSA,
    // where the kind no longer matters.
    if (tipo == TAnexoFC::TipoFundo || tipo == TAnexoFC::TipoProcesso)
        return ContaUm(
            QStringLiteral("Select count(*) As Total from FONTES where FONTE_DK > 1 and IN_TIPO = ?"), {tipo},
            QStringLiteral("Total"));
    return ContaUm(QStringLiteral("Select count(*) As Total from TB_REMESSA"), {}, QStringLiteral("Total"));
}

int32_t TColecaoAnexo::TipoDoAnexo(int32_t chave)
{
    // An answer of 0 also means a fund, so it does not prove that the key exists.
    return ContaUm(QStringLiteral("Select IN_TIPO from FONTES where FONTE_DK = ?"), {chave},
                   QStringLiteral("IN_TIPO"));
}

// Asked of the whole table, whatever list the collection holds: the other
// kind is never in the list of one kind.
bool TColecaoAnexo::ExisteAnexo(TAnexoFC &fonte)
{
    const TDeclaranteAnexo &identificacao = fonte.Declarante();
    const QString raiz = identificacao.GetRaiz();
    // STARTING WITH an empty text matches every row, so without this exit a source with no number
    // would seem to have a counterpart.
    if (raiz.isEmpty())
        return false;
    // A fund looks for processes; a source of any other kind looks for funds.
    const int16_t procurado =
        identificacao.GetTipoFonte() == TAnexoFC::TipoFundo ? TAnexoFC::TipoProcesso : TAnexoFC::TipoFundo;
    // The identification digit must agree as well as the root. For a fund with root 12345678 the
    // search is for a process with digit 2 whose number begins with 12345678.
    return ContaUm(QStringLiteral("SELECT COUNT(*) As Total FROM FONTES WHERE FONTE_DK > 1 "
                                  "AND IN_PF_PJ = ? AND NR_PF_PJ STARTING WITH ? AND IN_TIPO = ?"),
                   {DigitoIdentificacao(identificacao), raiz, procurado}, QStringLiteral("Total")) > 0;
}

bool TColecaoAnexo::AdvogadoEhFundo(TAnexoFC &fonte)
{
    const TAdvogadoAnexo &advogado = fonte.Advogado();
    // A person's number has no company root, and a root under 8 digits would match funds that
    // merely share a shorter prefix.
    if (advogado.GetTipo() != tniCnpj || advogado.GetRaiz().size() < TamanhoRaiz)
        return false;
    return ContaUm(QStringLiteral("SELECT COUNT(*) As Total FROM FONTES WHERE FONTE_DK > 1 "
                                  "AND IN_PF_PJ = '2' AND NR_PF_PJ STARTING WITH ? AND IN_TIPO = 0"),
                   {advogado.GetRaiz()}, QStringLiteral("Total")) > 0;
}

void TColecaoAnexo::FundoComRaizIgual(const QString &ni, QString &resposta)
{
    // A missing fund becomes SemErro, while a fund stored without a name gives an empty text, so
    // the two cases stay apart.
    resposta = FundoComRaizIgual(ni).value_or(SemErro);
}

std::optional<QString> TColecaoAnexo::FundoComRaizIgual(const QString &ni)
{
    // Fewer than 8 digits would widen the prefix search to unrelated companies.
    if (ni.size() < TamanhoRaiz)
        return std::nullopt;
    Consulta consulta(Consulta::Direcao::Bidirecional);
    consulta.defineTransacao(m_transacaoDeclaracao);
    // Grouping by name yields no row at all when nothing matches, hence the test for an empty
    // result below. When funds with different names share the root, only the first group is read.
    consulta.defineSql(QStringLiteral("SELECT COUNT(ft.nr_pf_pj) REGS, ft.nm_nm_empr NOME FROM fontes ft "
                                      "WHERE ft.fonte_dk <> 1 "
                                      "AND ft.in_tipo = 0 "
                                      "AND ft.nr_pf_pj STARTING WITH ? "
                                      "group by ft.nm_nm_empr"));
    // Only the root takes part: 123456780001 is searched as 12345678, so another branch of the
    // same company matches too.
    consulta.defineParametro(0, ni.left(TamanhoRaiz));
    std::optional<QString> nome;
    if (AbreDataSet(consulta) && !consulta.vazia() && consulta.campo(QStringLiteral("REGS")).inteiro() >= 1)
        nome = consulta.campo(QStringLiteral("NOME")).texto();
    consulta.fecha();
    return nome;
}

void TColecaoAnexo::AnexoComRaizIgual(const QString &ni, QString &resposta)
{
    // Set first, so a short number, a failed query and an empty result all leave a valid answer.
    resposta = SemErro;
    if (ni.size() < TamanhoRaiz)
        return;
    Consulta consulta(Consulta::Direcao::Unidirecional);
    consulta.defineTransacao(m_transacaoDeclaracao);
    consulta.defineSql(QStringLiteral("SELECT COUNT(ft.nr_pf_pj) REGS, ft.in_tipo TIPO FROM fontes ft "
                                      "WHERE ft.fonte_dk <> 1 "
                                      "AND ft.nr_pf_pj STARTING WITH ? "
                                      "group by ft.in_tipo"));
    consulta.defineParametro(0, ni.left(TamanhoRaiz));
    // There is one row for each kind found and only the first is read, so a root held by both a
    // fund and a process still gives a single answer. IN_TIPO 0 means a fund; any other value is
    // reported as a process.
    if (AbreDataSet(consulta) && !consulta.eof() && consulta.campo(QStringLiteral("REGS")).inteiro() >= 1)
        resposta = consulta.campo(QStringLiteral("TIPO")).inteiro() != 0 ? JaTemProcesso : JaTemFundo;
    consulta.fecha();
}

bool TColecaoAnexo::OperadoraJaExiste(const QString &ni)
{
    Procedimento procedimento(QStringLiteral("CONSULT_PS_OPERADORA_JA_EXISTE"));
    procedimento.defineTransacao(m_transacaoDeclaracao);
    procedimento.defineParametro(QStringLiteral("TPO_NR_PF_PJ"), ni);
    procedimento.defineParametro(QStringLiteral("TPO_IN_PF_PJ"), QStringLiteral("2"));
    // The output is read only after the procedure has run; a failed run counts as no operator
    // found.
    return ExecutaProcedure(procedimento) && procedimento.saida(QStringLiteral("TPO_ID_R")).inteiro() != 0;
}

void TColecaoAnexo::NomeBeneficiario(int32_t tipo, const QString &ni, QString &nome)
{
    Consulta consulta(Consulta::Direcao::Unidirecional);
    consulta.defineTransacao(m_transacaoDeclaracao);
    consulta.defineSql(
        QStringLiteral("SELECT B.NM_NM_EMPR FROM BENEFICIARIOS B WHERE B.IN_PF_PJ = ? AND B.NR_PF_PJ = ?"));
    consulta.defineParametro(0, DigitoTipo(tipo));
    consulta.defineParametro(1, ni);
    // Cleared before the query opens, so a failure does not leave the caller with the name of an
    // earlier beneficiary.
    nome.clear();
    if (AbreDataSet(consulta))
        nome = consulta.campo(QStringLiteral("NM_NM_EMPR")).texto();
    consulta.fecha();
}

void TColecaoAnexo::NomeAdvogado(int32_t tipo, const QString &ni, QString &nome)
{
    Consulta consulta(Consulta::Direcao::Unidirecional);
    consulta.defineTransacao(m_transacaoDeclaracao);
    // The name comes from the sources themselves. The same lawyer may appear on several of them,
    // and the first row read supplies the name.
    consulta.defineSql(QStringLiteral(
        "SELECT F.NM_ADVOGADO FROM FONTES F WHERE F.IN_PF_PJ_ADVOGADO = ? AND F.NR_ADVOGADO = ?"));
    consulta.defineParametro(0, DigitoTipo(tipo));
    consulta.defineParametro(1, ni);
    nome.clear();
    if (AbreDataSet(consulta))
        nome = consulta.campo(QStringLiteral("NM_ADVOGADO")).texto();
    consulta.fecha();
}

void TColecaoAnexo::PesquisaFundos(int32_t opcaoCnpj, int32_t opcaoNome, const QString &filtroCnpj,
                                   const QString &filtroNome, const ResultadoFundo &resultado)
{
    Consulta &consulta = m_consultaPesquisaFundos;
    // The query is kept between searches, so the previous run is closed before new values are
    // bound.
    consulta.fecha();
    consulta.defineParametro(0, opcaoCnpj);
    consulta.defineParametro(1, opcaoNome);
    consulta.defineParametro(2, filtroCnpj);
    consulta.defineParametro(3, filtroNome);
    if (AbreDataSet(consulta)) {
        // The callback runs while the query is still open. It must not start this same search
        // again, because that would close and rebind the query being walked.
        for (; !consulta.eof(); consulta.proximo())
            resultado(consulta.campo(QStringLiteral("FONTE_DK")).inteiro(),
                      consulta.campo(QStringLiteral("NR_PF_PJ")).texto(),
                      consulta.campo(QStringLiteral("NM_NM_EMPR")).texto());
    }
    consulta.fecha();
}

void TColecaoAnexo::PesquisaProcessos(int32_t opcaoNumero, int32_t opcaoNiAdvogado, int32_t opcaoNomeAdvogado,
                                      const QString &filtroNumero, const QString &filtroNiAdvogado,
                                      const QString &filtroNomeAdvogado, int32_t filtroTipoProcesso,
                                      const ResultadoProcesso &resultado)
{
    Consulta &consulta = m_consultaPesquisaProcessos;
    consulta.fecha();
    consulta.defineParametro(0, opcaoNumero);
    consulta.defineParametro(1, opcaoNiAdvogado);
    consulta.defineParametro(2, opcaoNomeAdvogado);
    consulta.defineParametro(3, filtroNumero);
    consulta.defineParametro(4, filtroTipoProcesso);
    // The binding order differs from the argument order here: the process kind takes position 4,
    // ahead of the two lawyer filters, although it is the last filter in the signature.
    consulta.defineParametro(5, filtroNiAdvogado);
    consulta.defineParametro(6, filtroNomeAdvogado);
    if (AbreDataSet(consulta)) {
        // As in PesquisaFundos, the callback runs in the middle of the walk and must not call this
        // search again.
        for (; !consulta.eof(); consulta.proximo())
            resultado(consulta.campo(QStringLiteral("FONTE_DK")).inteiro(),
                      consulta.campo(QStringLiteral("NR_PROCESSO")).texto(),
                      consulta.campo(QStringLiteral("TIPO_PROCESSO")).inteiro(),
                      consulta.campo(QStringLiteral("IN_PF_PJ_ADVOGADO")).texto(),
                      consulta.campo(QStringLiteral("NR_ADVOGADO")).texto(),
                      consulta.campo(QStringLiteral("NM_ADVOGADO")).texto());
    }
    consulta.fecha();
}
