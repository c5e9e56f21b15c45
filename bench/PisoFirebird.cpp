/*
 * Runs SQL directly on Firebird's object interface and times it. A Sessao attaches and starts the
 * transaction; the statement prepared on it supplies the metadata that lays out the message, a
 * Mensagem for inserts or a plain buffer for reads. After the rows, the handles are freed and
 * fecha commits and detaches. Each engine call takes a throwing status, so a failure arrives as
 * FbException, which the functions offered to callers turn into a runtime_error; only the
 * destructor of Anexo swallows it.
 */
#include "PisoFirebird.h"

#include "Relato.h"

#include <QElapsedTimer>
#include <QFile>

#include <firebird/Interface.h>
#include <ibase.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {
using Status = Firebird::ThrowStatusWrapper;

Firebird::IMaster *mestre()
{
    static Firebird::IMaster *const master = Firebird::fb_get_master_interface();
    return master;
}

// Returns the exception and leaves the throw to the caller's catch block. The engine's text is
// limited by the 2048-byte buffer.
std::runtime_error falha(const Firebird::FbException &erro)
{
    char texto[2048];
    mestre()->getUtilInterface()->formatStatus(texto, sizeof(texto), erro.getStatus());
    return std::runtime_error(texto);
}

// Attachment and transaction of one measurement, released on every way out.
class Sessao
{
public:
    // The engine's default transaction; a read-committed one without waits,
    // as the program's write passes start; or the same read only, as the
    // reports read a file.
    enum class Tipo { Padrao, LeituraConfirmada, SomenteLeitura };
    Sessao(const QString &arquivo, const PisoFirebird::Login &login, Tipo tipo = Tipo::Padrao)
        : m_status(mestre()->getStatus()), m_provedor(mestre()->getDispatcher())
    {
        // The parameter block holds the login and the connection options. It is disposed of only
        // after attachDatabase has read its buffer.
        Firebird::IXpbBuilder *dpb =
            mestre()->getUtilInterface()->getXpbBuilder(&m_status, Firebird::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&m_status, isc_dpb_user_name, login.usuario.constData());
        dpb->insertString(&m_status, isc_dpb_password, login.senha.constData());
        // Text crosses this connection as windows-1252, so the bytes given to Mensagem::texto must
        // already be in that encoding, and fetched text comes back in it.
        dpb->insertString(&m_status, isc_dpb_lc_ctype, "WIN1252");
        const QByteArray caminho = QFile::encodeName(arquivo);
        m_anexo = m_provedor->attachDatabase(&m_status, caminho.constData(), dpb->getBufferLength(&m_status),
                                             dpb->getBuffer(&m_status));
        dpb->dispose();
        if (tipo == Tipo::Padrao) {
            // A length of zero and no buffer ask the engine for its default transaction.
            m_transacao = m_anexo->startTransaction(&m_status, 0, nullptr);
            return;
        }
        Firebird::IXpbBuilder *tpb =
            mestre()->getUtilInterface()->getXpbBuilder(&m_status, Firebird::IXpbBuilder::TPB, nullptr, 0);
        // Without this tag the transaction may write, which the inserts made under
        // LeituraConfirmada need.
        if (tipo == Tipo::SomenteLeitura)
            tpb->insertTag(&m_status, isc_tpb_read);
        tpb->insertTag(&m_status, isc_tpb_read_committed);
        // Where another transaction has an uncommitted change, rec_version reads the last
        // committed version of the row, and nowait makes a lock conflict fail at once, so no
        // waiting enters the measured time.
        tpb->insertTag(&m_status, isc_tpb_rec_version);
        tpb->insertTag(&m_status, isc_tpb_nowait);
        m_transacao =
            m_anexo->startTransaction(&m_status, tpb->getBufferLength(&m_status), tpb->getBuffer(&m_status));
        tpb->dispose();
    }
    ~Sessao()
    {
        // Both pointers are null after fecha, so this releases only what an early exit left open,
        // the transaction before its attachment.
        if (m_transacao != nullptr)
            m_transacao->release();
        if (m_anexo != nullptr)
            m_anexo->release();
        m_provedor->release();
        m_status.dispose();
    }
    Sessao(const Sessao &) = delete;
    Sessao &operator=(const Sessao &) = delete;

    // Ends the session normally, and only once, since it leaves both pointers null. The commit
    // comes first because an attachment with an active transaction cannot be detached. A
    // successful commit or detach also gives up its interface, so each pointer is cleared right
    // after its call to keep the destructor from releasing it again; if the call throws, the
    // pointer stays set for the destructor.
    void fecha()
    {
        m_transacao->commit(&m_status);
        m_transacao = nullptr;
        m_anexo->detach(&m_status);
        m_anexo = nullptr;
    }

    // Passed to each engine call of the session; it turns an error status into an FbException,
    // which is why no call here checks a result code for errors.
    Status m_status;
    Firebird::IProvider *m_provedor;
    Firebird::IAttachment *m_anexo = nullptr;
    Firebird::ITransaction *m_transacao = nullptr;
};

// Where one parameter lives in the message: its SQL type, its length in bytes, and the offsets of
// its value and of its null flag.
struct Posicao
{
    unsigned tipo;
    unsigned tamanho;
    unsigned deslocamento;
    unsigned nulo;
};

// The input message of one insert, reused for every row. Nothing clears it between rows, so a
// parameter the filler skips keeps the value of the row before; a filler must therefore set each
// one every time.
class Mensagem : public PisoFirebird::Linha
{
public:
    Mensagem(Status &status, Firebird::IMessageMetadata *metadados)
        : m_buffer(metadados->getMessageLength(&status))
    {
        const unsigned quantidade = metadados->getCount(&status);
        for (unsigned i = 0; i < quantidade; ++i)
            m_posicoes.push_back({metadados->getType(&status, i), metadados->getLength(&status, i),
                                  metadados->getOffset(&status, i), metadados->getNullOffset(&status, i)});
    }

    // Writes in the width the engine described for the parameter. A parameter of another type
    // throws a runtime_error, which passes the FbException handlers unchanged.
    void inteiro(unsigned indice, int valor) override
    {
        const Posicao &p = presente(indice);
        if (p.tipo == SQL_LONG)
            std::memcpy(&m_buffer[p.deslocamento], &valor, sizeof(ISC_LONG));
        else if (p.tipo == SQL_SHORT)
            *reinterpret_cast<ISC_SHORT *>(&m_buffer[p.deslocamento]) = static_cast<ISC_SHORT>(valor);
        else
            throw std::runtime_error("inteiro num parâmetro de outro tipo");
    }
    void real(unsigned indice, double valor) override
    {
        const Posicao &p = presente(indice);
        if (p.tipo != SQL_DOUBLE)
            throw std::runtime_error("real num parâmetro de outro tipo");
        std::memcpy(&m_buffer[p.deslocamento], &valor, sizeof(double));
    }
    void texto(unsigned indice, const QByteArray &bytes) override
    {
        const Posicao &p = presente(indice);
        // Text longer than the parameter is cut to its declared length in bytes.
        const auto tamanho = static_cast<ISC_USHORT>(std::min<qsizetype>(bytes.size(), p.tamanho));
        if (p.tipo == SQL_VARYING) {
            // A varying text is a two-byte length followed by the bytes: "0561" stores 4 and then
            // four characters. Empty text stores a length of 0 and is still not null.
            std::memcpy(&m_buffer[p.deslocamento], &tamanho, sizeof(ISC_USHORT));
            std::memcpy(&m_buffer[p.deslocamento + sizeof(ISC_USHORT)], bytes.constData(), tamanho);
        } else if (p.tipo == SQL_TEXT) {
            // Fixed text has no length of its own, so the blanks must go in first: "N" in a
            // three-byte parameter becomes "N" and two blanks, with nothing left of a longer
            // earlier value.
            std::memset(&m_buffer[p.deslocamento], ' ', p.tamanho);
            std::memcpy(&m_buffer[p.deslocamento], bytes.constData(), tamanho);
        } else {
            throw std::runtime_error("texto num parâmetro de outro tipo");
        }
    }
    void nulo(unsigned indice) override
    {
        // A flag of -1 marks null; the value bytes stay as they were, since the engine ignores
        // them.
        const short sim = -1;
        std::memcpy(&m_buffer[m_posicoes.at(indice).nulo], &sim, sizeof(short));
    }

    unsigned char *dados() { return m_buffer.data(); }

private:
    // Finds the parameter and clears its null flag, which an earlier row may have set through
    // nulo. Each setter that writes a value goes through here; an index past the last parameter
    // throws out_of_range.
    const Posicao &presente(unsigned indice)
    {
        const Posicao &p = m_posicoes.at(indice);
        const short nao = 0;
        std::memcpy(&m_buffer[p.nulo], &nao, sizeof(short));
        return p;
    }

    std::vector<unsigned char> m_buffer;
    std::vector<Posicao> m_posicoes;
};
} // namespace

namespace PisoFirebird {
// Inserts `linhas` rows with one prepared statement and returns the seconds taken. The clock
// covers the prepare, the calls to `preenche`, the executions and the commits, but not the attach
// or the detach. `porConfirmacao` divides the row count, so it must not be zero.
double executa(const QString &arquivo, const Login &login, const QByteArray &sql, int linhas,
               int porConfirmacao, const std::function<void(int, Linha &)> &preenche)
{
    try {
        Sessao sessao(arquivo, login);
        Status &status = sessao.m_status;
        // The attach is start-up work, outside the clock and the peak.
        Relato::zeraPico();
        QElapsedTimer relogio;
        relogio.start();
        // The length 0 tells the engine that the SQL ends at its null byte, and 3 is the SQL
        // dialect. Prefetching brings the metadata, needed just below, along with the prepare.
        Firebird::IStatement *comando =
            sessao.m_anexo->prepare(&status, sessao.m_transacao, 0, sql.constData(), 3,
                                    Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        Firebird::IMessageMetadata *entrada = comando->getInputMetadata(&status);
        Mensagem mensagem(status, entrada);
        for (int n = 0; n < linhas; ++n) {
            preenche(n, mensagem);
            comando->execute(&status, sessao.m_transacao, entrada, mensagem.dados(), nullptr, nullptr);
            // The retaining commit makes the rows permanent but keeps the transaction usable, so
            // the loop goes on with the same handle. With 2500 rows and 1000 per commit, it runs
            // after n = 999 and n = 1999.
            if ((n + 1) % porConfirmacao == 0)
                sessao.m_transacao->commitRetaining(&status);
        }
        // Commits the rows after the last full batch, 500 in that example, while the clock still
        // runs.
        sessao.m_transacao->commitRetaining(&status);
        const double segundos = relogio.elapsed() / 1000.0;
        entrada->release();
        comando->free(&status);
        sessao.fecha();
        return segundos;
    } catch (const Firebird::FbException &erro) {
        throw falha(erro);
    }
}

// Runs several inserts in turn, one row of each per round: two statements A and B over three rows
// give A0 B0 A1 B1 A2 B2. So `linhas` counts the rows of each statement, not their total.
// Preparing all the statements is part of the measured time.
double executaEmTurnos(const QString &arquivo, const Login &login, const std::vector<Insercao> &insercoes,
                       int linhas, int porConfirmacao)
{
    try {
        Sessao sessao(arquivo, login, Sessao::Tipo::LeituraConfirmada);
        Status &status = sessao.m_status;
        // The attach is start-up work, outside the clock and the peak.
        Relato::zeraPico();
        QElapsedTimer relogio;
        relogio.start();
        struct Preparado
        {
            Firebird::IStatement *comando;
            Firebird::IMessageMetadata *entrada;
            // Held by pointer, so the message stays in place when the vector grows.
            std::unique_ptr<Mensagem> mensagem;
        };
        std::vector<Preparado> preparados;
        for (const Insercao &insercao : insercoes) {
            Firebird::IStatement *comando =
                sessao.m_anexo->prepare(&status, sessao.m_transacao, 0, insercao.sql.constData(), 3,
                                        Firebird::IStatement::PREPARE_PREFETCH_METADATA);
            Firebird::IMessageMetadata *entrada = comando->getInputMetadata(&status);
            preparados.push_back({comando, entrada, std::make_unique<Mensagem>(status, entrada)});
        }
        for (int n = 0; n < linhas; ++n) {
            for (size_t i = 0; i < insercoes.size(); ++i) {
                Preparado &p = preparados[i];
                insercoes[i].preenche(n, *p.mensagem);
                p.comando->execute(&status, sessao.m_transacao, p.entrada, p.mensagem->dados(), nullptr,
                                   nullptr);
            }
            // Batches count rounds: with three statements and 1000 per commit, each commit covers
            // 3000 rows.
            if ((n + 1) % porConfirmacao == 0)
                sessao.m_transacao->commitRetaining(&status);
        }
        sessao.m_transacao->commitRetaining(&status);
        const double segundos = relogio.elapsed() / 1000.0;
        for (Preparado &p : preparados) {
            p.entrada->release();
            p.comando->free(&status);
        }
        sessao.fecha();
        return segundos;
    } catch (const Firebird::FbException &erro) {
        throw falha(erro);
    }
}

// The statement prepared, its message laid out once by its own metadata,
// every row fetched into it.
Leitura leNaSessao(Sessao &sessao, const QByteArray &sql, const PorLinha &porLinha)
{
    Status &status = sessao.m_status;
    QElapsedTimer relogio;
    relogio.start();
    Firebird::IStatement *comando = sessao.m_anexo->prepare(
        &status, sessao.m_transacao, 0, sql.constData(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    Firebird::IMessageMetadata *saida = comando->getOutputMetadata(&status);
    std::vector<unsigned char> buffer(saida->getMessageLength(&status));
    // The two null pointers stand for input metadata and input values, so the SQL read this way
    // must have no parameters.
    Firebird::IResultSet *cursor =
        comando->openCursor(&status, sessao.m_transacao, nullptr, nullptr, saida, 0);
    Leitura leitura;
    // The end of the rows gives another result code and ends the loop, while an error throws. Each
    // fetch overwrites the buffer, so a callback that wants to keep a row must copy it.
    while (cursor->fetchNext(&status, buffer.data()) == Firebird::IStatus::RESULT_OK) {
        ++leitura.linhas;
        // An empty callback leaves the rows just counted; a given one runs inside the clock.
        if (porLinha)
            porLinha(buffer.data(), static_cast<unsigned>(buffer.size()));
    }
    cursor->close(&status);
    leitura.segundos = relogio.elapsed() / 1000.0;
    saida->release();
    comando->free(&status);
    return leitura;
}

// One read on an attachment of its own; use Anexo to run several on the same one.
Leitura le(const QString &arquivo, const Login &login, const QByteArray &sql, const PorLinha &porLinha)
{
    try {
        Sessao sessao(arquivo, login);
        // The attach is start-up work, outside the clock and the peak.
        Relato::zeraPico();
        const Leitura leitura = leNaSessao(sessao, sql, porLinha);
        sessao.fecha();
        return leitura;
    } catch (const Firebird::FbException &erro) {
        throw falha(erro);
    }
}

// Keeps Sessao, which is local to this source, out of the class declaration.
struct Anexo::Dados
{
    Dados(const QString &arquivo, const Login &login) : sessao(arquivo, login) {}
    Sessao sessao;
};

Anexo::Anexo(const QString &arquivo, const Login &login)
{
    try {
        // The attach is paid here and stays out of the figures of Anexo::le, whose clock starts at
        // the prepare.
        m_dados = std::make_unique<Dados>(arquivo, login);
    } catch (const Firebird::FbException &erro) {
        throw falha(erro);
    }
}

Anexo::~Anexo()
{
    // An exception must not leave a destructor, so a failed close ends here, and Sessao's own
    // destructor then releases what is still open.
    try {
        m_dados->sessao.fecha();
    } catch (const Firebird::FbException &) {
        // Only reads ran: what the transaction saw needs no commit to last.
    }
}

// Successive reads share the attachment and its default transaction, which is a snapshot: they all
// see the data as it stood when the transaction started.
Leitura Anexo::le(const QByteArray &sql, const PorLinha &porLinha)
{
    try {
        return leNaSessao(m_dados->sessao, sql, porLinha);
    } catch (const Firebird::FbException &erro) {
        throw falha(erro);
    }
}

Leitura leCada(const QStringList &arquivos, const Login &login, const QByteArray &sql)
{
    try {
        // Unlike the other reads, this clock starts before the attach: opening and closing every
        // file is part of the work measured.
        QElapsedTimer relogio;
        relogio.start();
        Leitura leitura;
        std::vector<unsigned char> buffer;
        // Kept outside the loop because it outlives the session of the file it came from and
        // serves the cursors of the later ones.
        Firebird::IMessageMetadata *saida = nullptr;
        for (const QString &arquivo : arquivos) {
            Sessao sessao(arquivo, login, Sessao::Tipo::SomenteLeitura);
            Status &status = sessao.m_status;
            Firebird::IStatement *comando =
                sessao.m_anexo->prepare(&status, sessao.m_transacao, 0, sql.constData(), 3,
                                        Firebird::IStatement::PREPARE_PREFETCH_METADATA);
            // Every file has the same tables: the first statement lays the
            // message out for them all.
            if (saida == nullptr) {
                saida = comando->getOutputMetadata(&status);
                buffer.resize(saida->getMessageLength(&status));
            }
            Firebird::IResultSet *cursor =
                comando->openCursor(&status, sessao.m_transacao, nullptr, nullptr, saida, 0);
            while (cursor->fetchNext(&status, buffer.data()) == Firebird::IStatus::RESULT_OK)
                ++leitura.linhas;
            cursor->close(&status);
            comando->free(&status);
            // Closes this file before the next is opened, so just one is attached at a time.
            sessao.fecha();
        }
        leitura.segundos = relogio.elapsed() / 1000.0;
        // Still null when the list of files is empty; the result then has no rows.
        if (saida != nullptr)
            saida->release();
        return leitura;
    } catch (const Firebird::FbException &erro) {
        throw falha(erro);
    }
}
} // namespace PisoFirebird
