#pragma once

#include "shell/controles/Hint.h"

#include <QWidget>

// The balloon: a rounded box with a pointer to the mouse and a dithered
// shadow, over whatever lies beneath it.
class TNewHint : public QWidget
{
    Q_OBJECT

public:
    explicit TNewHint(const TTorvinHint &componente);

    void Ativa(const QPoint &mouse, const QString &texto, THintDirection direcao);
    THintDirection Direcao() const { return m_direcao; }
    QString Texto() const { return m_texto; }

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    const TTorvinHint &m_componente;
    QString m_texto;
    THintDirection m_direcao = hdUpRight;
};
