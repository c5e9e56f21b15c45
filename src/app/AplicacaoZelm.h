#pragma once

#include <QApplication>

// No error crosses the event loop: one the handlers left is shown in the
// program's message window, and the program goes on.
class TAplicacaoZelm : public QApplication
{
    Q_OBJECT

public:
    TAplicacaoZelm(int &argc, char **argv);

    bool notify(QObject *receptor, QEvent *evento) override;
};
