#pragma once

#include "store/arquivo/ArquivoCompactado.h"

#include <QString>

// A packed declaration of previous years is expanded into the data folder
// as its hand-over file (NomesArquivos::Declaracao). The archive must hold
// exactly one plain file within the layer's caps (the caller sets the size
// cap; the layer checks the free space); it is expanded under a staging
// folder of the data folder and renamed into place only when complete, so
// any failure leaves the data folder as it was. Falha also after a
// cancellation: the caller knows whether it cancelled.
ResultadoCompressao DescompactaDeclaracao(IArquivoCompactado &compactado, const QString &arquivo,
                                          const QString &pastaDados,
                                          const IArquivoCompactado::Progresso &progresso);
