#pragma once

class QWidget;
class TColecaoZelm;

// Puts the declaration-file import into the main window's table of
// services: its command and the start dialog's import choice.
void InstalaImportacao();

// The import as both callers run it: the wizard, then, when it asks for it
// and a printer exists, the result report in the preview; the analysis
// state is freed afterwards. True when the wizard ran to its end.
bool ExecutaImportacaoDeclaracao(QWidget *principal, TColecaoZelm &catalogo);

// The wizard for declarations of previous years as its command runs it;
// true when a declaration was imported.
bool ExecutaImportacaoAnterior(TColecaoZelm &catalogo);
