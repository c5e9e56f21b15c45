// The program's own start for the start-up bench: the same sequence as the
// program entry, main window and then the start dialog, ending the process
// once that dialog is shown, as the floor ends once its dialog is.
#include "FimNaJanelaInicial.h"
#include "app/AplicacaoZelm.h"
#include "app/Partida.h"
#include "domain/ambiente/SinaisProcesso.h"
#include "shell/principal/FoPrincipal.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    // Before any thread starts, so that none takes a termination signal.
    SinaisProcesso::BloqueiaEncerramento();
    TAplicacaoZelm aplicacao(argc, argv);
    FimNaJanelaInicial fim;
    aplicacao.installEventFilter(&fim);
    return ExecutaZelm2016(aplicacao, [](TZelm2016 &principal) { principal.AbrirDialogoInicial(); });
}
