#pragma once

#include <QApplication>

// No error crosses the event loop: one the handlers left is shown in the
// program's message window, and the program goes on. Each delivery is
// counted, so that a message a focus change or a menu put off shows once
// the outermost one has returned.
class TAplicacaoZelm : public QApplication
{
    Q_OBJECT

public:
    TAplicacaoZelm(int &argc, char **argv);

    bool notify(QObject *receptor, QEvent *evento) override;
};
