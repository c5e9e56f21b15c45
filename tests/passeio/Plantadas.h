#pragma once

#include <QObject>
#include <QString>

#include <memory>

// Faults of the test's own, planted in the walk's child so that a test can
// prove the walk sees each kind a user meets (ZELM_PASSEIO_PLANTADA names
// one):
//   mensagem-que-volta   the program's message comes back, from a posted
//                        event, each time its OK button is clicked
//   foco-oculto          a key on the main window sets the focus on a field
//                        that is not shown
//   duas-mensagens       a click on the main window opens a message, and a
//                        second one over it
//   objeto-liberado      a key calls through an object already freed
//   saida-perde-registro the exit deletes an item of the declaration
// Null for no name; the fault stays planted while the object lives.
std::unique_ptr<QObject> PlantaFalha(const QString &nome, const QString &arquivoDeclaracao);
