#include "run/interruptions.hpp"

#include <signal.h>

#include "host/interruption.hpp"

namespace zedar {
namespace {

// Async-signal-safe calls only. Every ending signal stays blocked while it
// runs, so a second one cannot cut the cleaning short; the handler's own
// signal, raised again with the default action back in place, is let
// through last and ends the process.
void end_interrupted_run(int signal_number) {
    remove_noted_temporary_file();
    restore_noted_terminal();
    ::raise(signal_number);
    sigset_t own;
    ::sigemptyset(&own);
    ::sigaddset(&own, signal_number);
    ::sigprocmask(SIG_UNBLOCK, &own, nullptr);
}

}  // namespace

void install_interruption_handlers() noexcept {
    struct sigaction action {};
    action.sa_handler = end_interrupted_run;
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    ::sigemptyset(&action.sa_mask);
    for (int signal_number : ending_signals) ::sigaddset(&action.sa_mask, signal_number);
    for (int signal_number : ending_signals) {
        // A signal the caller chose to ignore (nohup) stays ignored.
        struct sigaction previous {};
        if (::sigaction(signal_number, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        ::sigaction(signal_number, &action, nullptr);
    }
}

}  // namespace zedar
