#pragma once
// Bytes on their way to the terminal, gathered into large blocks so that a
// whole preview reaches the terminal in a few writes. Counts what it sends,
// so the cost of a preview can be measured. A failing write (a reader that
// went away) loses the screen output but never stops the run.
//
// The renderer appends a few bytes at a time, thousands of times a menu,
// into a buffer that always has room for them.
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace zedar {

// A block of this size is sent even before the next natural flush.
inline constexpr std::size_t terminal_block_size = 64 * 1024;

class TerminalOutput {
public:
    explicit TerminalOutput(int fd);
    TerminalOutput(const TerminalOutput&) = delete;
    TerminalOutput& operator=(const TerminalOutput&) = delete;
    ~TerminalOutput() { flush(); }

    void append(std::string_view bytes) {
        if (bytes.size() > padded_room) {
            append_long(bytes);
            return;
        }
        std::memcpy(end(), bytes.data(), bytes.size());
        advance(bytes.size());
    }
    void append(char byte) {
        *end() = byte;
        advance(1);
    }
    // The first `size` of four bytes, copied as one move of all four.
    void append_padded(const char* four_bytes, std::size_t size) {
        std::memcpy(end(), four_bytes, 4);
        advance(size);
    }
    void flush();

    int fd() const { return fd_; }
    std::size_t bytes_written() const { return bytes_written_; }
    // The blocks sent, each with one write (again only when cut short).
    std::size_t write_calls() const { return write_calls_; }

private:
    // What one short append may add: past a full block there is always this
    // much room, so short appends never check before they copy.
    static constexpr std::size_t padded_room = 64;

    char* end() { return buffer_.get() + size_; }
    void advance(std::size_t size) {
        size_ += size;
        if (size_ >= room_) {
            make_room();
        }
    }
    void append_long(std::string_view bytes);
    // The buffer grows up to a block, then a full block is sent: a run that
    // shows only its banner never holds (and never frees) a large block.
    void make_room();

    int fd_;
    bool broken_ = false;
    std::size_t room_;                // the bytes gathered before the buffer grows or is sent
    std::unique_ptr<char[]> buffer_;  // room_ + padded_room bytes
    std::size_t size_ = 0;
    std::size_t bytes_written_ = 0;
    std::size_t write_calls_ = 0;
};

}  // namespace zedar
