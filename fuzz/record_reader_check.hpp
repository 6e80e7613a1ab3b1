#pragma once
// The check both record-reader fuzzers make: the reader, fed the bytes in
// pieces of a size the input chooses, gives exactly the entries a plain
// decoding of the layout gives, or takes the error stop exactly when that
// decoding finds a record it cannot cut.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_support.hpp"
#include "hostdata/byte_sources.hpp"
#include "base/error_stop.hpp"

namespace zedar::fuzzing {

template <class Decode, class Read, class Same>
int check_record_reader(const std::uint8_t* data, std::size_t size, std::size_t piece_step, Decode decode,
                        Read read, Same same) {
    if (size < 1) return 0;
    const std::size_t piece = std::size_t{data[0]} * piece_step + 1;
    const std::string bytes = bytes_of(data + 1, size - 1);
    const auto expected = decode(bytes);
    testing::TricklingSource source(bytes, piece);
    try {
        const auto entries = read(source);
        ZEDAR_FUZZ_EXPECT(expected.has_value());
        ZEDAR_FUZZ_EXPECT(entries.size() == expected->size());
        for (std::size_t i = 0; i < entries.size(); ++i) ZEDAR_FUZZ_EXPECT(same(entries[i], (*expected)[i]));
    } catch (const ErrorStop&) {
        ZEDAR_FUZZ_EXPECT(!expected.has_value());
    }
    return 0;
}

}  // namespace zedar::fuzzing
