/*
 * Runs Firebird's backup, restore and repair through the service manager. Each public method goes
 * the same way: a Sessao attaches with the stored credentials, a Bloco gathers the action and its
 * arguments, inicia starts the service, and acompanha reads its output until it ends. Errors come
 * out as ErroBanco, and the destructors then dispose the block and detach. The locals are declared
 * session, status, block, so they go in reverse: the block, which keeps a reference to the status,
 * goes first and the session last.
 */
#include "store/fb/Servico.h"

#include "domain/ambiente/Win1252.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Firebird.h"

#include <QFile>

#include <ibase.h>

// Servico.h repeats these numbers without including ibase.h; a value that differs stops the build
// here, since repara passes the bits to the engine unchanged.
static_assert(Servico::Validar == isc_spb_rpr_validate_db && Servico::Varrer == isc_spb_rpr_sweep_db &&
              Servico::Consertar == isc_spb_rpr_mend_db &&
              Servico::VerificarEstrutura == isc_spb_rpr_check_db &&
              Servico::IgnorarChecksum == isc_spb_rpr_ignore_checksum &&
              Servico::EliminarSombras == isc_spb_rpr_kill_shadows && Servico::Completa == isc_spb_rpr_full);

namespace {
constexpr unsigned TamanhoResposta = 16384;

// One parameter block of a service call, disposed on every way out.
class Bloco
{
public:
    Bloco(Motor::Status &status, unsigned tipo)
        : m_status(status), m_bloco(Motor::utilitario()->getXpbBuilder(&status, tipo, nullptr, 0))
    {
    }
    ~Bloco() { m_bloco->dispose(); }
    Bloco(const Bloco &) = delete;
    Bloco &operator=(const Bloco &) = delete;

    Firebird::IXpbBuilder *operator->() const { return m_bloco; }
    void caminho(unsigned char marca, const QString &arquivo)
    {
        m_bloco->insertString(&m_status, marca, QFile::encodeName(arquivo).constData());
    }
    unsigned tamanho() { return m_bloco->getBufferLength(&m_status); }
    const unsigned char *dados() { return m_bloco->getBuffer(&m_status); }

private:
    Motor::Status &m_status;
    Firebird::IXpbBuilder *m_bloco;
};

// The attachment to the service manager for one call.
class Sessao
{
public:
    // When the attach throws, the object was never built and ~Sessao does not run; only the block
    // is disposed.
    explicit Sessao(const Credenciais &credenciais)
    {
        Motor::Status status;
        Bloco parametros(status, Firebird::IXpbBuilder::SPB_ATTACH);
        parametros->insertString(&status, isc_spb_user_name,
                                 Win1252::codifica(credenciais.usuario).constData());
        parametros->insertString(&status, isc_spb_password, Win1252::codifica(credenciais.senha).constData());
        m_servico = Motor::provedor()->attachServiceManager(&status, "service_mgr", parametros.tamanho(),
                                                            parametros.dados());
    }
    ~Sessao()
    {
        // A successful detach also releases the interface, so the pointer is just cleared; after a
        // failed one it still has to be released. The error ends here, because a destructor that
        // throws ends the program.
        Motor::Status status;
        try {
            m_servico->detach(&status);
            m_servico = nullptr;
        } catch (const ErroBanco &) {
            Motor::libera(m_servico);
        }
    }
    Sessao(const Sessao &) = delete;
    Sessao &operator=(const Sessao &) = delete;

    void inicia(Bloco &acao)
    {
        Motor::Status status;
        m_servico->start(&status, acao.tamanho(), acao.dados());
    }

    // Hands every output line to `progresso` until the service ends: true,
    // or false when `progresso` answered false. The engine cannot stop a
    // started service and a detached one goes on writing its files, so after
    // a stop the rest of the output is read unseen until the service ends:
    // whatever the caller then removes stays removed.
    bool acompanha(const Servico::Progresso &progresso)
    {
        bool parado = false;
        const unsigned char pedido[] = {isc_info_svc_line};
        unsigned char resposta[TamanhoResposta];
        for (;;) {
            Motor::Status status;
            m_servico->query(&status, 0, nullptr, sizeof(pedido), pedido, sizeof(resposta), resposta);
            bool aguardando = false;
            bool terminou = false;
            const unsigned char *p = resposta;
            const unsigned char *const fim = resposta + sizeof(resposta);
            // The answer is a run of items: a tag byte and, for a line, a two-byte length, low
            // byte first, and that many bytes of text. The tag, 5, 0 and five letters give a
            // tamanho of 5, and p moves 1 + 2 + 5 = 8 bytes to the next item.
            while (p < fim && *p != isc_info_end) {
                const unsigned char item = *p++;
                if (item == isc_info_svc_line) {
                    const auto tamanho = static_cast<unsigned>(isc_portable_integer(p, 2));
                    p += 2;
                    if (tamanho == 0) {
                        terminou = true;
                    } else if (!parado && progresso &&
                               !progresso(QString::fromUtf8(reinterpret_cast<const char *>(p), tamanho))) {
                        parado = true;
                    }
                    p += tamanho;
                } else if (item == isc_info_truncated || item == isc_info_svc_timeout ||
                           item == isc_info_data_not_ready) {
                    // These items carry no length, so the tag alone is passed over. They mean that
                    // more may come, so an empty line beside them is not the end.
                    aguardando = true;
                } else {
                    // An unknown item has no known length, so nothing after it could be read.
                    throw ErroBanco(QStringLiteral("Resposta inesperada do serviço: %1.").arg(item));
                }
            }
            if (terminou && !aguardando)
                return !parado;
        }
    }

private:
    Firebird::IService *m_servico = nullptr;
};
} // namespace

QStringList Servico::repara(const QString &banco, unsigned opcoes) const
{
    Sessao sessao(m_credenciais);
    Motor::Status status;
    Bloco acao(status, Firebird::IXpbBuilder::SPB_START);
    acao->insertTag(&status, isc_action_svc_repair);
    acao.caminho(isc_spb_dbname, banco);
    acao->insertInt(&status, isc_spb_options, static_cast<int>(opcoes));
    sessao.inicia(acao);
    QStringList relatorio;
    // This callback never stops the run, so the answer of acompanha is true and is dropped.
    sessao.acompanha([&relatorio](const QString &linha) {
        relatorio << linha;
        return true;
    });
    return relatorio;
}

bool Servico::copia(const QString &banco, const QString &arquivoCopia, const Progresso &progresso) const
{
    Sessao sessao(m_credenciais);
    Motor::Status status;
    Bloco acao(status, Firebird::IXpbBuilder::SPB_START);
    acao->insertTag(&status, isc_action_svc_backup);
    acao.caminho(isc_spb_dbname, banco);
    acao.caminho(isc_spb_bkp_file, arquivoCopia);
    // Verbose makes the service write its lines, which feed `progresso` and give it the chance to
    // stop.
    acao->insertTag(&status, isc_spb_verbose);
    sessao.inicia(acao);
    return sessao.acompanha(progresso);
}

bool Servico::restaura(const QString &arquivoCopia, const QString &banco, int buffers,
                       const Progresso &progresso) const
{
    Sessao sessao(m_credenciais);
    Motor::Status status;
    Bloco acao(status, Firebird::IXpbBuilder::SPB_START);
    acao->insertTag(&status, isc_action_svc_restore);
    acao.caminho(isc_spb_bkp_file, arquivoCopia);
    acao.caminho(isc_spb_dbname, banco);
    acao->insertTag(&status, isc_spb_verbose);
    acao->insertInt(&status, isc_spb_options, isc_spb_res_replace | isc_spb_res_create);
    // Zero or less leaves the item out, and the engine then chooses.
    if (buffers > 0)
        acao->insertInt(&status, isc_spb_res_buffers, buffers);
    sessao.inicia(acao);
    return sessao.acompanha(progresso);
}
