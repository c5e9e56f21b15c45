#pragma once

#include "shell/assistentes/AssistNovo.h"
#include "shell/assistentes/EstadoNovo.h"

#include <QPixmap>

// The older wizards' names for the one framework: a wizard on them enables
// its buttons itself and never marks a step done.
using TEstado = TEstadoNovo;
using TFormAssist = TFormAssistNovo;

// The older wizards' closing glyph: an open door with an arrow going out,
// for a Concluir that has become Fechar.
QPixmap ImgFechar();
