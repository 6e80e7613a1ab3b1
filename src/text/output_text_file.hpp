#pragma once
// An output text file: bytes appended exactly as written, lines ended with
// CR LF, nothing added at the close. Writes are gathered in a buffer large
// enough that a whole menu file goes to the system in one call; a file that
// is done leaves its buffer to the next one opened.
#include <cstring>
#include <memory>
#include <string_view>

#include "host/byte_stream.hpp"

namespace zedar {

class OutputTextFile {
public:
    static constexpr std::size_t buffer_size = 64 * 1024;
    static constexpr std::string_view line_end = "\r\n";

    explicit OutputTextFile(std::unique_ptr<ByteSink> sink);
    OutputTextFile(OutputTextFile&&) = default;
    OutputTextFile& operator=(OutputTextFile&&) = default;
    ~OutputTextFile();

    void write(std::string_view bytes) {
        if (bytes.size() > capacity_ - size_) return write_through(bytes);
        if (bytes.empty()) return;
        std::memcpy(buffer_.get() + size_, bytes.data(), bytes.size());
        size_ += bytes.size();
    }
    void end_line() { write(line_end); }

    // Room for up to max_size bytes that the caller puts straight into the
    // buffer, from the pointer given back on; filled_to then takes them, up
    // to where the caller stopped. Nothing else is written in between.
    char* room_for(std::size_t max_size);
    void filled_to(const char* end) { size_ = static_cast<std::size_t>(end - buffer_.get()); }

    // Writes out what is buffered and makes the file's new content final.
    // A file destroyed without close (the error stop) keeps none of it.
    void close();

private:
    void write_through(std::string_view bytes);
    void flush();

    std::unique_ptr<ByteSink> sink_;
    std::unique_ptr<char[]> buffer_;  // not zeroed: only the first size_ bytes are written out
    std::size_t capacity_ = buffer_size;
    std::size_t size_ = 0;
};

}  // namespace zedar
