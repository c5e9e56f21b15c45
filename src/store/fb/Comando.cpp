/*
 * Runs one prepared Firebird statement through two raw buffers, one for the parameters and one for
 * the current row, laid out by the metadata the engine gives at prepare time. Setters write into
 * the first or keep a value aside as pending; executa or abre sends it; proximo fills the second,
 * from which the typed getters read. A generation number taken from the connection tells whether
 * the statement still belongs to a live attachment. The transaction is held by reference and must
 * outlive the command.
 */
#include "store/fb/Comando.h"

#include "domain/ambiente/Win1252.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Firebird.h"
#include "store/fb/Mensagem.h"
#include "store/fb/Transacao.h"

#include <ibase.h>

namespace {
// Under dialect 3 double quotes enclose identifiers, not text.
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
    // The counter is shared, so it can be compared even after the connection object is gone; the
    // copy beside it keeps the value at prepare time.
    m_geracaoConexao = conexao.geracao();
    m_geracao = *m_geracaoConexao;
    const QByteArray texto = Win1252::codifica(sql);
    Motor::Status status;
    // A constructor that throws gets no destructor call, so whatever was obtained so far is
    // released here.
    try {
        m_comando = conexao.anexo()->prepare(&status, transacao.handle(), static_cast<unsigned>(texto.size()),
                                             texto.constData(), Dialeto,
                                             Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        m_tipo = m_comando->getType(&status);
        m_entrada = m_comando->getInputMetadata(&status);
        m_saida = m_comando->getOutputMetadata(&status);
        m_parametros.resize(m_entrada->getCount(&status));
        m_camposEntrada = Motor::descreve(m_entrada);
        m_mensagem.assign(m_entrada->getMessageLength(&status), 0);
        m_pendente.assign(m_parametros.size(), false);
        m_colunas = Motor::descreve(m_saida);
        m_linha.assign(m_saida->getMessageLength(&status), 0);
    } catch (const ErroBanco &) {
        Motor::libera(m_entrada);
        Motor::libera(m_saida);
        Motor::libera(m_comando);
        throw;
    }
    // A parameter never set is sent as NULL; the zeros alone would not say so.
    for (const Motor::CampoMensagem &campo : m_camposEntrada)
        Motor::escreveNulo(campo, m_mensagem.data());
    // From last to first, so that the first of several equal names wins: with ID, NOME, ID the
    // entry for ID is set to 2 and then overwritten with 0.
    for (int i = static_cast<int>(m_colunas.size()) - 1; i >= 0; --i)
        m_indicePorNome.insert(m_colunas[static_cast<size_t>(i)].nome.toUpper(), i);
}

Comando::~Comando()
{
    fecha();
    Motor::libera(m_entrada);
    Motor::libera(m_saida);
    // A successful free has already released the interface, so the pointer is cleared to keep the
    // release below from doing it twice. A stale statement skips free, as its attachment is gone.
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

const Motor::CampoMensagem &Comando::parametro(int indice) const
{
    if (indice < 0 || indice >= quantidadeParametros())
        throw ErroBanco(QStringLiteral("Parâmetro %1 inexistente no comando.").arg(indice));
    return m_camposEntrada[static_cast<size_t>(indice)];
}

// Keeps m_pendentes equal to the number of true entries in m_pendente. Setting a pending parameter
// again returns early and is not counted twice; a direct value takes it off the count and drops
// the value kept aside. The index is not checked here: callers pass it through parametro first.
void Comando::marcaDireto(int indice, bool direto)
{
    const auto i = static_cast<size_t>(indice);
    if (m_pendente[i] == !direto)
        return;
    m_pendente[i] = !direto;
    m_pendentes += direto ? -1 : 1;
    if (direto)
        m_parametros[i] = QVariant();
}

void Comando::defineParametro(int indice, const QVariant &valor)
{
    // parametro throws on a bad index before anything is changed. A value that does not fit
    // directly is kept whole for mensagemEntrada.
    const bool direto = Motor::escreveDireto(parametro(indice), m_mensagem.data(), valor);
    marcaDireto(indice, direto);
    if (!direto)
        m_parametros[static_cast<size_t>(indice)] = valor;
}

void Comando::defineParametro(int indice, Dinheiro valor)
{
    defineReal(indice, valor.emReais());
}

void Comando::defineInteiro(int indice, qint64 valor)
{
    if (Motor::escreveInteiro(parametro(indice), m_mensagem.data(), valor))
        marcaDireto(indice, true);
    else
        defineParametro(indice, QVariant(valor));
}

void Comando::defineReal(int indice, double valor)
{
    if (Motor::escreveReal(parametro(indice), m_mensagem.data(), valor))
        marcaDireto(indice, true);
    else
        defineParametro(indice, QVariant(valor));
}

void Comando::defineTexto(int indice, const QString &valor)
{
    if (Motor::escreveTexto(parametro(indice), m_mensagem.data(), valor))
        marcaDireto(indice, true);
    else
        defineParametro(indice, QVariant(valor));
}

// NULL fits a parameter of any type, so it goes straight into the message and cancels a pending
// value.
void Comando::defineNulo(int indice)
{
    Motor::escreveNulo(parametro(indice), m_mensagem.data());
    marcaDireto(indice, true);
}

void Comando::limpaParametros()
{
    for (int i = 0; i < quantidadeParametros(); ++i)
        defineNulo(i);
}

// The returned buffer belongs to this command or to `propria`, so the caller must keep `propria`
// alive until the engine has taken the message. With three parameters and one pending, the other
// two are read back from m_mensagem and all three go into the new message.
unsigned char *Comando::mensagemEntrada(std::unique_ptr<Motor::MensagemEntrada> &propria,
                                        Firebird::IMessageMetadata *&metadados)
{
    if (m_pendentes == 0) {
        metadados = m_entrada;
        return m_mensagem.empty() ? nullptr : m_mensagem.data();
    }
    // The values already in the message travel as read back from it, in the
    // parameter's own type.
    std::vector<QVariant> valores(m_parametros.size());
    for (size_t i = 0; i < valores.size(); ++i)
        valores[i] = m_pendente[i] ? m_parametros[i]
                                   : Motor::le(m_camposEntrada[i], m_mensagem.data(), nullptr, nullptr);
    propria = std::make_unique<Motor::MensagemEntrada>(m_entrada, valores, m_transacao.conexao()->anexo(),
                                                       m_transacao.handle());
    metadados = propria->metadados();
    return propria->buffer();
}

// Row-returning statements are handed to abre, and proximo must then be called before reading. For
// others any outputs are the current row at once.
void Comando::executa()
{
    if (obsoleto())
        throw ErroBanco(QStringLiteral("O comando foi preparado numa conexão que já foi encerrada."));
    if (retornaLinhas()) {
        abre();
        return;
    }
    // Also drops the former current row, so a run that throws leaves none to read.
    fecha();
    Firebird::ITransaction *transacao = m_transacao.handle();
    std::unique_ptr<Motor::MensagemEntrada> propria;
    Firebird::IMessageMetadata *metadados = nullptr;
    unsigned char *mensagem = mensagemEntrada(propria, metadados);
    Motor::Status status;
    m_comando->execute(&status, transacao, metadados, mensagem, m_saida,
                       m_linha.empty() ? nullptr : m_linha.data());
    m_temLinha = !m_colunas.empty();
}

void Comando::abre()
{
    if (obsoleto())
        throw ErroBanco(QStringLiteral("O comando foi preparado numa conexão que já foi encerrada."));
    // An open cursor must be closed before its pointer is overwritten. No row is current until
    // proximo succeeds.
    fecha();
    Firebird::ITransaction *transacao = m_transacao.handle();
    std::unique_ptr<Motor::MensagemEntrada> propria;
    Firebird::IMessageMetadata *metadados = nullptr;
    unsigned char *mensagem = mensagemEntrada(propria, metadados);
    Motor::Status status;
    m_cursor = m_comando->openCursor(&status, transacao, metadados, mensagem, m_saida, 0);
}

bool Comando::proximo()
{
    // Cleared before the fetch, so that one that throws leaves no current row. Past the last row
    // the cursor stays open until fecha.
    m_temLinha = false;
    if (m_cursor == nullptr)
        return false;
    if (!m_estadoLeitura)
        m_estadoLeitura = std::make_unique<Motor::Status>();
    // The status is reused, so what the previous fetch left in it must go first.
    m_estadoLeitura->clearException();
    m_temLinha = m_cursor->fetchNext(m_estadoLeitura.get(), m_linha.data()) == Firebird::IStatus::RESULT_OK;
    return m_temLinha;
}

// May be called repeatedly, and with no cursor open. A successful close releases the cursor
// itself, hence the bare null; the other two paths release it by hand. On a stale command the
// engine is not asked to close anything.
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
    // The row lies in the command's own buffer, so a read is possible with the transaction
    // inactive; Motor::le then gets null in its place.
    Firebird::ITransaction *transacao = m_transacao.ativa() ? m_transacao.handle() : nullptr;
    return Motor::le(m_colunas[static_cast<size_t>(indice)], m_linha.data(), m_transacao.conexao()->anexo(),
                     transacao);
}

// Both checks come before any getter looks into m_linha, whose bytes mean nothing without a
// current row.
const Motor::CampoMensagem &Comando::colunaAtual(int indice) const
{
    exigeColuna(indice);
    exigeAtual();
    return m_colunas[static_cast<size_t>(indice)];
}

double Comando::real(int indice) const
{
    const Motor::CampoMensagem &coluna = colunaAtual(indice);
    if (coluna.tipo != SQL_DOUBLE)
        return campo(indice).real();
    return Motor::leReal(coluna, m_linha.data());
}

// Exact columns skip floating point: 12.34 arrives as the whole number 123400.
Dinheiro Comando::dinheiro(int indice) const
{
    qint64 decimilesimos = 0;
    if (Motor::leDecimilesimos(colunaAtual(indice), m_linha.data(), decimilesimos))
        return Dinheiro::deDecimilesimos(decimilesimos);
    return Dinheiro::deReais(real(indice));
}

bool Comando::nulo(int indice) const
{
    return Motor::nulo(colunaAtual(indice), m_linha.data());
}

// Tries text, then whole numbers, then the general route through a QVariant. The NULL test in the
// middle keeps a NULL number from being shown as digits.
QString Comando::texto(int indice) const
{
    const Motor::CampoMensagem &coluna = colunaAtual(indice);
    QString valor;
    if (Motor::leTexto(coluna, m_linha.data(), valor))
        return valor;
    // Codes kept as whole numbers are read as text on every row of a sheet.
    qint64 inteiro = 0;
    if (Motor::leInteiro(coluna, m_linha.data(), inteiro))
        return Motor::nulo(coluna, m_linha.data()) ? QString() : QString::number(inteiro);
    return campo(indice).texto();
}

int64_t Comando::inteiro(int indice) const
{
    qint64 valor = 0;
    if (Motor::leInteiro(colunaAtual(indice), m_linha.data(), valor))
        return valor;
    return campo(indice).inteiro64();
}

QDate Comando::data(int indice) const
{
    QDate valor;
    if (Motor::leData(colunaAtual(indice), m_linha.data(), valor))
        return valor;
    return campo(indice).data();
}

// Looks the name up, in upper case, on each call; a loop over many rows can ask indiceColuna once
// and read by position.
QVariant Comando::valor(const QString &nome) const
{
    return valor(indiceExigido(nome));
}
