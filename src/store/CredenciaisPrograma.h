#pragma once

#include "store/fb/Credenciais.h"

// The database login of the settings file (section "BancoDados"), read anew
// at every call so a changed file counts at the next connection.
Credenciais CredenciaisPrograma();
