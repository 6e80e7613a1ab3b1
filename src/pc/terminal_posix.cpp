#include "pc/terminal.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

namespace zedar {

bool is_terminal(int fd) { return ::isatty(fd) == 1; }

TerminalSize terminal_size(int fd) {
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) != 0) {
        return TerminalSize{};
    }
    return TerminalSize{.columns = size.ws_col, .rows = size.ws_row};
}

}  // namespace zedar
