// Signals on Windows. Ctrl-C, Ctrl-Break, the console window closing, a
// log-off and a shutdown come to the one console handler below, for the
// program and the viewer alike, on a thread of its own while the run goes
// on. The handler first stops the run's own thread where it stands: left
// going, it would write on into the menu's temporary file (which it holds
// open, so that the file could not be removed) and draw on the console
// after the colours had been put back. With the run held, the handler does
// only what needs no lock the run's thread may hold (no allocation, no C
// runtime): it removes the temporary file, gives the console back, and ends
// the process with STATUS_CONTROL_C_EXIT, the status a Windows program ended
// by Ctrl-C has, so that a batch file or Task Scheduler sees that the run
// was cut short. The menus finished stay as written and the one being
// written keeps its old contents: nothing is renamed after the stop.
// A console has no stop to handle.
//
// The notes are fixed places, each made whole before the value that makes
// it count is set.
#include <io.h>
#include <windows.h>

#include <cstring>

#include "host/temporary_file_note.hpp"
#include "pc/interruptions.hpp"

namespace zedar {
namespace {

char restore_bytes[64];
DWORD restore_size = 0;
int restore_fd = -1;
volatile LONG restore_noted = 0;

HANDLE volatile keyboard = nullptr;  // the console's input, while the viewer has it
DWORD own_keyboard_mode = 0;

HANDLE volatile console = nullptr;  // the console's output, while its modes are the program's
DWORD own_console_mode = 0;
UINT own_code_page = 0;

HANDLE run_thread = nullptr;  // the thread that installed the handler: the run's
volatile LONG ending = 0;

HANDLE handle_of(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

// A console that is gone has nothing to put back: failures are let go.
void write_noted_restore() {
    if (!::InterlockedExchange(&restore_noted, 0)) return;
    const HANDLE terminal = ::GetStdHandle(restore_fd == 2 ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD written = 0;
    ::WriteFile(terminal, restore_bytes, restore_size, &written, nullptr);
}

// The first event ends the process; one that comes meanwhile (Ctrl-C pressed
// twice) waits for that end.
BOOL WINAPI end_by_console_event(DWORD) {
    if (::InterlockedExchange(&ending, 1)) {
        ::Sleep(INFINITE);
    }
    if (run_thread != nullptr) ::SuspendThread(run_thread);
    clean_up_before_ending();
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
    return TRUE;
}

}  // namespace

void install_interruption_handlers() noexcept {
    ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &run_thread,
                      THREAD_SUSPEND_RESUME, FALSE, 0);
    ::SetConsoleCtrlHandler(end_by_console_event, TRUE);
}

void note_terminal_restore(int fd, std::string_view bytes) noexcept {
    ::InterlockedExchange(&restore_noted, 0);
    if (bytes.empty() || bytes.size() > sizeof restore_bytes) return;
    std::memcpy(restore_bytes, bytes.data(), bytes.size());
    restore_size = static_cast<DWORD>(bytes.size());
    restore_fd = fd;
    ::InterlockedExchange(&restore_noted, 1);
}

int continued_count() noexcept { return 0; }

// The colours first, while the console still reads ANSI sequences; then
// its modes and code page.
void clean_up_before_ending() noexcept {
    remove_noted_temporary_file();
    write_noted_restore();
    give_keyboard_back();
    give_console_back();
}

// Processed input stays on, so that Ctrl-C still comes as the console's event.
bool take_keyboard(int fd) noexcept {
    const HANDLE input = handle_of(fd);
    if (keyboard != nullptr || !::GetConsoleMode(input, &own_keyboard_mode)) return false;
    const DWORD line_and_echo = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT;
    if (!::SetConsoleMode(input, (own_keyboard_mode & ~line_and_echo) | ENABLE_PROCESSED_INPUT)) return false;
    ::InterlockedExchangePointer(&keyboard, input);
    return true;
}

void give_keyboard_back() noexcept {
    const HANDLE input = ::InterlockedExchangePointer(&keyboard, nullptr);
    if (input != nullptr) ::SetConsoleMode(input, own_keyboard_mode);
}

void note_console_output(void* output, unsigned long mode, unsigned int code_page) noexcept {
    own_console_mode = mode;
    own_code_page = code_page;
    ::InterlockedExchangePointer(&console, output);
}

void give_console_back() noexcept {
    const HANDLE output = ::InterlockedExchangePointer(&console, nullptr);
    if (output == nullptr) return;
    ::SetConsoleMode(output, own_console_mode);
    ::SetConsoleOutputCP(own_code_page);
}

}  // namespace zedar
