#pragma once

#include <QByteArray>

// Run in a child process between fork and exec: every file system the child
// sees becomes read-only but `pasta`, so nothing the walk does reaches a file
// outside its program folder. Ends the child with CodigoSemIsolamento when
// that cannot be done (no privilege for a mount namespace of its own).
void IsolaNaPasta(const QByteArray &pasta);

constexpr int CodigoSemIsolamento = 77;

// In the child: a fatal signal writes its number and the call stack to the
// standard error before the process ends by it.
void InstalaRelatoDeQueda();
// The call stack, to the standard error.
void EscrevePilha();
// The call stack where the last exception of this thread was thrown, to the
// standard error: an exception that reached the event loop is told by where
// it came from, not by the loop that caught it.
void EscrevePilhaDoLancamento();
