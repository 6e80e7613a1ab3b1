// The terminal on Windows: the console. While the program runs, the
// standard streams pass bytes as they are (no CR added before a line feed,
// no stop at Ctrl-Z), and a console shows the preview's ANSI sequences
// (virtual-terminal processing) and its CP437 glyphs sent as UTF-8. The
// console's modes and code page come back when the program ends, and by
// the console handler (pc/interruptions.hpp) when Ctrl-C, Ctrl-Break or the
// window closing ends it.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <initializer_list>

#include "pc/interruptions.hpp"
#include "pc/terminal.hpp"

namespace zedar {
namespace {

HANDLE handle_of(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

class ConsoleSession {
public:
    ConsoleSession() {
        for (int fd : {0, 1, 2}) ::_setmode(fd, _O_BINARY);
        const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
        DWORD mode = 0;
        if (!::GetConsoleMode(output, &mode)) return;
        note_console_output(output, mode, ::GetConsoleOutputCP());
        ::SetConsoleMode(output, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
        ::SetConsoleOutputCP(CP_UTF8);
    }
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;
    ~ConsoleSession() { give_console_back(); }
};

ConsoleSession session;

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
