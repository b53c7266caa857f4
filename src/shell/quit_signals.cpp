#include "shell/quit_signals.h"

#include <csignal>
#include <initializer_list>

namespace
{

volatile std::sig_atomic_t caught = 0;

void noteSignal(int signal)
{
    caught = signal;
    // A second one ends the program at once, should the first go unheard.
    std::signal(signal, SIG_DFL);
}

} // namespace

void catchQuitSignals()
{
    struct sigaction action {
    };
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
        sigaction(signal, &action, nullptr);
}

int quitSignal()
{
    return caught;
}

void endByQuitSignal()
{
    if (const int signal = caught) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}
