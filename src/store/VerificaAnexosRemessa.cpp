/*
 * Reads a declaration's payments abroad and answers the code lookups that go with them.
 * ListaRemessas walks the beneficiaries, and CarregaValores walks the payments of one of them
 * through a single query kept in m_valores and lent to each reading. Lookups take two routes: the
 * Existe methods ask a stored procedure and remember the answer per code in this object, while the
 * others look in the tables held by TCachesRemessa. The row loaders are free functions, so other
 * code with a matching query can use them too.
 */
#include "store/VerificaAnexos.h"

#include "store/fb/Transacao.h"

#include "domain/anexos/ValorRemessa.h"
#include "domain/declaracao/Zelm.h"
#include "store/CachesRemessa.h"
#include "store/ColecaoZelm.h"
#include "store/ColecoesZelm.h"
#include "store/Procedimento.h"
#include "store/VerificaAnexosLeitura.h"

#include <QDate>

namespace {

// Day zero of Delphi and OLE Automation dates: a date stored there as the number 0 comes out as 30
// December 1899.
const QDate DataZero(1899, 12, 30);

// An amount as the sheet's text: empty when not stored.
QString TextoValor(const Consulta &consulta, int coluna)
{
    return consulta.nulo(coluna) ? QString() : TkroValorRemessa::TextoValor(consulta.dinheiro(coluna));
}

// Whether a lookup procedure counts the code given.
bool Existe(TColecao &colecao, Transacao &transacao, const QString &procedure, const QString &entrada,
            const QVariant &codigo)
{
    Procedimento procedimento(procedure);
    procedimento.defineTransacao(&transacao);
    procedimento.defineParametro(entrada, codigo);
    // COUNT_O is read only when the procedure ran; a failed run answers false, like a count of 0.
    return colecao.ExecutaProcedure(procedimento) &&
           procedimento.saida(QStringLiteral("COUNT_O")).inteiro() > 0;
}

// The answer given before for a code, or the database's, kept.
template <typename Chave, typename Pergunta>
bool Lembrada(QHash<Chave, bool> &respostas, const Chave &codigo, Pergunta pergunta)
{
    const auto achada = respostas.constFind(codigo);
    // Answers of false are kept as well, so an unknown code repeated on a thousand rows is asked
    // once. A code added to the table later goes unnoticed while its old answer stays in the hash.
    if (achada != respostas.constEnd())
        return *achada;
    const bool existe = pergunta();
    respostas.insert(codigo, existe);
    return existe;
}

} // namespace

TConsultaRemessaZelm::TConsultaRemessaZelm(TZelm &declaracao)
{
    m_transacaoDeclaracao = &TColecoesZelm::De(declaracao).TransacaoFontes();
    AbreBancoDeclaracao(TColecaoZelm::ArquivoDe(declaracao), false);
}

TConsultaRemessaZelm::TConsultaRemessaZelm(Transacao &transacao)
{
    // Works inside a transaction the caller already has, on that transaction's connection, and
    // opens no database itself. The caller must keep the transaction alive as long as this object
    // and its readers.
    m_transacaoDeclaracao = &transacao;
    m_bancoDeclaracao = transacao.conexao();
}

void TConsultaRemessaZelm::AbreConsulta(Consulta &consulta)
{
    // Closing first lets a query that is already open be run again. The outcome is not returned,
    // so a caller has to look at the state of the query.
    consulta.fecha();
    AbreDataSet(consulta);
}

int32_t TConsultaRemessaZelm::Total()
{
    return ContaLinhas(*this, *m_transacaoDeclaracao,
                       QStringLiteral("SELECT COUNT(*) AS TOTAL FROM TB_REMESSA"));
}

void LeLinhaRemessa(const Consulta &consulta, TLinhaRemessa &linha)
{
    // Columns are found by name, so the order in which SELECT * returns them does not matter, but
    // their names do.
    const auto texto = [&consulta](const char *coluna) {
        return consulta.campo(QLatin1String(coluna)).texto();
    };
    linha.id = consulta.campo(QStringLiteral("TREM_ID")).inteiro();
    linha.nif = texto("TREM_NIF");
    linha.benefDispensaNif = texto("TREM_IN_BENEF_DISPENSA_NIF");
    linha.paisDispensaNif = texto("TREM_IN_PAIS_DISPENSA_NIF");
    linha.cdPais = texto("TREM_CD_PAIS");
    linha.tipoBeneficiario = texto("TREM_IN_TIPO_BENEFICIARIO");
    linha.relacao = texto("TREM_CD_REL_FONTE_BENEFICIARIO");
    linha.inPfPj = texto("TREM_IN_PF_PJ");
    linha.ni = texto("TREM_NI");
    linha.nome = texto("TREM_NOME");
    linha.logradouro = texto("TREM_LOGRADOURO");
    linha.numero = texto("TREM_NUMERO");
    linha.complemento = texto("TREM_COMPLEMENTO");
    linha.bairro = texto("TREM_BAIRRO");
    linha.cxPostal = texto("TREM_CX_POSTAL");
    linha.cidade = texto("TREM_CIDADE");
    linha.estado = texto("TREM_ESTADO");
    linha.telefone = texto("TREM_TELEFONE");
}

// The columns of a payment row, in the order LeLinhaValorRemessa reads them.
#define COLUNAS_VALOR_REMESSA                                                                                \
    "SELECT TVRE_ID, TVRE_DATA, TVRE_CD_RETENCAO, TVRE_CD_TIPO_RENDIMENTO, TVRE_CD_FORMA_TRIBUTACAO, "       \
    "TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF "

// The table itself, in the order and columns of CONSULT_VL_POR_REMESSA: the
// walk and the payments grid read every payment of a beneficiary, and the
// procedure's row-by-row suspension costs the engine more than the read.
const QString &SqlValoresRemessa()
{
    // The macro is a bare literal so that QStringLiteral can join it to the rest at compile time.
    // TVRE_ID breaks ties: payments 7 and 9 of the same date come back in that order on each
    // reading.
    static const QString sql = QStringLiteral(
        COLUNAS_VALOR_REMESSA "FROM TB_VALOR_REMESSA WHERE TREM_ID = ? ORDER BY TVRE_DATA, TVRE_ID");
    return sql;
}

// Read by position, in the order SqlValoresRemessa names them: a whole sheet
// of payments is read through here.
void LeLinhaValorRemessa(const Consulta &consulta, TLinhaValorRemessa &linha)
{
    // Runs from 0 for Id to 6 for Irrf, matching the SELECT list. A column added or moved there
    // must be added or moved here too, or values end up in the wrong fields.
    enum { Id, Data, CdRetencao, TipoRendimento, FormaTributacao, RendimentoPago, Irrf };
    linha.id = consulta.inteiro(Id);
    // The zero date stands for none.
    const QDate data = consulta.data(Data);
    // Both tests are needed: 30 December 1899 is a valid QDate, so isValid alone would let it
    // through as text.
    linha.data = data.isValid() && data != DataZero ? TextoData(data) : QString();
    linha.codigoRetencao = consulta.texto(CdRetencao);
    linha.tipoRendimento = consulta.texto(TipoRendimento);
    linha.formaTributacao = consulta.texto(FormaTributacao);
    linha.rendimentoPago = TextoValor(consulta, RendimentoPago);
    linha.irrf = TextoValor(consulta, Irrf);
}

std::unique_ptr<ILeituraAnexo<TLinhaRemessa>> TConsultaRemessaZelm::ListaRemessas()
{
    return std::make_unique<TLeituraConsulta<TLinhaRemessa>>(
        *this, *m_transacaoDeclaracao, QStringLiteral("SELECT * FROM CONSULT_TODAS_REMESSA"), QVariantList{},
        LeLinhaRemessa);
}

std::unique_ptr<ILeituraAnexo<TLinhaValorRemessa>> TConsultaRemessaZelm::CarregaValores(int32_t idRemessa)
{
    // The text is set again only when the transaction changes; otherwise just the parameter
    // differs from one beneficiary to the next.
    if (m_valores.transacao() != m_transacaoDeclaracao) {
        m_valores.defineTransacao(m_transacaoDeclaracao);
        m_valores.defineSql(SqlValoresRemessa());
    }
    // The readings share m_valores and close it when destroyed, so one must be gone before the
    // next is asked for. Assigning the result over a live reading breaks this: the new one opens
    // the query first, then the old one's destructor closes it.
    return std::make_unique<TLeituraConsulta<TLinhaValorRemessa>>(*this, m_valores, QVariantList{idRemessa},
                                                                  LeLinhaValorRemessa);
}

bool TConsultaRemessaZelm::ExistePais(int32_t codigo)
{
    return Lembrada(m_paises, codigo, [&] {
        return Existe(*this, *m_transacaoDeclaracao, QStringLiteral("CONSULT_TPAI_POR_CD"),
                      QStringLiteral("TPAI_CD_I"), codigo);
    });
}

bool TConsultaRemessaZelm::ExisteRelacao(const QString &codigo)
{
    return Lembrada(m_relacoes, codigo, [&] {
        return Existe(*this, *m_transacaoDeclaracao, QStringLiteral("CONSULT_TQVT_POR_CD"),
                      QStringLiteral("TQVT_CD_I"), codigo);
    });
}

bool TConsultaRemessaZelm::PaisEmCache(int32_t codigo)
{
    // Looks in the cached country table, not in the answers ExistePais remembers; the two do not
    // feed each other.
    return TCachesRemessa::Obtem(*this).paises.contains(codigo);
}

bool TConsultaRemessaZelm::ExisteTipoRendimento(const QString &tipo)
{
    return Lembrada(m_tiposRendimento, tipo, [&] {
        return Existe(*this, *m_transacaoDeclaracao, QStringLiteral("CONSULT_TTIR_POR_CD"),
                      QStringLiteral("TTIR_CD_TIPO_RENDIMENTO_I"), tipo);
    });
}

bool TConsultaRemessaZelm::TipoRendimentoEmCache(int32_t tipo)
{
    // Keyed by number, while ExisteTipoRendimento takes text: "0012" and "12" are two entries in
    // its memory but the same number here.
    return TCachesRemessa::Obtem(*this).tiposRendimento.contains(tipo);
}

bool TConsultaRemessaZelm::CodigoRetencao(const QString &codigo, TLinhaCodigoRemessa &linha)
{
    // Repeats of the last code skip the search: for A, A, B the hash is searched for the first A
    // and for B. The null test covers the first call, when an empty code would equal the still
    // empty m_ultimoCodigo.
    if (m_ultimaLinha == nullptr || codigo != m_ultimoCodigo) {
        const TCachesRemessa &caches = TCachesRemessa::Obtem(*this);
        const auto achado = caches.codigos.constFind(codigo);
        // A miss leaves the remembered code and row as they were, so they still belong together,
        // and linha is not touched.
        if (achado == caches.codigos.constEnd())
            return false;
        m_ultimoCodigo = codigo;
        // Points into the cache's own hash, so it holds only while that hash is neither changed
        // nor dropped.
        m_ultimaLinha = &*achado;
    }
    linha = *m_ultimaLinha;
    return true;
}

bool TConsultaRemessaZelm::FormaTributacao(int32_t forma, TLinhaFormaTributacao &linha)
{
    const TCachesRemessa &caches = TCachesRemessa::Obtem(*this);
    const auto achada = caches.formas.constFind(forma);
    if (achada == caches.formas.constEnd())
        return false;
    linha = *achada;
    return true;
}
