#include "platform/terminal_output.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace zedar {

TerminalOutput::TerminalOutput(int fd)
    : fd_(fd), buffer_(std::make_unique_for_overwrite<char[]>(terminal_block_size + padded_room)) {}

void TerminalOutput::append_long(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t part = std::min(bytes.size(), terminal_block_size - size_);
        std::memcpy(end(), bytes.data(), part);
        bytes.remove_prefix(part);
        advance(part);
    }
}

void TerminalOutput::flush() {
    std::size_t sent = 0;
    while (!broken_ && sent < size_) {
        const ssize_t result = ::write(fd_, buffer_.get() + sent, size_ - sent);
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
    size_ = 0;
}

}  // namespace zedar
