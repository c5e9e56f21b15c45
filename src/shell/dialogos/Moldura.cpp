/*
 * Surrounds one content widget with a one-pixel border, which the layout's equal margin keeps
 * uncovered.
 */
#include "shell/dialogos/Moldura.h"

#include "shell/controles/CoresZelm.h"

#include <QPainter>
#include <QVBoxLayout>

TMoldura::TMoldura(const QString &nome, QWidget *conteudo, QWidget *parent) : QWidget(parent)
{
    setObjectName(nome);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(conteudo);
}

void TMoldura::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), CoresZelm::PainelEntrada);
    pintor.setPen(CoresZelm::Moldura);
    // drawRect paints one pixel past the given width and height.
    pintor.drawRect(rect().adjusted(0, 0, -1, -1));
}
