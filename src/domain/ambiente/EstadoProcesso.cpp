/*
 * Holds the process-wide flags and the one path by which a fatal failure ends the program.
 * Operations register the files they have not yet committed and release them on success;
 * EncerraProcesso deletes what is still registered, then ends the process or hands over to the
 * installed replacement.
 */
#include "domain/ambiente/EstadoProcesso.h"

#include <QFile>
#include <QStringList>

#include <cstdlib>
#include <utility>

namespace {
EstadoProcesso::TEncerramento encerramentoInstalado;

QStringList &provisorios()
{
    static QStringList arquivos;
    return arquivos;
}
} // namespace

namespace EstadoProcesso {
bool ComandoEmAndamento = false;
bool Abortado = false;
bool BancoIndisponivel = false;
bool ErroFormatoRegional = false;
bool VerificacaoEmAndamento = false;

void EncerraProcesso(int codigoSaida)
{
    // The list is emptied before the removals, so an intercepted ending leaves nothing registered
    // for a later one to delete.
    for (const QString &arquivo : std::exchange(provisorios(), {}))
        QFile::remove(arquivo);
    // _Exit runs no destructors and no atexit handlers, so the removals must come before it.
    if (!encerramentoInstalado)
        std::_Exit(codigoSaida);
    encerramentoInstalado(codigoSaida);
    throw EncerramentoInterceptado();
}

void RegistraArquivoProvisorio(const QString &caminho)
{
    provisorios() << caminho;
}

void LiberaArquivoProvisorio(const QString &caminho)
{
    // Drops every entry for the path: a file registered twice is released by one call.
    provisorios().removeAll(caminho);
}

void DefineEncerramento(TEncerramento encerramento)
{
    encerramentoInstalado = std::move(encerramento);
}

void Reinicia()
{
    ComandoEmAndamento = false;
    Abortado = false;
    BancoIndisponivel = false;
    ErroFormatoRegional = false;
    VerificacaoEmAndamento = false;
    encerramentoInstalado = nullptr;
    provisorios().clear();
}
} // namespace EstadoProcesso
