#pragma once

// The start-up bench's finish line, shared by the program and its floor:
// the process ends once the start dialog is shown and the loop has turned
// once (its first paint), which is when the user stops waiting.

#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdlib>

class FimNaJanelaInicial : public QObject
{
public:
    static constexpr const char *NomeJanela = "FoInicial";

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show && objeto->objectName() == QLatin1String(NomeJanela))
            QTimer::singleShot(0, [] { std::quick_exit(EXIT_SUCCESS); });
        return false;
    }
};
