/*
 * Answers the terminal questions through isatty and the window-size ioctl, and passes text on as
 * UTF-8, unconverted.
 */
#include "pc/terminal.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include "host/descriptors.hpp"

namespace zedar {

bool is_terminal(int fd) { return ::isatty(fd) == 1; }

bool shows_ansi_sequences(int) { return true; }

TerminalSize terminal_size(int fd) {
    winsize size{};
    // Fails on a pipe or a file, which gives 0 by 0.
    if (::ioctl(fd, TIOCGWINSZ, &size) != 0) {
        return TerminalSize{};
    }
    return TerminalSize{.columns = size.ws_col, .rows = size.ws_row};
}

bool write_text(int fd, std::string_view utf8) noexcept { return write_all(fd, utf8.data(), utf8.size()); }

}  // namespace zedar
