/*
 * Grows the buffer by doubling, cuts long appends to the room left, and empties the buffer in a
 * flush.
 */
#include "pc/terminal_output.hpp"

#include <algorithm>
#include <utility>

#include "host/descriptors.hpp"

namespace zedar {

namespace {
constexpr std::size_t first_room = 1024;
static_assert(terminal_block_size % first_room == 0);
}  // namespace

TerminalOutput::TerminalOutput(int fd)
    : fd_(fd), room_(first_room), buffer_(std::make_unique_for_overwrite<char[]>(room_ + padded_room)) {}

void TerminalOutput::make_room() {
    if (room_ == terminal_block_size) {
        flush();
        return;
    }
    const std::size_t room = std::min(2 * room_, terminal_block_size);
    auto buffer = std::make_unique_for_overwrite<char[]>(room + padded_room);
    // size_ may be up to 63 bytes past the old room_, still inside its padding.
    std::memcpy(buffer.get(), buffer_.get(), size_);
    buffer_ = std::move(buffer);
    room_ = room;
}

void TerminalOutput::append_long(std::string_view bytes) {
    while (!bytes.empty()) {
        // Never zero, since advance() grows or empties the buffer once size_ reaches room_.
        const std::size_t part = std::min(bytes.size(), room_ - size_);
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
    // Emptied after a failed write too, so that later appends still find room.
    size_ = 0;
}

}  // namespace zedar
