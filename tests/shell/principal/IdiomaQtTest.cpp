#include "shell/principal/IdiomaQt.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// Qt's own dialogs in Portuguese once the program has started.
TEST(IdiomaQt, DialogosDoQtEmPortugues)
{
    InstalaTraducoesQt();
    InstalaTraducoesQt();
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimir"));
}
