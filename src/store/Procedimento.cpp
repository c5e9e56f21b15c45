/*
 * Runs a stored procedure by name, learning its inputs from the Firebird catalogue. Setting an
 * input, asking for the inputs or running leads to preparado(), which builds the statement, the
 * name index and the value slots together when there is no usable one. Values wait in m_valores by
 * position and are bound only in executa(); saida() then reads from the same command. A
 * transaction must be set before any of this.
 */
#include "store/Procedimento.h"

#include "store/fb/Comando.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Transacao.h"

Procedimento::Procedimento(const QString &nome) : m_nome(nome) {}

Procedimento::~Procedimento() = default;

// Values belong to the positions of the old procedure, so they go with its statement. The
// transaction stays.
void Procedimento::defineNome(const QString &nome)
{
    m_nome = nome;
    m_comando.reset();
    m_valores.clear();
}

void Procedimento::defineTransacao(Transacao *transacao)
{
    // Keeping the statement here spares a catalogue read on each reuse with the same transaction.
    if (transacao == m_transacao)
        return;
    m_transacao = transacao;
    m_comando.reset();
}

Comando &Procedimento::preparado()
{
    if (m_transacao == nullptr)
        throw ErroBanco(QStringLiteral("A procedure %1 não tem transação.").arg(m_nome));
    if (m_comando && !m_comando->obsoleto())
        return *m_comando;
    // Type 0 selects the inputs. Unquoted names are kept in upper case in the catalogue, hence
    // toUpper, and come padded with blanks, hence trimmed.
    Comando leitura(*m_transacao, QStringLiteral("SELECT RDB$PARAMETER_NAME FROM RDB$PROCEDURE_PARAMETERS "
                                                 "WHERE RDB$PROCEDURE_NAME = ? AND RDB$PARAMETER_TYPE = 0 "
                                                 "ORDER BY RDB$PARAMETER_NUMBER"));
    leitura.defineParametro(0, m_nome.toUpper());
    leitura.abre();
    QStringList entradas;
    while (leitura.proximo())
        entradas << leitura.campo(0).texto().trimmed();
    leitura.fecha();
    QStringList marcas;
    for (qsizetype i = 0; i < entradas.size(); ++i)
        marcas << QStringLiteral("?");
    // Two inputs give "(?, ?)"; with none the parentheses are left out.
    const QString lista = marcas.isEmpty() ? QString() : QStringLiteral("(%1)").arg(marcas.join(u", "));
    m_comando =
        std::make_unique<Comando>(*m_transacao, QStringLiteral("EXECUTE PROCEDURE %1%2").arg(m_nome, lista));
    m_entradas = entradas;
    m_indicePorNome.clear();
    for (qsizetype i = 0; i < m_entradas.size(); ++i)
        m_indicePorNome.insert(m_entradas[i].toUpper(), static_cast<int>(i));
    // Values already set keep their positions, and slots added start as NULL.
    m_valores.resize(static_cast<size_t>(m_entradas.size()));
    return *m_comando;
}

const QStringList &Procedimento::entradas()
{
    preparado();
    return m_entradas;
}

int Procedimento::indiceEntrada(const QString &entrada)
{
    preparado();
    // The name as given is tried first, which avoids the conversion when it is already in upper
    // case.
    auto achado = m_indicePorNome.constFind(entrada);
    if (achado == m_indicePorNome.constEnd())
        achado = m_indicePorNome.constFind(entrada.toUpper());
    if (achado == m_indicePorNome.constEnd())
        throw ErroBanco(QStringLiteral("A procedure %1 não tem o parâmetro %2.").arg(m_nome, entrada));
    return achado.value();
}

void Procedimento::defineParametro(const QString &entrada, const QVariant &valor)
{
    // Finding the index prepares the statement if needed, so m_valores has its size before it is
    // accessed.
    m_valores[static_cast<size_t>(indiceEntrada(entrada))] = valor;
}

void Procedimento::defineParametro(const QString &entrada, Dinheiro valor)
{
    defineParametro(entrada, QVariant(valor.emReais()));
}

void Procedimento::defineParametro(int indice, const QVariant &valor)
{
    // Calling entradas() also prepares, so the slots exist once the check passes.
    if (indice < 0 || indice >= entradas().size())
        throw ErroBanco(QStringLiteral("A procedure %1 não tem o parâmetro %2.").arg(m_nome).arg(indice));
    m_valores[static_cast<size_t>(indice)] = valor;
}

void Procedimento::limpaParametros()
{
    // Only the values are cleared; the slots must remain, one for each input.
    for (QVariant &valor : m_valores)
        valor = QVariant();
}

void Procedimento::executa()
{
    Comando &comando = preparado();
    for (size_t i = 0; i < m_valores.size(); ++i)
        comando.defineParametro(static_cast<int>(i), m_valores[i]);
    comando.executa();
}

Campo Procedimento::saida(const QString &nome) const
{
    if (!m_comando || !m_comando->temLinha())
        throw ErroBanco(QStringLiteral("A procedure %1 não foi executada.").arg(m_nome));
    return m_comando->campo(nome);
}
