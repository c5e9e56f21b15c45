/*
 * Builds one SELECT whose derived table O sorts only the keys, then joins the wide view back on
 * each key.
 */
#include "store/ConsultaPorChaves.h"

QString ConsultaPorChaves(const QString &origem, const QString &visao, const QString &chave,
                          const QString &filtro, const QString &ordem)
{
    const QString onde = filtro.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filtro;
    // The five texts go in one arg() call, so a "%1" inside the filter is not substituted again.
    return QStringLiteral("SELECT V.* FROM (SELECT %3 AS CHAVE FROM %1%4 ORDER BY %5) O "
                          "LEFT JOIN %2 V ON V.%3 = O.CHAVE")
        .arg(origem, visao, chave, onde, ordem);
}
