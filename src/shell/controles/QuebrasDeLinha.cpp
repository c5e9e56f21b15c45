/*
 * Replaces "\r\n" before any lone "\r", so that no break is doubled.
 */
#include "shell/controles/QuebrasDeLinha.h"

QString ComQuebrasDeLinha(const QString &texto)
{
    QString resultado = texto;
    resultado.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    resultado.replace(u'\r', u'\n');
    return resultado;
}
