#pragma once
// An input text file as the BBS's DOS tools read one: buffered, read forward
// only, with room to give back the one byte just read, and with its data
// ending at the physical end or at the first Ctrl-Z, whichever comes first.
// Nothing after a Ctrl-Z is ever read, whichever way the file is read.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "host/byte_stream.hpp"

namespace zedar {

// The bytes that end a run of bytes (InputTextFile::read_until). NUL and
// Ctrl-Z end every run: NUL has a rule in every kind of value and line, and
// the data of the file ends at a Ctrl-Z.
class StopBytes {
public:
    static constexpr char ctrl_z = 0x1A;

    // The other stops; at most six, none of them NUL.
    constexpr StopBytes(std::initializer_list<char> others) {
        std::size_t size = 0;
        stops_[size++] = ctrl_z;
        for (char byte : others) stops_[size++] = byte;
    }
    // The stops but NUL, as the C string strcspn takes.
    constexpr const char* c_str() const { return stops_.data(); }

private:
    std::array<char, 8> stops_{};
};

class InputTextFile {
public:
    static constexpr int end_of_data = -1;

    explicit InputTextFile(std::unique_ptr<ByteSource> source);

    // The next byte (0 to 255), or end_of_data at the physical end or at a
    // Ctrl-Z; the end is never passed.
    int read_byte() {
        if (position_ < filled_ && buffer_[position_] != StopBytes::ctrl_z)
            return static_cast<unsigned char>(buffer_[position_++]);
        return read_byte_slowly();
    }
    // Gives back the byte read_byte has just given, before anything else is
    // asked of the file: the next read begins with it again.
    void push_back() { --position_; }
    // The bytes before the next stop, read: at most most of them, and as
    // many as the file's buffer holds, so that a value is taken in runs,
    // not a byte at a time (the NUL after the buffered bytes ends a run
    // there). The run is empty at a stop, at the end of the data and where
    // the buffer is used up; read_byte then reads on. The run stays valid
    // until the buffer is filled anew.
    std::string_view read_until(const StopBytes& stops, std::size_t most) {
        const char* const start = buffer_.get() + position_;
        const std::size_t run = std::min(std::strcspn(start, stops.c_str()), most);
        position_ += run;
        return {start, run};
    }
    // True when every byte of the buffer is read, so that the next read
    // fills it anew: a run given by read_until lasts only until then.
    bool buffer_used_up() const { return position_ == filled_; }
    bool at_end();
    void close();

    // The line that holds the last byte read, counting from 1; a CR and the
    // LF after it belong to the line they end. Worked out only when a stop
    // names its line, so that reading keeps no count.
    std::size_t line_number() const;
    // True when a line was ended by an LF alone before the last byte read:
    // the file was saved with Unix line ends, which DOS reading runs together.
    bool saw_bare_line_feed() const { return first_bare_line_feed_line() != 0; }
    // The line the first such LF ends, counting from 1; 0 when none was read.
    std::size_t first_bare_line_feed_line() const;

private:
    int read_byte_slowly();
    int peek_byte();
    void count_lines_of_buffer();
    std::size_t bare_line_feed_line(const char* begin, const char* end) const;

    std::unique_ptr<ByteSource> source_;
    std::unique_ptr<char[]> buffer_;  // the filled bytes, then a NUL that ends every run
    std::size_t position_ = 0;        // the bytes of the buffer read so far
    std::size_t filled_ = 0;
    bool physical_end_ = false;
    // Of the buffers already read through, for line_number.
    std::size_t carriage_returns_before_ = 0;
    std::size_t bare_line_feed_line_before_ = 0;
    char last_byte_before_ = '\0';
    char second_last_byte_before_ = '\0';
};

}  // namespace zedar
