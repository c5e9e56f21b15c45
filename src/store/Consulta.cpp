/*
 * Runs one SQL statement and reads its result in one of two ways. A bidirectional query is loaded
 * whole into a memory table and can move freely; a unidirectional one reads row by row from the
 * open command. m_fonte records which of them holds the current row, and the reading methods
 * branch on it. The transaction and SQL come first, then the parameters, then abre or executa.
 */
#include "store/Consulta.h"

#include "store/fb/Comando.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Transacao.h"

Consulta::Consulta(Direcao direcao) : m_direcao(direcao) {}

Consulta::~Consulta() = default;

// Passing the same transaction again keeps the open result. A new one drops the prepared command,
// which is tied to the old, but keeps SQL and parameters.
void Consulta::defineTransacao(Transacao *transacao)
{
    if (transacao == m_transacao)
        return;
    fecha();
    m_comando.reset();
    m_transacao = transacao;
}

void Consulta::defineSql(const QString &sql)
{
    fecha();
    m_comando.reset();
    // Parameters belong to the old statement, so they must be set after the SQL.
    m_parametros.clear();
    m_sql = sql;
}

void Consulta::defineParametro(int indice, const QVariant &valor)
{
    // Only remembered here; it reaches the command at the next abre or executa, not a result
    // already open.
    m_parametros[indice] = valor;
}

void Consulta::defineParametro(int indice, Dinheiro valor)
{
    defineParametro(indice, QVariant(valor.emReais()));
}

void Consulta::limpaParametros()
{
    m_parametros.clear();
}

Comando &Consulta::preparado()
{
    if (m_transacao == nullptr)
        throw ErroBanco(QStringLiteral("A consulta não tem transação."));
    // The prepared command is reused between runs until it goes obsolete. Its parameters are
    // cleared and bound afresh, so no value from an earlier run remains.
    if (!m_comando || m_comando->obsoleto())
        m_comando = std::make_unique<Comando>(*m_transacao, m_sql);
    m_comando->limpaParametros();
    for (const auto &[indice, valor] : m_parametros)
        m_comando->defineParametro(indice, valor);
    return *m_comando;
}

void Consulta::abre()
{
    fecha();
    Comando &comando = preparado();
    comando.abre();
    m_bof = true;
    if (m_direcao == Direcao::Bidirecional) {
        m_tabela.defineColunas({});
        m_tabela.carrega(comando);
        // The rows are in memory now, so the cursor needn't stay open.
        comando.fecha();
        m_fonte = Fonte::Tabela;
    } else {
        // The first row is fetched at once, so that vazia and eof can answer before any move.
        // m_fonte is set last: if opening fails, the query reads as closed.
        comando.proximo();
        m_fonte = Fonte::Comando;
    }
}

void Consulta::executa()
{
    fecha();
    Comando &comando = preparado();
    comando.executa();
    m_bof = true;
    m_fonte = Fonte::Comando;
}

void Consulta::fecha()
{
    if (m_comando)
        m_comando->fecha();
    m_tabela.limpa();
    m_fonte = Fonte::Nenhuma;
}

bool Consulta::vazia() const
{
    switch (m_fonte) {
    case Fonte::Tabela:
        return m_tabela.vazia();
    case Fonte::Comando:
        // Empty means no row at the very start. After reading the only row of a result, eof is
        // true but vazia stays false, because proximo has reset m_bof.
        return m_bof && !m_comando->temLinha();
    case Fonte::Nenhuma:
        break;
    }
    return true;
}

bool Consulta::bof() const
{
    return m_fonte == Fonte::Tabela ? m_tabela.bof() : (m_bof || vazia());
}

bool Consulta::eof() const
{
    return m_fonte == Fonte::Tabela ? m_tabela.eof() : !(m_fonte == Fonte::Comando && m_comando->temLinha());
}

void Consulta::exigeBidirecional(const char *operacao) const
{
    if (m_fonte != Fonte::Tabela)
        throw ErroBanco(
            QStringLiteral("Consulta unidirecional ou fechada: %1.").arg(QLatin1String(operacao)));
}

// A cursor can't go back, so the query is run again, which also opens a closed one.
void Consulta::primeiro()
{
    if (m_fonte == Fonte::Tabela)
        m_tabela.primeiro();
    else
        abre();
}

void Consulta::proximo()
{
    if (m_fonte == Fonte::Tabela) {
        m_tabela.proximo();
    } else if (m_fonte == Fonte::Comando && m_comando->aberto()) {
        m_bof = false;
        m_comando->proximo();
    }
}

void Consulta::anterior()
{
    exigeBidirecional("anterior");
    m_tabela.anterior();
}

void Consulta::ultimo()
{
    exigeBidirecional("último");
    m_tabela.ultimo();
}

Campo Consulta::campo(int coluna) const
{
    if (m_fonte == Fonte::Tabela)
        return m_tabela.campo(coluna);
    if (m_fonte == Fonte::Comando && m_comando->temLinha())
        return m_comando->campo(coluna);
    return Campo();
}

Campo Consulta::campo(const QString &coluna) const
{
    if (m_fonte == Fonte::Tabela)
        return m_tabela.campo(coluna);
    if (m_fonte == Fonte::Comando && m_comando->temLinha())
        return m_comando->campo(coluna);
    return Campo();
}

// Reads straight from the command when it has a row, without going through a Campo. The typed
// getters below do the same and otherwise fall back to campo, which gives an empty Campo when
// there is no row.
Dinheiro Consulta::dinheiro(int coluna) const
{
    if (m_fonte == Fonte::Comando && m_comando->temLinha())
        return Dinheiro::deReais(m_comando->real(coluna));
    return campo(coluna).dinheiro();
}

bool Consulta::nulo(int coluna) const
{
    if (m_fonte == Fonte::Comando && m_comando->temLinha())
        return m_comando->nulo(coluna);
    return campo(coluna).nulo();
}

QString Consulta::texto(int coluna) const
{
    if (m_fonte == Fonte::Comando && m_comando->temLinha())
        return m_comando->texto(coluna);
    return campo(coluna).texto();
}

int32_t Consulta::inteiro(int coluna) const
{
    if (m_fonte == Fonte::Comando && m_comando->temLinha())
        return static_cast<int32_t>(m_comando->inteiro(coluna));
    return campo(coluna).inteiro();
}

QDate Consulta::data(int coluna) const
{
    if (m_fonte == Fonte::Comando && m_comando->temLinha())
        return m_comando->data(coluna);
    return campo(coluna).data();
}
