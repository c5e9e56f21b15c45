/*
 * Gives the derived data-access objects a transaction of their own and runs their procedures in
 * it. Vincula comes first, then the inputs, then Executa, which rolls back on failure.
 */
#include "store/DaoRemessa.h"

#include "store/ColecaoZelm.h"
#include "store/fb/ErroBanco.h"

TDaoRemessa::TDaoRemessa(const TZelm &declaracao)
{
    m_transacaoDeclaracao = &m_transacao;
    AbreBancoDeclaracao(TColecaoZelm::ArquivoDe(declaracao), false);
}

// The member transaction is destroyed before the base class part, so the inherited pointer to it
// is cleared first.
TDaoRemessa::~TDaoRemessa()
{
    // Every operation committed its own work; what is left goes back.
    m_transacaoDeclaracao = nullptr;
}

void TDaoRemessa::AbreConsulta(Consulta &consulta)
{
    consulta.fecha();
    AbreDataSet(consulta);
}

void TDaoRemessa::Vincula(Procedimento &procedimento)
{
    procedimento.defineTransacao(&m_transacao);
    m_transacao.garanteAtiva();
}

bool TDaoRemessa::Executa(Procedimento &procedimento)
{
    try {
        if (ExecutaProcedure(procedimento))
            return true;
    } catch (...) {
        Desfaz();
        throw;
    }
    Desfaz();
    return false;
}

void TDaoRemessa::Desfaz()
{
    // Errors are swallowed here so that, when called from Executa's handler, the original
    // exception is the one that reaches the caller.
    try {
        if (m_transacao.ativa())
            m_transacao.desfaz();
    } catch (const ErroBanco &) {
        // The connection is gone and the work with it.
    }
}

bool TDaoRemessa::Conta(const QString &procedure, const QString &entrada, const QVariant &valor)
{
    Procedimento procedimento(procedure);
    Vincula(procedimento);
    procedimento.defineParametro(entrada, valor);
    // A failed run answers false, just as a count of 0 does.
    return Executa(procedimento) && procedimento.saida(QStringLiteral("COUNT_O")).inteiro() > 0;
}
