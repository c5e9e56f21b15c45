#pragma once

#include <QString>

class QLabel;
class QWidget;

// The pieces the generation and transmission wizards' pages share.
QWidget *PaginaAssistente(const QString &nome);
// A text that wraps to the page's width.
QLabel *Rotulo(const QString &texto);
// "IMPORTANTE", the certificate notice and where to read more.
QWidget *PaginaAvisoCertificado(const QString &nome, const QString &aviso);
