/*
 * While an object of this type lives, QDesktopServices passes it every URL of the five schemes
 * listed and its empty slot drops them; destroying it takes the handlers away again.
 */
#include "passeio/AberturasExternas.h"

#include <QDesktopServices>

namespace {
const QStringList Esquemas{QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https"),
                           QStringLiteral("mailto"), QStringLiteral("ftp")};
}

TAberturasExternas::TAberturasExternas()
{
    for (const QString &esquema : Esquemas)
        QDesktopServices::setUrlHandler(esquema, this, "abre");
}

TAberturasExternas::~TAberturasExternas()
{
    for (const QString &esquema : Esquemas)
        QDesktopServices::unsetUrlHandler(esquema);
}

void TAberturasExternas::abre(const QUrl &) {}
