// The terminal on Windows: the console. While the program runs, the
// standard streams pass bytes as they are (no CR added before a line feed,
// no stop at Ctrl-Z), and a console shows the preview's ANSI sequences
// (virtual-terminal processing) and its CP437 glyphs sent as UTF-8. The
// console's modes and code page come back when the program ends, also by
// Ctrl-C, Ctrl-Break or the window closing (what else those undo is the
// business of the run's interruption handlers).
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <initializer_list>

#include "pc/terminal.hpp"

namespace zedar {
namespace {

HANDLE handle_of(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

class ConsoleSession {
public:
    ConsoleSession() {
        for (int fd : {0, 1, 2}) ::_setmode(fd, _O_BINARY);
        HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
        if (::GetConsoleMode(output, &saved_mode_)) {
            console_ = output;
            saved_code_page_ = ::GetConsoleOutputCP();
            ::SetConsoleMode(output, saved_mode_ | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
            ::SetConsoleOutputCP(CP_UTF8);
        }
        ::SetConsoleCtrlHandler(on_console_event, TRUE);
    }
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;
    ~ConsoleSession() { restore(); }

    // Safe to call more than once, from the console-event thread too.
    void restore() noexcept {
        HANDLE console = ::InterlockedExchangePointer(&console_, nullptr);
        if (console == nullptr) return;
        ::SetConsoleMode(console, saved_mode_);
        ::SetConsoleOutputCP(saved_code_page_);
    }

private:
    static BOOL WINAPI on_console_event(DWORD event);

    HANDLE volatile console_ = nullptr;
    DWORD saved_mode_ = 0;
    UINT saved_code_page_ = 0;
};

ConsoleSession session;

// Runs on a thread of its own; the system's default handler, which ends
// the process, follows.
BOOL WINAPI ConsoleSession::on_console_event(DWORD) {
    session.restore();
    return FALSE;
}

}  // namespace

bool is_terminal(int fd) {
    DWORD mode = 0;
    return ::GetConsoleMode(handle_of(fd), &mode) != 0;
}

TerminalSize terminal_size(int fd) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(handle_of(fd), &info)) return TerminalSize{};
    return TerminalSize{.columns = info.srWindow.Right - info.srWindow.Left + 1,
                        .rows = info.srWindow.Bottom - info.srWindow.Top + 1};
}

}  // namespace zedar
