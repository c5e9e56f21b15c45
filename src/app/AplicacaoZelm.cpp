#include "app/AplicacaoZelm.h"

#include "shell/principal/FoPrincipal.h"

TAplicacaoZelm::TAplicacaoZelm(int &argc, char **argv) : QApplication(argc, argv) {}

bool TAplicacaoZelm::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception &erro) {
        TZelm2016::ExibeExcecao(erro);
    }
    return false;
}
