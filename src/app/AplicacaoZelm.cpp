#include "app/AplicacaoZelm.h"

#include "shell/controles/AposEvento.h"
#include "shell/controles/RegraSaida.h"
#include "shell/principal/FoPrincipal.h"

TAplicacaoZelm::TAplicacaoZelm(int &argc, char **argv) : QApplication(argc, argv)
{
    // Watching from the first focus change: a field left for the menu bar
    // before any sheet registered is remembered all the same.
    TRegraSaida::Instancia();
}

bool TAplicacaoZelm::notify(QObject *receptor, QEvent *evento)
{
    // What a focus change, a menu or a shortcut put off runs as the
    // outermost delivery returns.
    const AposEvento::TEntrega entrega(receptor, evento);
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception &erro) {
        TZelm2016::ExibeExcecao(erro);
    }
    return false;
}
