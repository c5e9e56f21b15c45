#pragma once

#include "shell/assistentes/AssistNovo.h"
#include "shell/assistentes/EstadoNovo.h"

// The older wizards' names for the one framework: a wizard on them enables
// its buttons itself and never marks a step done.
using TEstado = TEstadoNovo;
using TFormAssist = TFormAssistNovo;
