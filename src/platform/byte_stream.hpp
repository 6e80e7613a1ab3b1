#pragma once
// The two small interfaces through which the text files reach the file
// system: a source of bytes to read and a sink of bytes to write. The host
// files implement them; tests and fuzzers feed bytes from memory instead.
#include <cstddef>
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

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
    std::size_t read_bytes(char* buffer, std::size_t size) override {
        std::size_t n = bytes_.copy(buffer, size, position_);
        position_ += n;
        return n;
    }

private:
    std::string bytes_;
    std::size_t position_ = 0;
};

}  // namespace zedar
