#pragma once
// The two small interfaces through which the text files reach the file
// system: a source of bytes to read and a sink of bytes to write. The host
// files implement them; tests and fuzzers feed bytes from memory instead.
#include <cstddef>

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

}  // namespace zedar
