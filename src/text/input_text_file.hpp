#pragma once
// An input text file as the BBS's DOS tools read one: buffered, read forward
// only, with room to give back the one byte just read, and with its data
// ending at the physical end or at the first Ctrl-Z, whichever comes first.
#include <memory>
#include <string_view>

#include "platform/byte_stream.hpp"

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

private:
    static constexpr unsigned char ctrl_z = 0x1A;

    int read_byte_slowly();
    int peek_byte();

    std::unique_ptr<ByteSource> source_;
    std::unique_ptr<char[]> buffer_;  // not zeroed: only filled bytes are read
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    int pushed_back_ = end_of_data;
    bool physical_end_ = false;
};

}  // namespace zedar
