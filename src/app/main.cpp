#include "app/AplicacaoZelm.h"
#include "app/Partida.h"

int main(int argc, char **argv)
{
    TAplicacaoZelm aplicacao(argc, argv);
    return ExecutaZelm2016(aplicacao);
}
