/*
 * Sends gathered terminal bytes to a descriptor in blocks, and stops writing for good after the
 * first failure.
 */
#include "platform/terminal_output.hpp"

#include <algorithm>

#include "platform/descriptors.hpp"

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
    if (!broken_ && size_ > 0) {
        ++write_calls_;
        if (write_all(fd_, buffer_.get(), size_)) {
            bytes_written_ += size_;
        } else {
            broken_ = true;  // the screen is gone; the menus are still written
        }
    }
    // The block is emptied even when the write failed or was skipped, so later bytes find room and
    // are dropped at the next flush.
    size_ = 0;
}

}  // namespace zedar
