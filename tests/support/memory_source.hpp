#pragma once
// Bytes in memory read as if from a file: what the readers' tests and the
// fuzzers feed the text files and the record readers with.
#include <cstddef>
#include <string>
#include <utility>

#include "host/byte_stream.hpp"

namespace zedar::testing {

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

}  // namespace zedar::testing
