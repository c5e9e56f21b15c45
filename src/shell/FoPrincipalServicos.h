#pragma once

#include "shell/QuadroDeclaracao.h"

#include <functional>
#include <memory>

class QWidget;
class TColecaoZelm;
class TZelm;

// What the main window runs of the windows and subsystems built apart from
// it. The program entry installs the real ones as they exist; until then
// each entry is a placeholder that says plainly what is not built yet.
// Tests replace entries to watch or steer the main window.
struct TServicosPrincipal
{
    std::function<std::unique_ptr<IQuadroDeclaracao>(QWidget *pai)> CriaQuadroDeclaracao;
    std::function<std::unique_ptr<IArvoreNavegacao>(QWidget *pai)> CriaArvore;
    // The start dialog: true when it left a declaration loaded in the
    // declaration object.
    std::function<bool(TZelm &declaracao, TColecaoZelm &catalogo)> ExecutaInicial;
    // The what's-new window.
    std::function<void()> ExecutaNovidade;
    // The summary recalculation window; 1 when it ended with OK.
    std::function<int(TZelm &declaracao)> ExecutaCalculaResumo;
    // The automatic backup of every database file, at exit.
    std::function<void(QWidget *principal)> GravaCopiaAutomatica;
};

// The process's one table, filled with the defaults on first use.
TServicosPrincipal &ServicosPrincipal();
// Back to the defaults.
void RestauraServicosPrincipal();
