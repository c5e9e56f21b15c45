/*
 * Blocks and unblocks the three termination signals through the calling thread's mask. TLiberados
 * does it for a scope, so it must be destroyed on the thread that created it.
 */
#include "domain/ambiente/SinaisProcesso.h"

#include <csignal>
#include <pthread.h>

namespace {
sigset_t sinaisEncerramento()
{
    sigset_t sinais;
    sigemptyset(&sinais);
    for (const int sinal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&sinais, sinal);
    return sinais;
}
} // namespace

namespace SinaisProcesso {

void BloqueiaEncerramento()
{
    const sigset_t sinais = sinaisEncerramento();
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
}

TLiberados::TLiberados()
{
    const sigset_t sinais = sinaisEncerramento();
    sigset_t anteriores;
    pthread_sigmask(SIG_UNBLOCK, &sinais, &anteriores);
    // SIGTERM stands for all three, which are blocked together. When it was already unblocked, as
    // in a nested TLiberados, the destructor leaves the mask alone.
    m_estavamBloqueados = sigismember(&anteriores, SIGTERM) == 1;
}

TLiberados::~TLiberados()
{
    if (m_estavamBloqueados)
        BloqueiaEncerramento();
}

} // namespace SinaisProcesso
