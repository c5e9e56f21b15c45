#pragma once

#include "shell/impressao/ProtocoloRelatorio.h"
#include "shell/impressao/relatorio/DestinoPaginas.h"

#include <QStringList>

// Lays out a report form's pages as its run lays them out (labels in
// "Arial") into `armazem`, and answers what a reader would find wrong on
// them: a text over another or out of its page, a text under 6 pt.
QStringList ProblemasDasPaginas(TFormRelatorio &form, TArmazemPaginas &armazem);

// Every text of the pages, in order.
QStringList TextosDasPaginas(const TArmazemPaginas &armazem);
