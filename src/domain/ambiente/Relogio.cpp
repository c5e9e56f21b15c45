/*
 * Gives the current moment, or the fixed one while it is valid; a fixed moment stands still, and
 * hoje() follows it through agora().
 */
#include "domain/ambiente/Relogio.h"

namespace {
QDateTime &momentoFixo()
{
    static QDateTime momento;
    return momento;
}
} // namespace

namespace Relogio {

QDateTime agora()
{
    if (momentoFixo().isValid())
        return momentoFixo();
    return QDateTime::currentDateTime();
}

QDate hoje()
{
    return agora().date();
}

void fixa(const QDateTime &momento)
{
    momentoFixo() = momento;
}

} // namespace Relogio
