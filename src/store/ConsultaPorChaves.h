#pragma once

#include <QString>

// A statement that reads the wide rows of `visao` in the given order while
// the engine sorts only keys: the keys of `origem` (a table or view, with
// the optional `filtro`) are sorted in a derived table and each row follows
// through `chave`, so memory stays flat however many rows there are. The
// key list is the outer stream of the left join, so its order is kept.
QString ConsultaPorChaves(const QString &origem, const QString &visao, const QString &chave,
                          const QString &filtro, const QString &ordem);
