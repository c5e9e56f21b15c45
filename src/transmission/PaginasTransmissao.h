#pragma once

#include "shell/assistentes/PaginasAssistente.h"

#include <QString>

class QLabel;
class QWidget;

// The pieces the generation and transmission wizards' pages share.
// "IMPORTANTE", the certificate notice and where to read more.
QWidget *PaginaAvisoCertificado(const QString &nome, const QString &aviso);
