#include "app/AplicacaoZelm.h"
#include "app/Partida.h"
#include "domain/ambiente/SinaisProcesso.h"
#include "shell/principal/IdiomaQt.h"

int main(int argc, char **argv)
{
    // Before any thread starts, so that none takes a termination signal.
    SinaisProcesso::BloqueiaEncerramento();
    // Before the application object reads the system's locale.
    FixaLocalidadeDoSistema();
    TAplicacaoZelm aplicacao(argc, argv);
    return ExecutaZelm2016(aplicacao);
}
