#pragma once
// A run that a signal ends (Ctrl-C, a scheduler's time-out, a shutdown, a
// hang-up, Ctrl-\) leaves nothing behind: the temporary file of the menu
// being written is removed, the terminal gets its normal colours and modes
// back, and the process then ends by the same signal, so that the caller
// sees the status it expects (130 for SIGINT in a shell).

namespace zedar {

// SIGINT, SIGTERM, SIGHUP and SIGQUIT, for the rest of the run.
void install_interruption_handlers() noexcept;

}  // namespace zedar
