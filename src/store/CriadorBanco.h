#pragma once

#include "store/fb/Credenciais.h"

#include <QString>

// Makes a database file from the SQL scripts of a folder, run in name order
// by the script runner. The file appears only when every script ran: it is
// built under a temporary name and then put in place of any older one.
namespace CriadorBanco {
// Throws ErroBanco naming the script and the statement that failed.
void cria(const QString &arquivo, const QString &pastaScripts, const Credenciais &credenciais);
} // namespace CriadorBanco
