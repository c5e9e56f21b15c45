#include "shell/principal/IdiomaQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void InstalaTraducoesQt()
{
    static QTranslator *traducao = nullptr;
    if (traducao != nullptr)
        return;
    traducao = new QTranslator(QCoreApplication::instance());
    // The print, file and colour dialogs live in qtbase.
    if (traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traducao);
}
