#pragma once

#include <QString>

namespace Firebird {
class ITransaction;
}
class Conexao;

// A transaction on one connection (its default database). One that is still
// active when it goes away, or when its connection leaves, is rolled back:
// only an explicit commit keeps what it did.
class Transacao
{
public:
    enum class Tipo {
        // The engine's default: concurrency (snapshot), waiting on conflicts.
        Concorrencia,
        // read_committed, rec_version, nowait: sees what others committed and
        // fails at once on a lock conflict.
        LeituraConfirmada,
        // As LeituraConfirmada, and the engine refuses every write.
        SomenteLeitura,
    };

    explicit Transacao(Tipo tipo = Tipo::Concorrencia);
    explicit Transacao(Conexao &conexao, Tipo tipo = Tipo::Concorrencia);
    ~Transacao();
    Transacao(const Transacao &) = delete;
    Transacao &operator=(const Transacao &) = delete;

    // A different connection rolls back the work still active on the old one.
    void defineConexao(Conexao *conexao);
    Conexao *conexao() const { return m_conexao; }
    Tipo tipo() const { return m_tipo; }

    void inicia();
    // Starts the transaction unless it is active already.
    void garanteAtiva();
    bool ativa() const { return m_transacao != nullptr; }
    void confirma();
    void confirmaRetendo();
    void desfaz();
    void desfazRetendo();

    // For the layer: the engine's transaction, started when inactive.
    Firebird::ITransaction *handle();

private:
    friend class Conexao;
    void conexaoEncerrando();
    void conexaoDestruida();
    void exigeAtiva(const char *operacao) const;

    Conexao *m_conexao = nullptr;
    Tipo m_tipo;
    Firebird::ITransaction *m_transacao = nullptr;
};
