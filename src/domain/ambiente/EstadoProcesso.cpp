#include "domain/ambiente/EstadoProcesso.h"

#include <cstdlib>
#include <utility>

namespace {
EstadoProcesso::TEncerramento encerramentoInstalado;
} // namespace

namespace EstadoProcesso {
bool ComandoEmAndamento = false;
bool Abortado = false;
bool BancoIndisponivel = false;
bool ErroFormatoRegional = false;
bool VerificacaoEmAndamento = false;

void EncerraProcesso()
{
    if (!encerramentoInstalado)
        std::_Exit(CodigoSaidaFalhaFatal);
    encerramentoInstalado(CodigoSaidaFalhaFatal);
    throw EncerramentoInterceptado();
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
}
} // namespace EstadoProcesso
