// The floor of the start-up bench: the catalogue attached through the raw
// interface and its declarations listed, an empty Qt main window shown,
// then an empty modal dialog of the start dialog's name, and the process
// ends once it is shown, as the program's bench start does.
#include "FimNaJanelaInicial.h"
#include "PisoFirebird.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication aplicacao(argc, argv);
    FimNaJanelaInicial fim;
    aplicacao.installEventFilter(&fim);
    const QString catalogo = qEnvironmentVariable("ZELM_PISO_CATALOGO");
    if (!catalogo.isEmpty())
        PisoFirebird::le(catalogo, {qgetenv("ZELM_PISO_USUARIO"), qgetenv("ZELM_PISO_SENHA")},
                         QByteArrayLiteral("SELECT * FROM ZELMS"));
    QMainWindow janela;
    janela.resize(1024, 700);
    janela.show();
    QTimer::singleShot(0, &janela, [&janela] {
        QDialog inicial(&janela);
        inicial.setObjectName(QLatin1String(FimNaJanelaInicial::NomeJanela));
        inicial.resize(500, 350);
        inicial.exec();
    });
    return QApplication::exec();
}
