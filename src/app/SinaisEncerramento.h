#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (a logout, `kill`, Ctrl+C), blocked in every
// thread since the program's first line, reach the event loop as a call of
// `encerra` through a signal descriptor.
class TSinaisEncerramento : public QObject
{
public:
    explicit TSinaisEncerramento(std::function<void()> encerra);
    ~TSinaisEncerramento() override;
    TSinaisEncerramento(const TSinaisEncerramento &) = delete;
    TSinaisEncerramento &operator=(const TSinaisEncerramento &) = delete;

private:
    std::function<void()> m_encerra;
    int m_descritor = -1;
    QSocketNotifier *m_aviso = nullptr;
};
