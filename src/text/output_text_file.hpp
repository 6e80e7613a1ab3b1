#pragma once
// An output text file: bytes appended exactly as written, lines ended with
// CR LF, nothing added at the close. Writes are gathered in a buffer large
// enough that a whole menu file goes to the system in one call.
#include <memory>
#include <string>
#include <string_view>

#include "platform/byte_stream.hpp"

namespace zedar {

class OutputTextFile {
public:
    static constexpr std::size_t buffer_size = 64 * 1024;

    explicit OutputTextFile(std::unique_ptr<ByteSink> sink);

    void write(std::string_view bytes) {
        if (buffer_.size() + bytes.size() > buffer_size) return write_through(bytes);
        buffer_.append(bytes);
    }
    void write_blanks(std::size_t count) {
        if (buffer_.size() + count > buffer_size) return write_through(std::string(count, ' '));
        buffer_.append(count, ' ');
    }
    void end_line() { write("\r\n"); }
    // Writes out what is buffered and makes the file's new content final.
    // A file destroyed without close (the error stop) keeps none of it.
    void close();

private:
    void write_through(std::string_view bytes);
    void flush();

    std::unique_ptr<ByteSink> sink_;
    std::string buffer_;
};

}  // namespace zedar
