// The terminal on Windows: the console. While the program runs, the
// standard streams pass bytes as they are (no CR added before a line feed,
// no stop at Ctrl-Z), and a console shows the preview's ANSI sequences
// (virtual-terminal processing) and its CP437 glyphs sent as UTF-8. The
// console's modes and code page come back when the program ends, and by
// the console handler (pc/interruptions.hpp) when Ctrl-C, Ctrl-Break or the
// window closing ends it. A console that does not show the sequences
// (before Windows 10, or one that takes the switch and prints them) keeps
// its mode, and is told apart by shows_ansi_sequences.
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

// Whether the console acts on the sequences, tried with one that changes
// nothing shown (the cursor made visible, as it is): a console that prints
// them instead moves its cursor on, and the sequence is wiped. Some consoles
// take the switch and still print the sequences (Wine's), so the switch's
// answer alone is not trusted.
bool console_acts_on_sequences(HANDLE output) {
    CONSOLE_SCREEN_BUFFER_INFO before{};
    if (!::GetConsoleScreenBufferInfo(output, &before)) return false;
    constexpr wchar_t probe[] = L"\x1b[?25h";
    constexpr DWORD probe_size = sizeof probe / sizeof probe[0] - 1;
    DWORD written = 0;
    if (!::WriteConsoleW(output, probe, probe_size, &written, nullptr)) return false;
    CONSOLE_SCREEN_BUFFER_INFO after{};
    if (!::GetConsoleScreenBufferInfo(output, &after)) return false;
    if (after.dwCursorPosition.X == before.dwCursorPosition.X && after.dwCursorPosition.Y == before.dwCursorPosition.Y)
        return true;
    DWORD wiped = 0;
    ::FillConsoleOutputCharacterW(output, L' ', probe_size, before.dwCursorPosition, &wiped);
    ::SetConsoleCursorPosition(output, before.dwCursorPosition);
    return false;
}

// A console that does not act on ANSI sequences keeps its own mode: the
// program then writes plain lines there (console.hpp), never the sequences.
class ConsoleSession {
public:
    ConsoleSession() {
        for (int fd : {0, 1, 2}) ::_setmode(fd, _O_BINARY);
        const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
        DWORD mode = 0;
        if (!::GetConsoleMode(output, &mode)) return;
        note_console_output(output, mode, ::GetConsoleOutputCP());
        ::SetConsoleOutputCP(CP_UTF8);
        shows_ansi_ = ::SetConsoleMode(output, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING) &&
                      console_acts_on_sequences(output);
        if (!shows_ansi_) ::SetConsoleMode(output, mode);
    }
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;
    ~ConsoleSession() { give_console_back(); }

    bool shows_ansi() const { return shows_ansi_; }

private:
    bool shows_ansi_ = false;
};

ConsoleSession session;

}  // namespace

bool is_terminal(int fd) {
    DWORD mode = 0;
    return ::GetConsoleMode(handle_of(fd), &mode) != 0;
}

bool shows_ansi_sequences(int fd) {
    DWORD mode = 0;
    return !::GetConsoleMode(handle_of(fd), &mode) || session.shows_ansi();
}

// TERM means nothing to a console; a console that prints the sequences as
// text cannot draw.
std::string why_terminal_cannot_draw(int fd) {
    return shows_ansi_sequences(fd) ? std::string() : "the console does not act on ANSI sequences";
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
