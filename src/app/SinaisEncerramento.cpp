#include "app/SinaisEncerramento.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace {
int tubo[2] = {-1, -1};
constexpr int Sinais[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void aoSinal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t escritos = ::write(tubo[1], &byte, 1);
}
} // namespace

TSinaisEncerramento::TSinaisEncerramento(std::function<void()> encerra) : m_encerra(std::move(encerra))
{
    if (::pipe2(tubo, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_aviso = new QSocketNotifier(tubo[0], QSocketNotifier::Read, this);
    connect(m_aviso, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        while (::read(tubo[0], &byte, 1) == 1) {
        }
        m_aviso->setEnabled(false);
        m_encerra();
    });
    struct sigaction acao = {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (const int sinal : Sinais)
        ::sigaction(sinal, &acao, nullptr);
}

TSinaisEncerramento::~TSinaisEncerramento()
{
    for (const int sinal : Sinais)
        std::signal(sinal, SIG_DFL);
}
