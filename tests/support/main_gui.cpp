#include "shell/dialogos/UtilJanelas.h"
#include "shell/principal/IdiomaQt.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Headless, the windows stand on the screens the program is meant for:
    // a 1366x768 one, the primary, and a 1024x768 one to its right. The
    // platform makes primary the screen whose name sorts first.
    QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if (plataforma.isEmpty() || plataforma == "offscreen")
        plataforma = "offscreen:configfile=" ZELM_TELAS_TESTE;
    qputenv("QT_QPA_PLATFORM", plataforma);
    // As the program's start does, before the application object exists.
    FixaLocalidadeDoSistema();
    QApplication app(argc, argv);
    // As the program's start does.
    InstalaJanelasNaTela();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
