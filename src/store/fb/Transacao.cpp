/*
 * Wraps one engine transaction and ties it to the Conexao it is registered with. m_transacao is
 * the whole state: null means inactive; inicia sets it, and a commit or rollback clears it.
 * garanteAtiva and handle start the transaction on demand, while the finishing methods throw when
 * none is active. The retaining forms keep the same handle, so the transaction stays active after
 * them.
 */
#include "store/fb/Transacao.h"

#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Firebird.h"

#include <ibase.h>

Transacao::Transacao(Tipo tipo) : m_tipo(tipo) {}

Transacao::Transacao(Conexao &conexao, Tipo tipo) : m_tipo(tipo)
{
    defineConexao(&conexao);
}

Transacao::~Transacao()
{
    // After conexaoDestruida the connection pointer is null, so a connection already gone is not
    // called.
    conexaoEncerrando();
    if (m_conexao != nullptr)
        m_conexao->esquece(this);
}

void Transacao::defineConexao(Conexao *conexao)
{
    if (conexao == m_conexao)
        return;
    // The handle belongs to the old connection's attachment, so it is finished before the pointer
    // changes.
    conexaoEncerrando();
    if (m_conexao != nullptr)
        m_conexao->esquece(this);
    m_conexao = conexao;
    if (m_conexao != nullptr)
        m_conexao->registra(this);
}

void Transacao::inicia()
{
    if (ativa())
        throw ErroBanco(QStringLiteral("A transação já está ativa."));
    if (m_conexao == nullptr || !m_conexao->conectada())
        throw ErroBanco(QStringLiteral("A transação não tem banco de dados conectado."));
    Motor::Status status;
    Firebird::IXpbBuilder *parametros =
        Motor::utilitario()->getXpbBuilder(&status, Firebird::IXpbBuilder::TPB, nullptr, 0);
    try {
        // Concorrencia adds no tag: the empty block asks for the engine's default.
        if (m_tipo == Tipo::SomenteLeitura)
            parametros->insertTag(&status, isc_tpb_read);
        if (m_tipo == Tipo::LeituraConfirmada || m_tipo == Tipo::SomenteLeitura) {
            parametros->insertTag(&status, isc_tpb_read_committed);
            parametros->insertTag(&status, isc_tpb_rec_version);
            parametros->insertTag(&status, isc_tpb_nowait);
        }
        // m_transacao is set only when the start succeeds, so after an error ativa() still answers
        // false and inicia can be tried again.
        m_transacao = m_conexao->anexo()->startTransaction(&status, parametros->getBufferLength(&status),
                                                           parametros->getBuffer(&status));
    } catch (const ErroBanco &) {
        parametros->dispose();
        throw;
    }
    parametros->dispose();
}

void Transacao::garanteAtiva()
{
    if (!ativa())
        inicia();
}

Firebird::ITransaction *Transacao::handle()
{
    garanteAtiva();
    return m_transacao;
}

void Transacao::exigeAtiva(const char *operacao) const
{
    if (!ativa())
        throw ErroBanco(QStringLiteral("A transação não está ativa: %1.").arg(QLatin1String(operacao)));
}

void Transacao::confirma()
{
    exigeAtiva("commit");
    Motor::Status status;
    // When the commit throws, the pointer is kept: ativa() still answers true, and desfaz can roll
    // the work back.
    m_transacao->commit(&status);
    m_transacao = nullptr;
}

void Transacao::confirmaRetendo()
{
    exigeAtiva("commit retaining");
    Motor::Status status;
    m_transacao->commitRetaining(&status);
}

void Transacao::desfaz()
{
    exigeAtiva("rollback");
    Motor::Status status;
    try {
        m_transacao->rollback(&status);
        m_transacao = nullptr;
    } catch (const ErroBanco &) {
        // A failed rollback leaves nothing to finish: the engine undoes the
        // work when the attachment ends.
        Motor::libera(m_transacao);
        throw;
    }
}

void Transacao::desfazRetendo()
{
    exigeAtiva("rollback retaining");
    Motor::Status status;
    m_transacao->rollbackRetaining(&status);
}

void Transacao::conexaoEncerrando()
{
    if (!ativa())
        return;
    try {
        desfaz();
    } catch (const ErroBanco &) {
        // Already released by desfaz; the engine drops the work with the
        // attachment.
    }
}

void Transacao::conexaoDestruida()
{
    conexaoEncerrando();
    m_conexao = nullptr;
}
