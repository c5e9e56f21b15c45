/*
 * Opens, creates and leaves one Firebird attachment and tells whatever depends on it when it goes.
 * conecta and cria both pass through anexa, which first leaves the current file, then builds the
 * parameter block and asks the provider for the attachment. Leaving notifies the registered
 * transactions while the attachment still exists, then advances the shared generation number, then
 * detaches.
 */
#include "store/fb/Conexao.h"

#include "domain/ambiente/Win1252.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Firebird.h"
#include "store/fb/Transacao.h"

#include <QFile>
#include <QScopeGuard>

#include <algorithm>
#include <ibase.h>

namespace {
constexpr int TamanhoPagina = 8192;
constexpr int Dialeto = 3;

// Parameter block of an attachment; the builder is disposed on every way out.
class BlocoParametros
{
public:
    explicit BlocoParametros(Motor::Status &status)
        : m_status(status),
          m_bloco(Motor::utilitario()->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0))
    {
    }
    ~BlocoParametros() { m_bloco->dispose(); }
    BlocoParametros(const BlocoParametros &) = delete;
    BlocoParametros &operator=(const BlocoParametros &) = delete;

    void texto(unsigned char marca, const QString &valor)
    {
        m_bloco->insertString(&m_status, marca, Win1252::codifica(valor).constData());
    }
    void inteiro(unsigned char marca, int valor) { m_bloco->insertInt(&m_status, marca, valor); }
    unsigned tamanho() { return m_bloco->getBufferLength(&m_status); }
    const unsigned char *dados() { return m_bloco->getBuffer(&m_status); }

private:
    Motor::Status &m_status;
    Firebird::IXpbBuilder *m_bloco;
};
} // namespace

Conexao::~Conexao()
{
    for (Transacao *transacao : m_transacoes)
        transacao->conexaoDestruida();
    // With the list empty, desconecta below finds no transaction to notify a second time.
    m_transacoes.clear();
    try {
        desconecta();
    } catch (const ErroBanco &) {
        // Nothing is left to hold; the engine has dropped the attachment.
    }
    // Advances even when nothing was attached; holders of the shared counter can still read it
    // after the connection is gone.
    ++*m_geracao;
}

void Conexao::conecta(const QString &arquivo, const Credenciais &credenciais)
{
    anexa(arquivo, credenciais, false);
}

void Conexao::cria(const QString &arquivo, const Credenciais &credenciais)
{
    anexa(arquivo, credenciais, true);
}

void Conexao::anexa(const QString &arquivo, const Credenciais &credenciais, bool criar)
{
    // If this throws, m_arquivo still names the old file and no new attachment is tried.
    desconecta();
    m_arquivo = arquivo;
    Motor::Status status;
    BlocoParametros parametros(status);
    parametros.texto(isc_dpb_user_name, credenciais.usuario);
    parametros.texto(isc_dpb_password, credenciais.senha);
    parametros.texto(isc_dpb_lc_ctype, QString::fromLatin1(Motor::NomeCharSet));
    if (criar) {
        parametros.inteiro(isc_dpb_page_size, TamanhoPagina);
        parametros.inteiro(isc_dpb_sql_dialect, Dialeto);
        parametros.texto(isc_dpb_set_db_charset, QString::fromLatin1(Motor::NomeCharSet));
    }
    const QByteArray caminho = QFile::encodeName(arquivo);
    Firebird::IProvider *provedor = Motor::provedor();
    // A failure throws before the assignment, so m_anexo stays null as desconecta left it.
    m_anexo = criar ? provedor->createDatabase(&status, caminho.constData(), parametros.tamanho(),
                                               parametros.dados())
                    : provedor->attachDatabase(&status, caminho.constData(), parametros.tamanho(),
                                               parametros.dados());
    ++*m_geracao;
}

void Conexao::desconecta()
{
    if (m_anexo == nullptr)
        return;
    for (Transacao *transacao : m_transacoes)
        transacao->conexaoEncerrando();
    // Advanced before the detach, so statements count as stale even when it fails.
    ++*m_geracao;
    Motor::Status status;
    try {
        m_anexo->detach(&status);
        // A successful detach has already released the interface, so the pointer is only cleared.
        m_anexo = nullptr;
    } catch (const ErroBanco &) {
        // The connection counts as closed either way; what is left of the
        // attachment is released before the failure is reported.
        Motor::libera(m_anexo);
        throw;
    }
}

void Conexao::esqueceArquivo()
{
    // The guard clears the name even when desconecta throws.
    const auto limpa = qScopeGuard([this] { m_arquivo.clear(); });
    desconecta();
}

void Conexao::registra(Transacao *transacao)
{
    m_transacoes.push_back(transacao);
}

void Conexao::esquece(Transacao *transacao)
{
    // Erasing invalidates the loops that notify over this same vector, so a transaction must not
    // be unregistered from inside them.
    m_transacoes.erase(std::remove(m_transacoes.begin(), m_transacoes.end(), transacao), m_transacoes.end());
}
