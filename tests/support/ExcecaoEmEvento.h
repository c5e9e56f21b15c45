#pragma once

#include <exception>
#include <functional>

// What the tests' application does with an exception that reached the event
// loop (the program shows its text in a message): by default the running
// test fails with that text; the walk reports it as its own fault.
namespace ExcecaoEmEvento {
using TTratador = std::function<void(const std::exception &)>;
void Define(TTratador tratador);
} // namespace ExcecaoEmEvento
