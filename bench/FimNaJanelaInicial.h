#pragma once

// The start-up bench's finish line, shared by the program and its floor:
// the process ends once the start dialog is shown and the loop has turned
// once (its first paint), which is when the user stops waiting. Its last
// line of output is the peak resident memory in kB (VmHWM): the whole start
// is the work measured. A floor that reset the peak after its attach still
// gives the whole, since a start's resident size only grows.

#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

class FimNaJanelaInicial : public QObject
{
public:
    static constexpr const char *NomeJanela = "FoInicial";

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show && objeto->objectName() == QLatin1String(NomeJanela))
            QTimer::singleShot(0, [] {
                std::printf("%ld\n", picoKb());
                std::fflush(stdout);
                std::quick_exit(EXIT_SUCCESS);
            });
        return false;
    }

private:
    static long picoKb()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &linha : status.readAll().split('\n'))
            if (linha.startsWith("VmHWM:"))
                return linha.mid(6).trimmed().split(' ').constFirst().toLong();
        return 0;
    }
};
