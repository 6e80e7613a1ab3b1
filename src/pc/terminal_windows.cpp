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

#include <algorithm>
#include <initializer_list>

#include "host/descriptors.hpp"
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

// In pieces of whole characters that fit a fixed room, so that nothing is
// allocated: a UTF-8 piece never takes more UTF-16 units than it has bytes.
bool write_text(int fd, std::string_view utf8) noexcept {
    const HANDLE handle = handle_of(fd);
    DWORD mode = 0;
    if (!::GetConsoleMode(handle, &mode)) return write_all(fd, utf8.data(), utf8.size());
    constexpr std::size_t room = 16 * 1024;
    wchar_t wide[room];
    while (!utf8.empty()) {
        std::size_t size = std::min(utf8.size(), room);
        while (size < utf8.size() && size > 0 && (static_cast<unsigned char>(utf8[size]) & 0xC0) == 0x80) --size;
        const int units = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(size), wide,
                                                static_cast<int>(room));
        DWORD written = 0;
        if (units <= 0 || !::WriteConsoleW(handle, wide, static_cast<DWORD>(units), &written, nullptr)) return false;
        utf8.remove_prefix(size);
    }
    return true;
}

}  // namespace zedar
