#pragma once
// Byte sources that behave like awkward files: one that hands out a byte at
// a time, one that fails part way as an unreadable file or disk does, and
// one that counts what was asked of it.
#include <algorithm>
#include <cstddef>
#include <string>

#include "host/byte_stream.hpp"
#include "base/error_stop.hpp"
#include "support/memory_source.hpp"

namespace zedar::testing {

// Delivers at most chunk bytes a call, as a pipe or a slow file may.
class TricklingSource final : public ByteSource {
public:
    explicit TricklingSource(std::string bytes, std::size_t chunk = 1) : bytes_(std::move(bytes)), chunk_(chunk) {}
    std::size_t read_bytes(char* buffer, std::size_t size) override {
        std::size_t n = bytes_.copy(buffer, std::min(size, chunk_), position_);
        position_ += n;
        return n;
    }

private:
    std::string bytes_;
    std::size_t chunk_;
    std::size_t position_ = 0;
};

// Delivers its first good_bytes bytes, then fails the way the host files do.
class FailingSource final : public ByteSource {
public:
    FailingSource(std::string bytes, std::size_t good_bytes) : bytes_(std::move(bytes)), good_bytes_(good_bytes) {}
    std::size_t read_bytes(char* buffer, std::size_t size) override {
        if (position_ >= good_bytes_) error_stop("the disk could not be read");
        std::size_t n = bytes_.copy(buffer, std::min(size, good_bytes_ - position_), position_);
        position_ += n;
        return n;
    }

private:
    std::string bytes_;
    std::size_t good_bytes_;
    std::size_t position_ = 0;
};

// Counts the calls and the bytes handed out.
class CountingSource final : public ByteSource {
public:
    explicit CountingSource(std::string bytes) : source_(std::move(bytes)) {}
    std::size_t read_bytes(char* buffer, std::size_t size) override {
        ++calls;
        std::size_t n = source_.read_bytes(buffer, size);
        delivered += n;
        return n;
    }
    std::size_t calls = 0;
    std::size_t delivered = 0;

private:
    testing::MemorySource source_;
};

}  // namespace zedar::testing
