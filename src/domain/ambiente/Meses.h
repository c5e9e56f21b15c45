#pragma once

#include <QString>

// The program's month names, "Janeiro" to "Dezembro"; month 1 to 12.
QString NomeMes(int mes);
