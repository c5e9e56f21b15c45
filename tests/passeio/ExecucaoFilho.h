#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// One walk run in a child process of this test program, isolated in a
// program folder of its own, so that a crash, a sanitizer report or a hang
// is caught and named.
struct TResultadoFilho
{
    // Empty when the walk found nothing: "queda", "sanitizador",
    // "travamento", or the kind the walk itself reported.
    QString tipo;
    QString descricao;
    // What tells this fault from another: the kind and the message text
    // with its numbers as "N", or a crash's first frames.
    QString assinatura;
    // The actions run, in order (those of a replay that found their window).
    QStringList acoes;
    // Of a replay: how many of its actions ran (-1 when it did not end).
    int executadas = -1;
    // The walk ended by a termination signal it sent.
    bool porSinal = false;
    // False when the child could not have a mount namespace of its own and
    // walked with only its environment pointing into its folder.
    bool isolado = true;
    QString saida;

    // The crash's stack or the sanitizer's report, as the child wrote it.
    QString Pilha() const;
};

struct TPedidoFilho
{
    quint32 semente = 0;
    int acoes = 0;
    // Replayed in place of a seeded walk when given.
    std::optional<QStringList> roteiro;
    // A replay that meets an action it cannot run fails naming it, in place
    // of leaving it out (as the reduction does).
    bool estrito = false;
    // A fault of the test's own planted in the child (see PasseioTest).
    QString plantada;
    // Seconds the whole child may take.
    int limite = 600;
};

TResultadoFilho ExecutaFilho(const TPedidoFilho &pedido);

// The shortest list of `acoes` (delta debugging: chunks taken out while the
// fault of the same signature still shows) within `segundos`.
QStringList ReduzAcoes(const QStringList &acoes, const QString &assinatura, int segundos,
                       const std::function<void(const QString &)> &progresso);

// The line a child writes once its walk and its checks are over.
inline constexpr char MarcaFimPasseio[] = "PASSEIO-FIM";
// The line that gives how many actions of a replay ran.
inline constexpr char MarcaExecutadas[] = "PASSEIO-EXECUTADAS";
// The line of a child whose walk a termination signal ended.
inline constexpr char MarcaPorSinal[] = "PASSEIO-POR-SINAL";

// The environment variables a child reads.
namespace AmbientePasseio {
inline constexpr char Filho[] = "ZELM_PASSEIO_FILHO";
inline constexpr char Semente[] = "ZELM_PASSEIO_SEMENTE";
inline constexpr char Acoes[] = "ZELM_PASSEIO_ACOES";
inline constexpr char Roteiro[] = "ZELM_PASSEIO_ROTEIRO";
inline constexpr char Registro[] = "ZELM_PASSEIO_REGISTRO";
inline constexpr char Espera[] = "ZELM_PASSEIO_ESPERA";
// The folder a child isolates itself in, when its parent could not.
inline constexpr char Pasta[] = "ZELM_PASSEIO_PASTA";
inline constexpr char Estrito[] = "ZELM_PASSEIO_ESTRITO";
inline constexpr char Plantada[] = "ZELM_PASSEIO_PLANTADA";
} // namespace AmbientePasseio
