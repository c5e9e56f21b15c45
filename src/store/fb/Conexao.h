#pragma once

#include "store/fb/Credenciais.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace Firebird {
class IAttachment;
}
class Transacao;

// One attachment to a database file, in character set WIN1252. Leaving
// (disconnecting or going away) rolls back the transactions still active on
// it. The engine runs in the process: a plain file path needs no server.
class Conexao
{
public:
    Conexao() = default;
    ~Conexao();
    Conexao(const Conexao &) = delete;
    Conexao &operator=(const Conexao &) = delete;

    // Attaches to an existing file, leaving the current one first.
    void conecta(const QString &arquivo, const Credenciais &credenciais);
    // Creates a new file (dialect 3, WIN1252, pages of 8192 bytes) and stays
    // attached to it. An existing file is refused by the engine.
    void cria(const QString &arquivo, const Credenciais &credenciais);
    void desconecta();
    // Leaves the file, when attached, and forgets its name.
    void esqueceArquivo();
    bool conectada() const { return m_anexo != nullptr; }
    // The file of the last attachment, kept after leaving it.
    const QString &arquivo() const { return m_arquivo; }

    // For the layer: the attachment, and a number that changes whenever it
    // does (and when the connection goes away), shared with the statements
    // so that those prepared on an older attachment know they are stale.
    Firebird::IAttachment *anexo() const { return m_anexo; }
    std::shared_ptr<const uint64_t> geracao() const { return m_geracao; }

private:
    friend class Transacao;
    void registra(Transacao *transacao);
    void esquece(Transacao *transacao);
    void anexa(const QString &arquivo, const Credenciais &credenciais, bool criar);

    Firebird::IAttachment *m_anexo = nullptr;
    QString m_arquivo;
    std::shared_ptr<uint64_t> m_geracao = std::make_shared<uint64_t>(0);
    std::vector<Transacao *> m_transacoes;
};
