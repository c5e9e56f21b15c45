#pragma once

#include <functional>

class TAplicacaoZelm;
class TZelm2016;

// The program's start: single instance, translations, message display,
// collections and editors installed, the main window shown, then the
// opening sequence. `aoMostrar`, when given, runs once the main window is
// shown, in place of the opening sequence (the start-up benchmark ends
// the process there).
// The end a termination signal asks for: the work ended as leaving does,
// with no question (the main window's, once there is one), then the process
// ends; with the fatal-failure code when something could not be stored.
[[noreturn]] void EncerraPorSinal(TZelm2016 *janela);

int ExecutaZelm2016(TAplicacaoZelm &aplicacao, const std::function<void(TZelm2016 &)> &aoMostrar = {});
