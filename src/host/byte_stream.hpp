#pragma once
// The small interfaces through which the text files reach the file
// system: a source of bytes to read, a sink of bytes to write and a
// destination of whole files. The host
// files implement them; tests and fuzzers feed bytes from memory instead.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace zedar {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to size bytes; 0 only at the physical end. A failure takes the error stop.
    virtual std::size_t read_bytes(char* buffer, std::size_t size) = 0;
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Writes all the bytes or takes the error stop.
    virtual void write_bytes(const char* data, std::size_t size) = 0;
    // Everything is written: make it the file's content. A sink destroyed
    // without commit leaves no trace of what was written to it.
    virtual void commit() = 0;
};

// Where whole files are put by name: a ReplacementDirectory replaces them
// on the disk; a look at the board compares them with what is there.
class FileDestination {
public:
    virtual ~FileDestination() = default;
    // The DOS name of a file in it, as the sysop would write it.
    virtual std::string dos_path(std::string_view dos_file_name) const = 0;
    // The new content of a file; without commit, the old file stays.
    virtual std::unique_ptr<ByteSink> replace(std::string_view dos_file_name) = 0;
    // Every file committed is there to stay.
    virtual void flush() = 0;
};

}  // namespace zedar
