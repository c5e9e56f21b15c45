// The floor of the start-up bench: the catalogue attached through the raw
// interface and its declarations listed, then an empty Qt main window shown,
// and the process ends there, as the program's bench start does.
#include "PisoFirebird.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <cstdlib>

int main(int argc, char **argv)
{
    QApplication aplicacao(argc, argv);
    const QString catalogo = qEnvironmentVariable("ZELM_PISO_CATALOGO");
    if (!catalogo.isEmpty())
        PisoFirebird::le(catalogo, {qgetenv("ZELM_PISO_USUARIO"), qgetenv("ZELM_PISO_SENHA")},
                         QByteArrayLiteral("SELECT * FROM ZELMS"));
    QMainWindow janela;
    janela.resize(1024, 700);
    janela.show();
    QTimer::singleShot(0, &janela, [] { std::quick_exit(EXIT_SUCCESS); });
    return QApplication::exec();
}
