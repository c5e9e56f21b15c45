/*
 * Reads and writes the health-plan operators of a declaration through stored procedures, and lists
 * the dependency relations. A write goes through Prepara, then DefineEntradas (a delete sets just
 * the key), then Grava or the base's Exclui, which commit what was pending before running the
 * procedure. Reads take one of two paths: Le opens a query owned by the caller for walking rows,
 * while Executa and Saida run a procedure kept in m_preparadas and hand back its output. All of
 * them work on the object's own m_transacao, so it must be connected before the first call.
 */
#include "store/PlanoSaudeDAO.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/valores/Ni.h"
#include "store/ColecaoZelm.h"
#include "store/TabelaMemoria.h"

namespace {

// The kind goes to the procedures as text. Operators are written and looked up as this kind
// whatever the object's own kind says.
const QString Pj = QStringLiteral("2");

} // namespace

TColecaoPlanoSaude::TColecaoPlanoSaude()
{
    m_transacaoDeclaracao = &m_transacao;
    m_bancoDeclaracao = ObtemBancoDeclaracao();
    m_transacao.defineConexao(m_bancoDeclaracao);
}

TColecaoPlanoSaude::TColecaoPlanoSaude(TZelm &declaracao)
{
    m_transacaoDeclaracao = &m_transacao;
    AbreBancoDeclaracao(TColecaoZelm::NomeArquivo(declaracao), false);
}

// Commits what is still pending. An exception that left a destructor would end the program, hence
// the catch, which covers this one type.
TColecaoPlanoSaude::~TColecaoPlanoSaude()
{
    try {
        SalvaAlteracoes();
    } catch (const EstadoProcesso::EncerramentoInterceptado &) {
        // A test saw the process end; nothing more to do here.
    }
}

// Closed first, so that a query already open is run again instead of staying on its old rows.
void TColecaoPlanoSaude::AbreConsulta(Consulta &consulta)
{
    consulta.fecha();
    AbreDataSet(consulta);
}

// The procedures are members reused from call to call, so values of the previous record must go,
// or an input not set this time would carry them. Giving the same transaction again changes
// nothing, which lets the prepared statement survive.
Procedimento &TColecaoPlanoSaude::Prepara(Procedimento &procedimento)
{
    procedimento.defineTransacao(&m_transacao);
    procedimento.limpaParametros();
    return procedimento;
}

// The first commit separates earlier pending work from this write. The second is skipped when the
// procedure did not run. Inclui reads the new key after this returns, so the outputs are taken
// from the procedure after the commit.
void TColecaoPlanoSaude::Grava(Procedimento &procedimento)
{
    SalvaAlteracoes();
    if (ExecutaProcedure(procedimento))
        SalvaAlteracoes();
}

// Runs the procedure directly and not through ExecutaProcedure, which is what lets ErroBanco out
// to the caller. When it throws, the commit below is not reached.
void TColecaoPlanoSaude::Exclui(Procedimento &procedimento)
{
    SalvaAlteracoes();
    procedimento.executa();
    m_transacao.confirma();
}

// Binds the parameters by position from 0, in the order of the question marks in the text. The
// query stays on this transaction and belongs to the caller, who may read rows only after a true
// result.
bool TColecaoPlanoSaude::Le(Consulta &consulta, const QString &sql, const QVariantList &parametros)
{
    consulta.defineTransacao(&m_transacao);
    consulta.defineSql(sql);
    for (int i = 0; i < parametros.size(); ++i)
        consulta.defineParametro(i, parametros.at(i));
    return AbreDataSet(consulta) && consulta.ativa();
}

// The text itself is the key: the first call with it creates and prepares the query, and later
// calls only bind new values. The pointer returned belongs to m_preparadas, so the caller must not
// delete it, and the next call with the same text replaces the row it shows.
Consulta *TColecaoPlanoSaude::Executa(const QString &sql, const QVariantList &parametros)
{
    std::unique_ptr<Consulta> &consulta = m_preparadas[sql];
    if (!consulta) {
        consulta = std::make_unique<Consulta>(Consulta::Direcao::Unidirecional);
        consulta->defineTransacao(&m_transacao);
        consulta->defineSql(sql);
    }
    // The query may be one kept from an earlier call, with that call's values still bound.
    consulta->limpaParametros();
    for (int i = 0; i < parametros.size(); ++i)
        consulta->defineParametro(i, parametros.at(i));
    return ExecutaConsulta(*consulta) ? consulta.get() : nullptr;
}

// A procedure that did not run gives a NULL field, so callers can chain the conversion without
// testing a pointer.
Campo TColecaoPlanoSaude::Saida(const QString &sql, const QVariantList &parametros, const QString &saida)
{
    Consulta *consulta = Executa(sql, parametros);
    return consulta != nullptr ? consulta->campo(saida) : Campo(QVariant());
}

// Operators -----------------------------------------------------------------

void TkroPlanoSaudeDAO::DefineEntradas(Procedimento &procedimento, const TkroPlanoSaude &operadora)
{
    // Shared by insert and update, so both send the same columns. The key is not among them:
    // Atualiza sets it on its own.
    procedimento.defineParametro(QStringLiteral("TPO_IN_PF_PJ"), Pj);
    procedimento.defineParametro(QStringLiteral("TPO_NR_PF_PJ"), operadora.Operadora().GetBase());
    procedimento.defineParametro(QStringLiteral("TPO_REGISTRO_ANS"),
                                 RemoveHifen(operadora.RegistroAns().GetTexto()));
    procedimento.defineParametro(QStringLiteral("NM_NM_EMPR"), operadora.Operadora().Nome().GetTexto());
}

int32_t TkroPlanoSaudeDAO::Inclui(const TkroPlanoSaude &operadora)
{
    Procedimento &procedimento = Prepara(m_inclui);
    DefineEntradas(procedimento, operadora);
    Grava(procedimento);
    return procedimento.saida(QStringLiteral("TPO_ID_R")).inteiro();
}

void TkroPlanoSaudeDAO::Atualiza(const TkroPlanoSaude &operadora)
{
    Procedimento &procedimento = Prepara(m_atualiza);
    procedimento.defineParametro(QStringLiteral("TPO_ID"), operadora.Id());
    DefineEntradas(procedimento, operadora);
    Grava(procedimento);
}

void TkroPlanoSaudeDAO::Exclui(const TkroPlanoSaude &operadora)
{
    Procedimento &procedimento = Prepara(m_exclui);
    procedimento.defineParametro(QStringLiteral("TPO_ID"), operadora.Id());
    // The qualified name is needed because this class's Exclui hides the base's function of the
    // same name.
    TColecaoPlanoSaude::Exclui(procedimento);
}

// Both listings load their rows here. With apara the ANS registration loses its surrounding
// spaces, without it the text stays as stored. A query that does not open gives the same empty
// list as a table without rows.
TListaDe<TkroPlanoSaude> TkroPlanoSaudeDAO::Lista(const QString &sql, bool apara)
{
    TListaDe<TkroPlanoSaude> lista;
    Consulta consulta(Consulta::Direcao::Unidirecional);
    if (!Le(consulta, sql))
        return lista;
    // Stored values load as they are, so a faulty row still shows and the
    // walk reports it.
    for (; !consulta.eof(); consulta.proximo()) {
        auto operadora = TkroPlanoSaude::CreateVazio();
        operadora->SetId(consulta.campo(QStringLiteral("TPO_ID")).inteiro());
        // The kind is read as text and converted; text that is no number becomes 0.
        operadora->Operadora().SetTipo(
            static_cast<TTipoNi>(consulta.campo(QStringLiteral("TPO_IN_PF_PJ")).texto().toInt()));
        operadora->Operadora().SetNiTolerante(
            TNi::ComDigitos(consulta.campo(QStringLiteral("TPO_NR_PF_PJ")).texto()));
        const QString registro = consulta.campo(QStringLiteral("TPO_REGISTRO_ANS")).texto();
        operadora->RegistroAns().SetRegistro(apara ? registro.trimmed() : registro);
        operadora->Operadora().Nome().SetTextoTolerante(consulta.campo(QStringLiteral("NM_NM_EMPR")).texto());
        // Done after the setters, so that loading a row does not leave the operator marked as
        // changed.
        operadora->Operadora().SetAlterado(false);
        lista.push_back(std::move(operadora));
    }
    return lista;
}

TListaDe<TkroPlanoSaude> TkroPlanoSaudeDAO::ListaOperadoras()
{
    return Lista(QStringLiteral("SELECT * FROM CONSULT_TODAS_OPERADORAS"), true);
}

TListaDe<TkroPlanoSaude> TkroPlanoSaudeDAO::ListaOperadorasPorCnpj()
{
    return Lista(QStringLiteral("SELECT * FROM CONSULT_TODAS_OPERADORAS ORDER BY TPO_NR_PF_PJ"), false);
}

int32_t TkroPlanoSaudeDAO::JaExiste(const TkroPlanoSaude &operadora)
{
    return Saida(QStringLiteral("EXECUTE PROCEDURE CONSULT_PS_OPERADORA_JA_EXISTE(?, ?)"),
                 {operadora.Operadora().GetBase(), Pj}, QStringLiteral("TPO_ID_R"))
        .inteiro();
}

int32_t TkroPlanoSaudeDAO::TotalOperadoras()
{
    return Saida(QStringLiteral("EXECUTE PROCEDURE CONSULT_PS_OPERADORA_TOTAL"), {}, QStringLiteral("TOTAL"))
        .inteiro();
}

QString TkroPlanoSaudeDAO::BuscaNome(const QString &ni, TTipoNi tipo)
{
    // Cuts the number to its base, so both forms work: 14 digits of a CNPJ become 12 and 11 of a
    // CPF become 9, while a base of 12 or 9 passes unchanged.
    const bool cpf = tipo == tniCpf;
    return Saida(QStringLiteral("EXECUTE PROCEDURE CONSULT_PS_BUSCA_NOME(?, ?)"),
                 {cpf ? QStringLiteral("1") : Pj, ni.left(cpf ? 9 : 12)}, QStringLiteral("NM_NM_EMPR"))
        .texto()
        .trimmed();
}

bool TkroPlanoSaudeDAO::EhFundoOuClube(const QString &cnpj)
{
    Consulta consulta(Consulta::Direcao::Unidirecional);
    // Compares the first 8 digits, so another branch with the same root also matches. A query that
    // fails to open or gives no row answers false.
    if (!Le(consulta,
            QStringLiteral("SELECT COUNT(*) AS TOTAL FROM FONTES WHERE (IN_TIPO = 0) AND (FONTE_DK > 1) "
                           "AND (IN_PF_PJ = 2) AND (NR_PF_PJ STARTING WITH ?)"),
            {cnpj.left(8)}) ||
        consulta.eof())
        return false;
    return consulta.campo(0).inteiro() != 0;
}

// Dependency relations ------------------------------------------------------

std::vector<TkroRelacaoDependencia> TkroRelacaoDependenciaDAO::ListaRelacoes()
{
    std::vector<TkroRelacaoDependencia> lista;
    Consulta consulta(Consulta::Direcao::Unidirecional);
    if (!Le(consulta, QStringLiteral("SELECT * FROM CONSULT_TODAS_REL_DEPENDENCIA")))
        return lista;
    for (; !consulta.eof(); consulta.proximo())
        lista.push_back({consulta.campo(QStringLiteral("TPRD_CD")).texto(),
                         consulta.campo(QStringLiteral("TPRD_DESCRICAO")).texto()});
    return lista;
}
