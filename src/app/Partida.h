#pragma once

#include <functional>

class TAplicacaoZelm;
class TZelm2016;

// The program's start: single instance, translations, message display,
// collections and editors installed, the main window shown, then the
// opening sequence. `aoMostrar`, when given, runs once the main window is
// shown, in place of the opening sequence (the start-up benchmark ends
// the process there).
int ExecutaZelm2016(TAplicacaoZelm &aplicacao, const std::function<void(TZelm2016 &)> &aoMostrar = {});
