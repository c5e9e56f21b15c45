#include "shell/principal/IdiomaQt.h"

#include <QCoreApplication>
#include <QLocale>
#include <gtest/gtest.h>

// Qt's own dialogs in Portuguese once the program has started.
TEST(IdiomaQt, DialogosDoQtEmPortugues)
{
    InstalaTraducoesQt();
    InstalaTraducoesQt();
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimir"));
}

// Qt keeps the system's locale it read first, Brazilian Portuguese; the
// programs this one starts get the user's environment unchanged, set or
// unset.
TEST(IdiomaQt, LocalidadeDoSistemaDeixaOAmbienteComoEstava)
{
    const QByteArray todas = qgetenv("LC_ALL");
    const QByteArray idiomas = qgetenv("LANGUAGE");
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANGUAGE", "en");
    FixaLocalidadeDoSistema();
    EXPECT_EQ(qgetenv("LC_ALL"), QByteArray("en_US.UTF-8"));
    EXPECT_EQ(qgetenv("LANGUAGE"), QByteArray("en"));
    qunsetenv("LC_ALL");
    qunsetenv("LANGUAGE");
    FixaLocalidadeDoSistema();
    EXPECT_FALSE(qEnvironmentVariableIsSet("LC_ALL"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("LANGUAGE"));
    EXPECT_EQ(QLocale::system().name(), QStringLiteral("pt_BR"));
    if (!todas.isEmpty())
        qputenv("LC_ALL", todas);
    if (!idiomas.isEmpty())
        qputenv("LANGUAGE", idiomas);
}
