/*
 * Shows the address as an underlined label and reacts to the mouse by repainting or by asking the
 * shared services to open the page. Each handler also passes its event on to QLabel.
 */
#include "transmission/RotuloEndereco.h"

#include "shell/principal/FoPrincipalServicos.h"

#include <QMouseEvent>

TRotuloEndereco::TRotuloEndereco(QWidget *pai) : QLabel(EnderecoQvt.toString(), pai)
{
    setCursor(Qt::PointingHandCursor);
    QFont fonte = font();
    fonte.setUnderline(true);
    setFont(fonte);
    Pinta(QColor(0, 0, 128));
}

void TRotuloEndereco::Pinta(const QColor &cor)
{
    QPalette paleta = palette();
    paleta.setColor(QPalette::WindowText, cor);
    setPalette(paleta);
}

void TRotuloEndereco::enterEvent(QEnterEvent *evento)
{
    Pinta(QColor(0, 0, 255));
    QLabel::enterEvent(evento);
}

void TRotuloEndereco::leaveEvent(QEvent *evento)
{
    Pinta(QColor(0, 0, 128));
    QLabel::leaveEvent(evento);
}

void TRotuloEndereco::mouseReleaseEvent(QMouseEvent *evento)
{
    // The release can arrive with the mouse outside the label, so dragging off before letting go
    // cancels the click.
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
        ServicosPrincipal().AbrePagina(EnderecoQvt);
    QLabel::mouseReleaseEvent(evento);
}
