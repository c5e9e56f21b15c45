#pragma once

#include "domain/ambiente/EnderecoAutoridade.h"

#include <QLabel>

// A link label to the authority's page: blue while the mouse is over it,
// navy otherwise; a click opens the page in the browser.
class TRotuloEndereco : public QLabel
{
    Q_OBJECT

public:
    explicit TRotuloEndereco(QWidget *pai = nullptr);

protected:
    void enterEvent(QEnterEvent *evento) override;
    void leaveEvent(QEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;

private:
    void Pinta(const QColor &cor);
};
