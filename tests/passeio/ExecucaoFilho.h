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
    // The actions run, in order (those of a replay that found their window).
    QStringList acoes;
    // The child could not be isolated from the files outside its folder.
    bool semIsolamento = false;
    QString saida;
};

struct TPedidoFilho
{
    quint32 semente = 0;
    int acoes = 0;
    // Replayed in place of a seeded walk when given.
    std::optional<QStringList> roteiro;
    // Seconds the whole child may take.
    int limite = 600;
};

TResultadoFilho ExecutaFilho(const TPedidoFilho &pedido);

// The shortest list of `acoes` (delta debugging: chunks taken out while the
// same kind of fault still shows) within `segundos`.
QStringList ReduzAcoes(const QStringList &acoes, const QString &tipo, int segundos,
                       const std::function<void(const QString &)> &progresso);

// The line a child writes once its walk and its checks are over.
inline constexpr char MarcaFimPasseio[] = "PASSEIO-FIM";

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
} // namespace AmbientePasseio
