#pragma once
// An output text file: bytes appended exactly as written, lines ended with
// CR LF, nothing added at the close. Writes are gathered in a buffer large
// enough that a whole menu file goes to the system in one call.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/byte_stream.hpp"

namespace zedar {

class OutputTextFile {
public:
    explicit OutputTextFile(std::unique_ptr<ByteSink> sink);

    void write(std::string_view bytes);
    void end_line();
    // Writes out what is buffered and makes the file's new content final.
    // A file destroyed without close (the error stop) keeps none of it.
    void close();

private:
    void flush();

    std::unique_ptr<ByteSink> sink_;
    std::vector<char> buffer_;
};

}  // namespace zedar
