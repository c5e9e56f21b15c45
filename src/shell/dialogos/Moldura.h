#pragma once

#include <QWidget>

// The thin light-blue frame the program draws around lists, trees and input
// fields, filled with the input-panel colour.
class TMoldura : public QWidget
{
    Q_OBJECT

public:
    TMoldura(const QString &nome, QWidget *conteudo, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *evento) override;
};
