/*
 * Looks up revenue codes in table CODRET and opens lists of them on a caller's query. A lookup
 * runs from BuscaCodigo to LocalizaCodigo, which tries up to three queries in turn and records in
 * m_encontradoPor the one that matched; CarregaCodigo then reads that query's row into the record,
 * and FechaConsultas closes all three. The last record loaded stays in m_ultimoCodigo and answers
 * a repeated request without the database. The static list methods use none of this state: they
 * join SQL fragments and open the query through abreLista.
 */
#include "store/ColecaoCodigoRetencao.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/declaracao/Zelm.h"
#include "domain/declaracao/ZelmAnexo.h"
#include "store/fb/Transacao.h"

namespace {
// Fragments that another may follow end in a space, so they can be joined directly. The order of
// joining also fixes the position of each ? and so the index of its value.
const QString Selecao = QStringLiteral("Select * from CODRET ");
const QString PorAno = QStringLiteral("where ANO = ? ");
const QString PorAnexo = QStringLiteral("AND ANEXO = ? ");
const QString PorNatureza = QStringLiteral("AND NAT_DECLARANTE LIKE ? ");
const QString PorCodigo = QStringLiteral("order by cod_retencao");

// Needs an open query on a row with all these columns, as "Select *" gives; the rows of
// AbreCodigosDistintos have three columns and do not suit it.
TLinhaCodRet leLinha(const Consulta &consulta)
{
    const auto texto = [&consulta](const char *coluna) {
        return consulta.campo(QString::fromLatin1(coluna)).texto();
    };
    TLinhaCodRet linha;
    linha.CodRetencao = texto("COD_RETENCAO");
    linha.Ano = texto("ANO");
    linha.Anexo = texto("ANEXO");
    linha.Resumo = texto("RESUMO");
    linha.PfPjAmbos = texto("PF_PJ_AMBOS");
    linha.Regime = texto("REGIME");
    linha.Comprovante = texto("COMPROVANTE");
    linha.Deducao = texto("DEDUCAO");
    linha.RendimentosIsentos = texto("RENDIMENTOS_ISENTOS");
    linha.In4 = texto("IN4");
    linha.SubJudice = texto("SUBJUDICE");
    linha.NatDeclarante = texto("NAT_DECLARANTE");
    linha.DecimoTerceiro = texto("DECIMO_TERCEIRO");
    return linha;
}

// The LIKE pattern finds the nature's digits anywhere in NAT_DECLARANTE: nature 3 gives "%3%",
// which matches "3" as well as "1,3".
QString naturezaProcurada(const TZelm &declaracao)
{
    return QStringLiteral("%") + QString::number(declaracao.GetCodigoNatureza()) + QStringLiteral("%");
}

// The judicial-process sheet lists the codes of sheet "2".
QString anexoDaLista(int16_t tipo, const QString &anexo)
{
    // With tipo 1 the caller's sheet is ignored: tipo 1 and anexo "5" give "2", while tipo 0 and
    // "5" give "5".
    return tipo == 1 ? QStringLiteral("2") : anexo;
}

// Closes the query, gives it the text and the values, and opens it.
void abreLista(Consulta &consulta, const QString &sql, const QVariantList &valores)
{
    consulta.fecha();
    consulta.defineSql(sql);
    consulta.limpaParametros();
    // Values are bound by position, so their order must be that of the ? marks in the SQL.
    for (int i = 0; i < valores.size(); ++i)
        consulta.defineParametro(i, valores[i]);
    consulta.abre();
}
} // namespace

TColecaoCodigoRetencao::TColecaoCodigoRetencao(TZelmAnexo &fonte)
{
    AbreBancoCatalogo();
    // An aborted process leaves the three queries without transaction or SQL.
    if (EstadoProcesso::Abortado)
        return;
    const TZelm &declaracao = fonte.GetDeclaracao();
    // Anything but the declaration itself is a fund or process source.
    m_listaPorAnexo = static_cast<const TZelmAnexo *>(&declaracao) != &fonte;
    m_natureza = declaracao.GetCodigoNatureza();

    Transacao *transacao = m_transacaoCatalogo.get();
    m_consulta.defineTransacao(transacao);
    // This SQL takes one value, the year, or two, year and sheet, depending on m_listaPorAnexo;
    // LocalizaCodigo tests the same flag when it binds them.
    m_consulta.defineSql(Selecao + PorAno + (m_listaPorAnexo ? PorAnexo : QString()) +
                         QStringLiteral("order by cod_retencao, ANEXO"));
    m_consultaAnoCodigo.defineTransacao(transacao);
    m_consultaAnoCodigo.defineSql(Selecao + PorAno + QStringLiteral("and COD_RETENCAO = ?"));
    m_consultaCodigo.defineTransacao(transacao);
    m_consultaCodigo.defineSql(Selecao + QStringLiteral("where COD_RETENCAO = ?"));
}

void TColecaoCodigoRetencao::AbreConsulta(Consulta &consulta)
{
    consulta.fecha();
    AbreDataSet(consulta);
}

bool TColecaoCodigoRetencao::MesmoPedido(const TCodigoRetencao &codigo) const
{
    return m_temUltimoCodigo && codigo.GetAno() == m_ultimoCodigo.GetAno() &&
           codigo.GetAnexo() == m_ultimoCodigo.GetAnexo() && codigo.GetCodigo() == m_ultimoCodigo.GetCodigo();
}

bool TColecaoCodigoRetencao::BuscaCodigo(TCodigoRetencao &codigo)
{
    // A repeated request leaves m_encontradoPor as the earlier lookup set it. Failed lookups are
    // not remembered, so an unknown code is searched for again.
    if (MesmoPedido(codigo)) {
        codigo.CopiaAtributos(m_ultimoCodigo);
        return true;
    }
    const bool encontrado = LocalizaCodigo(codigo);
    // The row must be read before FechaConsultas runs, since CarregaCodigo takes it from the query
    // that is still open.
    if (encontrado)
        CarregaCodigo(codigo, m_encontradoPor == PelaListaDoAno   ? m_consulta
                              : m_encontradoPor == PeloAnoECodigo ? m_consultaAnoCodigo
                                                                  : m_consultaCodigo);
    FechaConsultas();
    return encontrado;
}

bool TColecaoCodigoRetencao::LocalizaCodigo(const TCodigoRetencao &codigo)
{
    m_encontradoPor = NaoEncontrado;
    // A code as typed may be longer than any code: sent as a parameter it
    // would not fit COD_RETENCAO, and the query would fail as the database.
    constexpr qsizetype TamanhoCodigo = 4;
    if (codigo.GetCodigo().size() > TamanhoCodigo)
        return false;
    // An open list keeps the year, and the sheet if filtered, that it was opened with. BuscaCodigo
    // closes it after each search so that the next one binds its own values.
    if (!m_consulta.ativa()) {
        m_consulta.limpaParametros();
        m_consulta.defineParametro(0, codigo.GetAno());
        if (m_listaPorAnexo)
            m_consulta.defineParametro(1, codigo.GetAnexo());
        // If the list cannot be opened the search ends here, without trying the two wider queries.
        if (!AbreDataSet(m_consulta))
            return false;
    }
    if (m_consulta.tabela().localiza({QStringLiteral("COD_RETENCAO"), QStringLiteral("ANEXO")},
                                     {codigo.GetCodigo(), codigo.GetAnexo()})) {
        m_encontradoPor = PelaListaDoAno;
        return true;
    }

    // The sheet is dropped from the search: a code listed in the year under another sheet is
    // accepted, and the row used is the first one returned.
    m_consultaAnoCodigo.defineParametro(0, codigo.GetAno());
    m_consultaAnoCodigo.defineParametro(1, codigo.GetCodigo());
    if (AbreDataSet(m_consultaAnoCodigo) && !m_consultaAnoCodigo.vazia()) {
        m_encontradoPor = PeloAnoECodigo;
        return true;
    }

    // The last attempt drops the year too, so the row may belong to a different year from the one
    // asked for.
    m_consultaCodigo.defineParametro(0, codigo.GetCodigo());
    if (AbreDataSet(m_consultaCodigo) && !m_consultaCodigo.vazia()) {
        m_encontradoPor = PeloCodigo;
        return true;
    }
    return false;
}

void TColecaoCodigoRetencao::CarregaCodigo(TCodigoRetencao &codigo, Consulta &consulta)
{
    codigo.CarregaLinha(leLinha(consulta), m_natureza);
    // The copy is taken after loading, so MesmoPedido compares later requests with the year, sheet
    // and code of the loaded record.
    m_ultimoCodigo.CopiaAtributos(codigo);
    m_temUltimoCodigo = true;
}

void TColecaoCodigoRetencao::FechaConsultas()
{
    m_consulta.fecha();
    m_consultaAnoCodigo.fecha();
    m_consultaCodigo.fecha();
}

void TColecaoCodigoRetencao::AbreCodigosPorNatureza(const TZelm &declaracao, Consulta &consulta, int16_t tipo,
                                                    const QString &anexo)
{
    abreLista(consulta, Selecao + PorAno + PorAnexo + PorNatureza + PorCodigo,
              {declaracao.GetAnoCalendario(), anexoDaLista(tipo, anexo), naturezaProcurada(declaracao)});
}

void TColecaoCodigoRetencao::AbreCodigosPorNaturezaETipo(const TZelm &declaracao, Consulta &consulta,
                                                         const QString &pfPj, int16_t tipo,
                                                         const QString &anexo)
{
    // The fourth value, pfPj, fills the last ?: "F" lists the rows marked "A" or "F" and leaves
    // out those marked "J".
    abreLista(
        consulta,
        Selecao + PorAno + PorAnexo + PorNatureza +
            QStringLiteral("AND (PF_PJ_AMBOS = 'A' OR PF_PJ_AMBOS = ?) ") + PorCodigo,
        {declaracao.GetAnoCalendario(), anexoDaLista(tipo, anexo), naturezaProcurada(declaracao), pfPj});
}

void TColecaoCodigoRetencao::AbreCodigosPorFaixa(const TZelm &declaracao, Consulta &consulta,
                                                 const QString &maiorCodigo, const QString &menorCodigo,
                                                 int16_t tipo, const QString &anexo)
{
    // The lower bound is bound first, although the signature has maiorCodigo before menorCodigo.
    // Both ends are included: from "0561" to "0588" lists those two codes as well.
    abreLista(consulta,
              Selecao + PorAno + PorAnexo + PorNatureza +
                  QStringLiteral("AND COD_RETENCAO >= ? AND COD_RETENCAO <= ? ") + PorCodigo,
              {declaracao.GetAnoCalendario(), anexoDaLista(tipo, anexo), naturezaProcurada(declaracao),
               menorCodigo, maiorCodigo});
}

void TColecaoCodigoRetencao::AbreCodigosDistintos(const TZelm &declaracao, Consulta &consulta)
{
    // There is no sheet condition here, hence two values, year and nature, and no tipo or anexo to
    // choose from.
    abreLista(consulta,
              QStringLiteral("Select distinct cod_retencao, PF_PJ_AMBOS, RESUMO from CODRET where ANO = ? "
                             "and NAT_DECLARANTE like ? order by cod_retencao, ANEXO "),
              {declaracao.GetAnoCalendario(), naturezaProcurada(declaracao)});
}
