#pragma once
// An input text file as the BBS's DOS tools read one: buffered, read forward
// only, with room to give back the one byte just read, and with its data
// ending at the physical end or at the first Ctrl-Z, whichever comes first.
#include <memory>
#include <string_view>

#include "host/byte_stream.hpp"

namespace zedar {

class InputTextFile {
public:
    static constexpr int end_of_data = -1;

    explicit InputTextFile(std::unique_ptr<ByteSource> source);

    // The next byte (0 to 255), or end_of_data; the end is never passed, so
    // nothing after a Ctrl-Z is ever read.
    int read_byte() {
        if (pushed_back_ == end_of_data && position_ < filled_) {
            const auto byte = static_cast<unsigned char>(buffer_[position_]);
            if (byte != ctrl_z) {
                ++position_;
                return byte;
            }
        }
        return read_byte_slowly();
    }
    // Gives back the byte just read; the next read_byte returns it again.
    void push_back(int byte);
    // The bytes already read from the file and not yet taken, for a reader
    // that scans them in place; empty while a byte is given back. They may
    // hold a Ctrl-Z, which the reader must treat as the end of the data.
    std::string_view buffered() const {
        if (pushed_back_ != end_of_data) return {};
        return {buffer_.get() + position_, filled_ - position_};
    }
    // Takes the first count bytes of buffered(), as read_byte would have.
    void take(std::size_t count) { position_ += count; }
    bool at_end();
    void close();

    // The line that holds the last byte read, counting from 1; a CR and the
    // LF after it belong to the line they end. Worked out only when asked,
    // so that the reading itself stays a plain walk through the buffer.
    std::size_t line_number() const;
    // True when a line was ended by an LF alone before the last byte read:
    // the file was saved with Unix line ends, which DOS reading runs together.
    bool saw_bare_line_feed() const;

private:
    static constexpr unsigned char ctrl_z = 0x1A;

    int read_byte_slowly();
    int peek_byte();
    std::size_t consumed_in_buffer() const;
    void count_lines_of_buffer();

    std::unique_ptr<ByteSource> source_;
    std::unique_ptr<char[]> buffer_;  // not zeroed: only filled bytes are read
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    int pushed_back_ = end_of_data;
    bool physical_end_ = false;
    // Of the buffers already read through, for line_number.
    std::size_t carriage_returns_before_ = 0;
    bool bare_line_feed_before_ = false;
    char last_byte_before_ = '\0';
    char second_last_byte_before_ = '\0';
};

}  // namespace zedar
