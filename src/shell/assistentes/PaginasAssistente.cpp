#include "shell/assistentes/PaginasAssistente.h"

#include <QLabel>
#include <QWidget>

QWidget *PaginaAssistente(const QString &nome)
{
    auto *pagina = new QWidget;
    pagina->setObjectName(nome);
    return pagina;
}

QLabel *RotuloAssistente(const QString &texto)
{
    auto *rotulo = new QLabel(texto);
    rotulo->setWordWrap(true);
    return rotulo;
}
