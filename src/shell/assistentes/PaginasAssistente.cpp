/*
 * Builds bare wizard pages and wrapping labels without a parent, so the caller must place them.
 */
#include "shell/assistentes/PaginasAssistente.h"

#include "shell/controles/RotuloQuebravel.h"

#include <QWidget>

QWidget *PaginaAssistente(const QString &nome)
{
    auto *pagina = new QWidget;
    pagina->setObjectName(nome);
    return pagina;
}

QLabel *RotuloAssistente(const QString &texto)
{
    return new TRotuloQuebravel(texto);
}
