#include "platform/terminal_output.hpp"

#include <unistd.h>

#include <cerrno>

namespace zedar {

void TerminalOutput::append(std::string_view bytes) {
    pending_.append(bytes);
    if (pending_.size() >= terminal_block_size) {
        flush();
    }
}

void TerminalOutput::flush() {
    std::size_t sent = 0;
    while (!broken_ && sent < pending_.size()) {
        const ssize_t result = ::write(fd_, pending_.data() + sent, pending_.size() - sent);
        ++write_calls_;
        if (result < 0) {
            if (errno == EINTR) {
                continue;
            }
            broken_ = true;  // the screen is gone; the menus are still written
            break;
        }
        sent += static_cast<std::size_t>(result);
        bytes_written_ += static_cast<std::size_t>(result);
    }
    pending_.clear();
}

}  // namespace zedar
