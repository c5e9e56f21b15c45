#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (a logout, `kill`, Ctrl+C) reach the event loop
// as a call of `encerra`, through a pipe the handler writes one byte into: a
// signal handler itself may do nothing else safely.
class TSinaisEncerramento : public QObject
{
public:
    explicit TSinaisEncerramento(std::function<void()> encerra);
    ~TSinaisEncerramento() override;
    TSinaisEncerramento(const TSinaisEncerramento &) = delete;
    TSinaisEncerramento &operator=(const TSinaisEncerramento &) = delete;

private:
    std::function<void()> m_encerra;
    QSocketNotifier *m_aviso = nullptr;
};
