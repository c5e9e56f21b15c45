#include "store/fb/Comando.h"

#include "domain/ambiente/Win1252.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Firebird.h"
#include "store/fb/Mensagem.h"
#include "store/fb/Transacao.h"

#include <ibase.h>

namespace {
constexpr unsigned Dialeto = 3;

Conexao &conexaoDe(Transacao &transacao)
{
    Conexao *conexao = transacao.conexao();
    if (conexao == nullptr || !conexao->conectada())
        throw ErroBanco(QStringLiteral("O comando não tem banco de dados conectado."));
    return *conexao;
}
} // namespace

Comando::Comando(Transacao &transacao, const QString &sql) : m_transacao(transacao), m_sql(sql)
{
    Conexao &conexao = conexaoDe(transacao);
    m_geracaoConexao = conexao.geracao();
    m_geracao = *m_geracaoConexao;
    const QByteArray texto = Win1252::codifica(sql);
    Motor::Status status;
    try {
        m_comando = conexao.anexo()->prepare(&status, transacao.handle(), static_cast<unsigned>(texto.size()),
                                             texto.constData(), Dialeto,
                                             Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        m_tipo = m_comando->getType(&status);
        m_entrada = m_comando->getInputMetadata(&status);
        m_saida = m_comando->getOutputMetadata(&status);
        m_parametros.resize(m_entrada->getCount(&status));
        m_colunas = Motor::descreve(m_saida);
        m_linha.assign(m_saida->getMessageLength(&status), 0);
    } catch (const ErroBanco &) {
        Motor::libera(m_entrada);
        Motor::libera(m_saida);
        Motor::libera(m_comando);
        throw;
    }
    for (int i = static_cast<int>(m_colunas.size()) - 1; i >= 0; --i)
        m_indicePorNome.insert(m_colunas[static_cast<size_t>(i)].nome.toUpper(), i);
}

Comando::~Comando()
{
    fecha();
    Motor::libera(m_entrada);
    Motor::libera(m_saida);
    if (m_comando != nullptr && !obsoleto()) {
        Motor::Status status;
        try {
            m_comando->free(&status);
            m_comando = nullptr;
        } catch (const ErroBanco &) {
            // Released below; the engine frees it with the attachment.
        }
    }
    Motor::libera(m_comando);
}

bool Comando::obsoleto() const
{
    return *m_geracaoConexao != m_geracao;
}

bool Comando::retornaLinhas() const
{
    return m_tipo == isc_info_sql_stmt_select || m_tipo == isc_info_sql_stmt_select_for_upd;
}

bool Comando::alteraEsquema() const
{
    return m_tipo == isc_info_sql_stmt_ddl;
}

void Comando::defineParametro(int indice, const QVariant &valor)
{
    if (indice < 0 || indice >= quantidadeParametros())
        throw ErroBanco(QStringLiteral("Parâmetro %1 inexistente no comando.").arg(indice));
    m_parametros[static_cast<size_t>(indice)] = valor;
}

void Comando::defineParametro(int indice, Dinheiro valor)
{
    defineParametro(indice, QVariant(valor.emReais()));
}

void Comando::limpaParametros()
{
    for (QVariant &parametro : m_parametros)
        parametro = QVariant();
}

void Comando::executa()
{
    if (obsoleto())
        throw ErroBanco(QStringLiteral("O comando foi preparado numa conexão que já foi encerrada."));
    if (retornaLinhas()) {
        abre();
        return;
    }
    fecha();
    Firebird::ITransaction *transacao = m_transacao.handle();
    Motor::MensagemEntrada entrada(m_entrada, m_parametros, m_transacao.conexao()->anexo(), transacao);
    Motor::Status status;
    m_comando->execute(&status, transacao, entrada.metadados(), entrada.buffer(), m_saida,
                       m_linha.empty() ? nullptr : m_linha.data());
    m_temLinha = !m_colunas.empty();
}

void Comando::abre()
{
    if (obsoleto())
        throw ErroBanco(QStringLiteral("O comando foi preparado numa conexão que já foi encerrada."));
    fecha();
    Firebird::ITransaction *transacao = m_transacao.handle();
    Motor::MensagemEntrada entrada(m_entrada, m_parametros, m_transacao.conexao()->anexo(), transacao);
    Motor::Status status;
    m_cursor = m_comando->openCursor(&status, transacao, entrada.metadados(), entrada.buffer(), m_saida, 0);
}

bool Comando::proximo()
{
    m_temLinha = false;
    if (m_cursor == nullptr)
        return false;
    Motor::Status status;
    m_temLinha = m_cursor->fetchNext(&status, m_linha.data()) == Firebird::IStatus::RESULT_OK;
    return m_temLinha;
}

void Comando::fecha()
{
    m_temLinha = false;
    if (m_cursor == nullptr)
        return;
    if (obsoleto()) {
        Motor::libera(m_cursor);
        return;
    }
    Motor::Status status;
    try {
        m_cursor->close(&status);
        m_cursor = nullptr;
    } catch (const ErroBanco &) {
        // A cursor whose transaction ended is closed already.
        Motor::libera(m_cursor);
    }
}

QString Comando::nomeColuna(int indice) const
{
    exigeColuna(indice);
    return m_colunas[static_cast<size_t>(indice)].nome;
}

void Comando::exigeColuna(int indice) const
{
    if (indice < 0 || indice >= quantidadeColunas())
        throw ErroBanco(QStringLiteral("Coluna %1 inexistente.").arg(indice));
}

int Comando::indiceColuna(const QString &nome) const
{
    return m_indicePorNome.value(nome.toUpper(), -1);
}

int Comando::indiceExigido(const QString &nome) const
{
    const int indice = indiceColuna(nome);
    if (indice < 0)
        throw ErroBanco(QStringLiteral("Coluna %1 inexistente.").arg(nome));
    return indice;
}

void Comando::exigeAtual() const
{
    if (!m_temLinha)
        throw ErroBanco(QStringLiteral("Não há linha atual."));
}

QVariant Comando::valor(int indice) const
{
    // Read for every column of every row: checks only, no copy of the name.
    exigeColuna(indice);
    exigeAtual();
    Firebird::ITransaction *transacao = m_transacao.ativa() ? m_transacao.handle() : nullptr;
    return Motor::le(m_colunas[static_cast<size_t>(indice)], m_linha.data(), m_transacao.conexao()->anexo(),
                     transacao);
}

QVariant Comando::valor(const QString &nome) const
{
    return valor(indiceExigido(nome));
}
