#pragma once

#include "shell/assistentes/PaginasAssistente.h"

#include <QString>

class QLabel;
class QWidget;

// The pieces the generation and transmission wizards' pages share.
// A paragraph of the pages: its texts were spaced out by hand to look
// justified in a fixed box; here each run of blanks is one blank and the
// text is set flush left, so no gap opens between words.
QLabel *ParagrafoTransmissao(const QString &texto);
// "IMPORTANTE", the certificate notice and where to read more.
QWidget *PaginaAvisoCertificado(const QString &nome, const QString &aviso);
