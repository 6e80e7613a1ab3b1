#pragma once
// Bytes on their way to the terminal, gathered into large blocks so that a
// whole menu reaches the terminal in one write. Counts what it sends, so the
// cost of a preview can be measured. A failing write (a reader that went
// away) loses the screen output but never stops the run.
#include <cstddef>
#include <string>
#include <string_view>

namespace zedar {

class TerminalOutput {
public:
    explicit TerminalOutput(int fd) : fd_(fd) {}
    TerminalOutput(const TerminalOutput&) = delete;
    TerminalOutput& operator=(const TerminalOutput&) = delete;
    ~TerminalOutput() { flush(); }

    void append(std::string_view bytes);
    void append(char byte) { pending_ += byte; }
    void flush();

    std::size_t bytes_written() const { return bytes_written_; }
    std::size_t write_calls() const { return write_calls_; }

private:
    int fd_;
    bool broken_ = false;
    std::string pending_;
    std::size_t bytes_written_ = 0;
    std::size_t write_calls_ = 0;
};

// A block of this size is sent even before the next natural flush.
inline constexpr std::size_t terminal_block_size = 64 * 1024;

}  // namespace zedar
