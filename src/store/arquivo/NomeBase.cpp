/*
 * Judges a name by its characters alone, without touching the disk: "a..b" passes, "a/b" and "C:x"
 * do not.
 */
#include "store/arquivo/NomeBase.h"

#include <algorithm>

bool EhNomeBaseSimples(const QString &nome)
{
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return false;
    return std::none_of(nome.cbegin(), nome.cend(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
               c.category() == QChar::Other_Control;
    });
}
