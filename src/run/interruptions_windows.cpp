// Ctrl-C, Ctrl-Break, the console window closing, a log-off or a shutdown
// end a Windows run: the temporary file of the menu being written goes, the
// console gets its normal colours back, and the system's default handler,
// which follows, ends the process (exit status 0xC000013A for Ctrl-C).
#include <windows.h>

#include "host/interruption.hpp"
#include "run/interruptions.hpp"

namespace zedar {
namespace {

BOOL WINAPI end_interrupted_run(DWORD) {
    remove_noted_temporary_file();
    restore_noted_terminal();
    return FALSE;
}

}  // namespace

void install_interruption_handlers() noexcept { ::SetConsoleCtrlHandler(end_interrupted_run, TRUE); }

}  // namespace zedar
