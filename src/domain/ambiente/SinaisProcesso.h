#pragma once

// SIGTERM, SIGINT and SIGHUP (a logout, `kill`, Ctrl+C) are blocked in every
// thread from the program's first line and read by its event loop instead:
// the database engine installs handlers of its own for them when it first
// attaches, which would leave the program running after a termination
// request.
namespace SinaisProcesso {
// Blocks the three signals in the calling thread and in every thread it
// starts afterwards. Called before anything starts a thread.
void BloqueiaEncerramento();

// While it lives, the calling thread takes the three signals normally, so
// that a program started meanwhile (a browser) gets them unblocked.
class TLiberados
{
public:
    TLiberados();
    ~TLiberados();
    TLiberados(const TLiberados &) = delete;
    TLiberados &operator=(const TLiberados &) = delete;

private:
    bool m_estavamBloqueados = false;
};
} // namespace SinaisProcesso
