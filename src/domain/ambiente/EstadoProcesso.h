#pragma once

#include <QString>

#include <functional>

// Process-wide state flags, false at start, read by the program entry and the
// command gatekeeper.
namespace EstadoProcesso {
// A command is running.
extern bool ComandoEmAndamento;
// A fatal failure on the declaration database, or another fatal state.
extern bool Abortado;
// The catalogue database cannot be used.
extern bool BancoIndisponivel;
// The regional short date format is wrong.
extern bool ErroFormatoRegional;
// A pending-items check is under way: set by every declaration heading it
// lists, cleared when a verification frame goes. The RRA item check reads it.
extern bool VerificacaoEmAndamento;

// Code the process ends with after a fatal failure.
constexpr int CodigoSaidaFalhaFatal = 1;

// Ends the process at once with that code, without clean-up: nothing of
// the program runs after it but the removal of the files registered as
// provisional. Tests replace the ending so they can see it happen; when the
// replacement returns, EncerramentoInterceptado is thrown instead.
[[noreturn]] void EncerraProcesso(int codigoSaida = CodigoSaidaFalhaFatal);
// A file an unfinished operation made, which must not outlive its failure
// (a new declaration's file until its import commits the catalogue row):
// the fatal ending removes it. Liberated once the operation has kept it.
void RegistraArquivoProvisorio(const QString &caminho);
void LiberaArquivoProvisorio(const QString &caminho);
using TEncerramento = std::function<void(int codigoSaida)>;
// An empty ending restores the immediate end of the process.
void DefineEncerramento(TEncerramento encerramento);

// Thrown when a replaced ending returned; not an error any handler of the
// program catches.
struct EncerramentoInterceptado
{
};

// Test hook: every flag false and the immediate ending back.
void Reinicia();
} // namespace EstadoProcesso
