/*
 * Turns termination signals into an ordinary call on the Qt event loop, where the callback may do
 * work forbidden in a signal handler. The constructor opens a descriptor for three signals and a
 * notifier watches it.
 */
#include "app/SinaisEncerramento.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

#include <utility>

TSinaisEncerramento::TSinaisEncerramento(std::function<void()> encerra) : m_encerra(std::move(encerra))
{
    // The signals are blocked in every thread (SinaisProcesso): they wait,
    // already sent or not, until this descriptor reads them.
    sigset_t sinais;
    sigemptyset(&sinais);
    for (const int sinal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&sinais, sinal);
    m_descritor = ::signalfd(-1, &sinais, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_descritor < 0)
        return;
    m_aviso = new QSocketNotifier(m_descritor, QSocketNotifier::Read, this);
    connect(m_aviso, &QSocketNotifier::activated, this, [this] {
        signalfd_siginfo lido{};
        // Empties the queue; SFD_NONBLOCK makes the last read fail instead of stalling the event
        // loop.
        while (::read(m_descritor, &lido, sizeof lido) == static_cast<ssize_t>(sizeof lido)) {
        }
        // Disabled first, so a further signal cannot start the callback again while it runs.
        m_aviso->setEnabled(false);
        m_encerra();
    });
}

TSinaisEncerramento::~TSinaisEncerramento()
{
    if (m_descritor >= 0)
        ::close(m_descritor);
}
