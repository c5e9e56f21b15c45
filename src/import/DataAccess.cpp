/*
 * Answers the import's lookups in the declaration's Firebird database and decides which database
 * each pass works on. TBaseImportacao::Abre opens the template or the declaration's own file and
 * creates a TDataAccess on it, whose statements share one transaction; Fecha frees that object and
 * then detaches the connection. The file of a new declaration is provisional from
 * DefineArquivoNovo until ConfirmaCatalogo commits the catalogue and releases it, and Fecha
 * deletes it if that never happened. Lookups by key answer 0 for none, and a statement that fails
 * to run gives the same answer as one that finds nothing.
 */
#include "import/DataAccess.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/anexos/Remessa.h"
#include "layouts/ArquivoDados.h"
#include "store/Consulta.h"
#include "store/VerificaAnexos.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Opens nothing itself: the template must already be on the declaration connection, which Abre
// sees to.
TDataAccess::TDataAccess() : m_transacao(Transacao::Tipo::SomenteLeitura)
{
    m_transacaoDeclaracao = &m_transacao;
    m_bancoDeclaracao = ObtemBancoDeclaracao();
    m_transacao.defineConexao(m_bancoDeclaracao);
    Prepara();
}

TDataAccess::TDataAccess(const QString &arquivo) : m_transacao(Transacao::Tipo::LeituraConfirmada)
{
    m_transacaoDeclaracao = &m_transacao;
    // The file is opened before the transaction is given its connection, since m_bancoDeclaracao
    // is only taken after this call.
    AbreBancoDeclaracao(arquivo, false);
    m_transacao.defineConexao(m_bancoDeclaracao);
    Prepara();
}

// The payments-abroad reader works on m_transacao, so it goes before the commit rather than with
// the other members after it. Pending writes are committed here even when an import ends early;
// for a new declaration Fecha then deletes the file itself.
TDataAccess::~TDataAccess()
{
    m_remessas.reset();
    if (m_transacao.ativa() && m_transacao.tipo() != Transacao::Tipo::SomenteLeitura)
        SalvaAlteracoesRetendo();
}

// Last step of both constructors: ties the procedures and the two kept queries to this object's
// transaction and sets the SQL whose positional parameters ExisteItem and BuscaFonte fill.
void TDataAccess::Prepara()
{
    for (Procedimento *p : {&m_operadora, &m_titular, &m_beneficiario, &m_rraExiste, &m_nome})
        p->defineTransacao(&m_transacao);
    m_item.defineTransacao(&m_transacao);
    m_item.defineSql(
        QStringLiteral("SELECT FIRST 1 1 FROM ZELM_ITENS WHERE E_FONTE_DK = ? AND TRIB_TRIBU = ? "
                       "AND E_IN_PF_PJ = ? AND E_NR_PF_PJ = ?"));
    // For kind 0 the court is ignored, so a fund is found by its number whatever tipoProcesso
    // holds; for kind 1 the court must match as well. Should several rows fit, the lowest key
    // wins, and keys up to 1 are not considered.
    m_fonte.defineTransacao(&m_transacao);
    m_fonte.defineSql(
        QStringLiteral("SELECT FIRST 1 FONTE_DK FROM FONTES WHERE FONTE_DK > 1 AND IN_TIPO = ? "
                       "AND NR_PF_PJ = ? AND (IN_TIPO = 0 OR TIPO_PROCESSO = ?) ORDER BY FONTE_DK"));
}

// Gives 0 when the procedure fails, so callers cannot tell a failure from "none".
int32_t TDataAccess::ExecutaInteiro(Procedimento &procedimento, const char *saida)
{
    if (!ExecutaProcedure(procedimento))
        return 0;
    return procedimento.saida(QString::fromLatin1(saida)).inteiro();
}

// The kind is fixed at 2 here and at 1 in BuscaTitular, whose number is a CPF.
int32_t TDataAccess::BuscaOperadora(const QString &ni)
{
    m_operadora.limpaParametros();
    m_operadora.defineParametro(QStringLiteral("TPO_NR_PF_PJ"), ni);
    m_operadora.defineParametro(QStringLiteral("TPO_IN_PF_PJ"), QStringLiteral("2"));
    return ExecutaInteiro(m_operadora, "TPO_ID_R");
}

// The holder is searched for under one operator, so idOperadora must be a key BuscaOperadora
// returned.
int32_t TDataAccess::BuscaTitular(int32_t idOperadora, const QString &cpf)
{
    m_titular.limpaParametros();
    m_titular.defineParametro(QStringLiteral("TPT_TPO_ID"), idOperadora);
    m_titular.defineParametro(QStringLiteral("TPT_NR_PF_PJ"), cpf);
    m_titular.defineParametro(QStringLiteral("TPT_IN_PF_PJ"), QStringLiteral("1"));
    return ExecutaInteiro(m_titular, "TPT_ID_R");
}

int32_t TDataAccess::BuscaRemessa(const TLinhaRemessa &remessa)
{
    // Reset first, so a failed or empty search does not leave the payee of an earlier line as the
    // current one.
    RemessaExistente = 0;
    // Found as the file would write it: a payee whose NIF differs only in
    // case or blanks, or one without a NIF of the same number and name, is
    // the one stored, so the program's own file imported again adds none.
    Consulta consulta(Consulta::Direcao::Unidirecional);
    consulta.defineTransacao(&m_transacao);
    consulta.defineSql(
        QStringLiteral("SELECT TREM_ID, TREM_NIF, TREM_NI, TREM_NOME FROM TB_REMESSA "
                       "WHERE TREM_IN_TIPO_BENEFICIARIO = ? AND TREM_CD_PAIS = ? ORDER BY TREM_ID"));
    consulta.defineParametro(0, remessa.tipoBeneficiario);
    // The file has the country as text and the table is asked by number; a text that is not a
    // number becomes 0.
    consulta.defineParametro(1, remessa.cdPais.toInt());
    if (!AbreDataSet(consulta))
        return 0;
    // Type and country are set once, because the query lets through only rows that share them; the
    // loop refills the other three fields for each row.
    TLinhaRemessa guardada;
    guardada.tipoBeneficiario = remessa.tipoBeneficiario;
    guardada.cdPais = remessa.cdPais;
    for (; consulta.ativa() && !consulta.eof(); consulta.proximo()) {
        guardada.nif = consulta.campo(1).texto();
        guardada.ni = consulta.campo(2).texto();
        guardada.nome = consulta.campo(3).texto();
        if (TkroRemessa::MesmoBeneficiario(guardada, remessa)) {
            // Rows come in order of TREM_ID, so the oldest key is kept when several payees match.
            RemessaExistente = consulta.campo(0).inteiro();
            break;
        }
    }
    consulta.fecha();
    return RemessaExistente;
}

// The procedure's own output decides: it counts as found only when the number that comes back is
// the one asked for. An 11-digit CPF is asked for without its two check digits.
bool TDataAccess::ExisteBeneficiario(const QString &tipo, const QString &ni)
{
    const QString base = ni.left(9);
    m_beneficiario.limpaParametros();
    m_beneficiario.defineParametro(QStringLiteral("IN_PF_PJ_IN"), tipo);
    m_beneficiario.defineParametro(QStringLiteral("NR_PF_PJ_IN"), base);
    m_beneficiario.defineParametro(QStringLiteral("QUANTIDADE"), 0);
    if (!ExecutaProcedure(m_beneficiario))
        return false;
    return m_beneficiario.saida(QStringLiteral("NR_PF_PJ")).texto() == base;
}

// Falls back to the given name in three cases: a blank number, which is not looked up at all, a
// failed procedure, and a stored name that is null or blank.
QString TDataAccess::NomeGuardadoOu(const QString &tipo, const QString &ni, const QString &nome)
{
    if (ni.trimmed().isEmpty())
        return nome;
    m_nome.limpaParametros();
    m_nome.defineParametro(QStringLiteral("IN_PF_PJ"), tipo);
    m_nome.defineParametro(QStringLiteral("NR_PF_PJ"), ni);
    if (!ExecutaProcedure(m_nome))
        return nome;
    const Campo guardado = m_nome.saida(QStringLiteral("NM_NM_EMPR"));
    return guardado.nulo() || guardado.texto().trimmed().isEmpty() ? nome : guardado.texto();
}

bool TDataAccess::ExisteItem(int32_t fonte, const QString &codigo, const QString &tipo, const QString &ni)
{
    // The parameters go by position, in the order of the question marks in Prepara.
    m_item.defineParametro(0, fonte);
    m_item.defineParametro(1, codigo);
    m_item.defineParametro(2, tipo);
    m_item.defineParametro(3, ni);
    const bool existe = AbreDataSet(m_item) && !m_item.vazia();
    // The cursor goes with the answer: the pass commits in between.
    m_item.fecha();
    return existe;
}

int32_t TDataAccess::BuscaFonte(int16_t tipo, const QString &numero, int32_t tipoProcesso)
{
    m_fonte.defineParametro(0, static_cast<int>(tipo));
    m_fonte.defineParametro(1, numero);
    m_fonte.defineParametro(2, tipoProcesso);
    // The key is copied out before the cursor is closed on the next line, and the query is only
    // asked whether it is empty once it has opened.
    const int32_t chave = AbreDataSet(m_fonte) && !m_fonte.vazia() ? m_fonte.campo(0).inteiro() : 0;
    m_fonte.fecha();
    return chave;
}

// The column is compared without the two check digits, hence the cut to 9 characters.
bool TDataAccess::ExisteRraBeneficiario(const QString &cpf)
{
    Consulta consulta(Consulta::Direcao::Unidirecional);
    consulta.defineTransacao(&m_transacao);
    consulta.defineSql(
        QStringLiteral("select 1 from rra_item where rra_item.in_pf_pj = '1' and rra_item.nr_pf_pj = ?"));
    consulta.defineParametro(0, cpf.left(9));
    return AbreDataSet(consulta) && !consulta.vazia();
}

// The two totals are added in the query: 2 and 0 give true, 0 and 0 give false, and so does a
// result with no row.
bool TDataAccess::ExisteRra()
{
    Consulta consulta(Consulta::Direcao::Unidirecional);
    consulta.defineTransacao(&m_transacao);
    consulta.defineSql(QStringLiteral("select rradec + rrajus from rra_item_total"));
    return AbreDataSet(consulta) && !consulta.vazia() && consulta.campo(0).inteiro() > 0;
}

bool TDataAccess::JaExisteRra(const TItemRraAnalise &item)
{
    // An empty text is sent as a database null, since in SQL an empty string and a null do not
    // compare alike.
    auto ouNulo = [](const QString &texto) { return texto.isEmpty() ? QVariant() : QVariant(texto); };
    m_rraExiste.limpaParametros();
    m_rraExiste.defineParametro(QStringLiteral("RRA_ITEM_ID_E"), 0);
    m_rraExiste.defineParametro(QStringLiteral("IN_TIPO_RRA_E"), item.Tipo == QLatin1String("1") ? "1" : "2");
    m_rraExiste.defineParametro(QStringLiteral("IN_PF_PJ_E"), QStringLiteral("1"));
    m_rraExiste.defineParametro(QStringLiteral("NR_PF_PJ_E"), item.Cpf.left(9));
    m_rraExiste.defineParametro(QStringLiteral("NATUREZA_E"), ouNulo(item.Natureza));
    m_rraExiste.defineParametro(QStringLiteral("RRA_PROCESSO_E"), ouNulo(item.Processo));
    // Without a lawyer's number both lawyer parameters are null, whatever TipoAdvogado says.
    const bool advogado = !item.NiAdvogado.isEmpty();
    m_rraExiste.defineParametro(QStringLiteral("IN_PF_PJ_ADVOGADO_E"),
                                advogado ? QVariant(item.TipoAdvogado == QLatin1String("1") ? "1" : "2")
                                         : QVariant());
    // Drops the two check digits from the end rather than keeping a fixed length, as the lawyer
    // may be a person or a company: 11 digits become 9 and 14 become 12.
    m_rraExiste.defineParametro(QStringLiteral("NR_ADVOGADO_E"),
                                advogado ? QVariant(item.NiAdvogado.left(item.NiAdvogado.size() - 2))
                                         : QVariant());
    if (!ExecutaProcedure(m_rraExiste))
        return false;
    // Any answer other than "0" counts as already there.
    return m_rraExiste.saida(QStringLiteral("EXISTE")).texto() != QLatin1String("0");
}

// A source without a summary row gets one, so afterwards each source has a row with OK at 0. It
// writes, so it needs the object made on a declaration file, not the read-only one on the
// template.
void TDataAccess::MarcaResumosDesatualizados()
{
    Consulta comando(Consulta::Direcao::Unidirecional);
    comando.defineTransacao(&m_transacao);
    comando.defineSql(QStringLiteral("MERGE INTO RESUMOS R USING FONTES F ON R.E_FONTE_DK = F.FONTE_DK "
                                     "WHEN MATCHED THEN UPDATE SET R.OK = 0 "
                                     "WHEN NOT MATCHED THEN INSERT (E_FONTE_DK, OK) VALUES (F.FONTE_DK, 0)"));
    ExecutaConsulta(comando);
}

Transacao &TDataAccess::TransacaoCatalogo()
{
    if (!m_transacaoCatalogo)
        AbreBancoCatalogo();
    return *m_transacaoCatalogo;
}

// Also registered with the process, so that a fatal ending can remove the file when Fecha does not
// get to run.
void TDataAccess::DefineArquivoNovo(const QString &caminho)
{
    m_arquivoProvisorio = caminho;
    EstadoProcesso::RegistraArquivoProvisorio(caminho);
}

// The commit comes before the release: if it throws, the path is still provisional and Fecha
// deletes the file. For an existing declaration there is no such path, and the commit is all that
// happens.
void TDataAccess::ConfirmaCatalogo()
{
    if (m_transacaoCatalogo && m_transacaoCatalogo->ativa())
        m_transacaoCatalogo->confirmaRetendo();
    if (m_arquivoProvisorio.isEmpty())
        return;
    EstadoProcesso::LiberaArquivoProvisorio(m_arquivoProvisorio);
    m_arquivoProvisorio.clear();
}

// The reader is made on first use and belongs to this object, so the reference must not outlive
// it.
IConsultaRemessa &TDataAccess::Remessas()
{
    if (!m_remessas)
        m_remessas = std::make_unique<TConsultaRemessaZelm>(m_transacao);
    return *m_remessas;
}

TBaseImportacao::~TBaseImportacao()
{
    // An import that stopped on an error leaves no new declaration behind.
    if (!m_dados || m_dados->ArquivoProvisorio().isEmpty())
        return;
    // Copied because Fecha frees the object that holds the path.
    const QString provisorio = m_dados->ArquivoProvisorio();
    try {
        // An exception leaving a destructor would end the program, so a database error is caught
        // here and the removal Fecha may not have reached is done in the handler.
        Fecha();
    } catch (const ErroBanco &) {
        // The file goes either way.
        QFile::remove(provisorio);
        EstadoProcesso::LiberaArquivoProvisorio(provisorio);
    }
}

// Does nothing when Abre would go to the declaration's own file anyway, or when an attachment is
// already under way.
void TBaseImportacao::IniciaModelo()
{
    const TArquivoDados &e = TArquivoDados::ObtemInstancia();
    if (!m_abertaNestaExecucao && !e.DeclaracaoExiste && !m_modelo.valid())
        m_modelo = TColecao::IniciaAnexacaoModelo();
}

// For a new declaration the first call opens the template and the second its own file; for one
// already in the catalogue every call opens its own file. The reference returned lasts until the
// next Abre, Fecha or Libera.
TDataAccess &TBaseImportacao::Abre()
{
    TArquivoDados &e = TArquivoDados::ObtemInstancia();
    if (m_abertaNestaExecucao || e.DeclaracaoExiste) {
        // Lets go of the template or of the previous pass's file before another one is opened.
        Fecha();
        e.NomeBase = QStringLiteral("ZELM2016") + e.ChaveBase + QStringLiteral(".FDB");
        const QString caminho = QDir(PastaPrograma::dados()).filePath(e.NomeBase);
        // Must be worked out before the data access is made, because opening creates a missing
        // file. A file that was already on disk is not marked provisional, so Fecha will not
        // delete it.
        const bool nova = !e.DeclaracaoExiste && !QFileInfo::exists(caminho);
        m_dados = std::make_unique<TDataAccess>(e.NomeBase);
        if (nova)
            m_dados->DefineArquivoNovo(caminho);
    } else {
        // Uses the attachment IniciaModelo started, if there is one; otherwise the template is
        // attached now.
        if (m_modelo.valid())
            TColecao::AbreBancoModelo(m_modelo);
        else
            TColecao::AbreBancoModelo();
        m_dados = std::make_unique<TDataAccess>();
    }
    // Set only once the opening succeeded, so a first call that throws is tried on the template
    // again. Fecha does not clear it, which is what sends the next call to the declaration's file.
    m_abertaNestaExecucao = true;
    m_dados->OperadoraAtual = 0;
    m_dados->TitularAtual = 0;
    return *m_dados;
}

// The order matters: the path is copied while the data access still exists, the data access goes
// while the connection is up because its destructor may commit, and the file is deleted only after
// the disconnect, as Windows normally refuses to delete a file in use.
void TBaseImportacao::Fecha()
{
    const QString provisorio = m_dados ? m_dados->ArquivoProvisorio() : QString();
    // A template still being attached is waited for and let go.
    m_modelo = {};
    m_dados.reset();
    if (Conexao *conexao = TColecao::ObtemBancoDeclaracao()) {
        conexao->desconecta();
        conexao->esqueceArquivo();
    }
    if (!provisorio.isEmpty()) {
        QFile::remove(provisorio);
        EstadoProcesso::LiberaArquivoProvisorio(provisorio);
    }
}
