/*
 * Blocks the stop signals and leaves them to a detached thread, which waits for one, closes the
 * write gate and then ends the process.
 */
#include "app/Batch.h"
#include "app/WriteGate.h"

#include <csignal>
#include <pthread.h>
#include <thread>

namespace app {

namespace {

sigset_t StopSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&set, signal);
    return set;
}

} // namespace

void BlockStopSignals()
{
    const sigset_t set = StopSignals();
    // New threads inherit this mask, so the call belongs before any other thread starts.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread([set] {
        int signal = 0;
        if (sigwait(&set, &signal) != 0)
            return;
        Gate().StopWhenIdle();
        // ended by the signal itself, so the caller sees what ended it
        std::signal(signal, SIG_DFL);
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, signal);
        // This thread inherited the block too; without unblocking, the raised signal would stay
        // pending.
        pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
        std::raise(signal);
    }).detach();
}

} // namespace app
