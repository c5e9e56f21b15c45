// The program's own start for the start-up bench: the same sequence as the
// program entry, ending the process once the main window is shown, as the
// floor ends once its window is.
#include "app/AplicacaoZelm.h"
#include "app/Partida.h"
#include "domain/ambiente/SinaisProcesso.h"

#include <cstdlib>

int main(int argc, char **argv)
{
    // Before any thread starts, so that none takes a termination signal.
    SinaisProcesso::BloqueiaEncerramento();
    TAplicacaoZelm aplicacao(argc, argv);
    return ExecutaZelm2016(aplicacao, [](TZelm2016 &) { std::quick_exit(EXIT_SUCCESS); });
}
