#pragma once
// The fields of a BBS record as the BBS's BASIC wrote them: 16-bit numbers
// low byte first and signed, texts ended by a NUL byte. Byte positions count
// from 1, as in the BBS's record layouts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/error_stop.hpp"
#include "text/text.hpp"

namespace zedar {

inline std::uint8_t record_byte(std::string_view record, std::size_t position) {
    return static_cast<unsigned char>(record[position - 1]);
}

// Bytes position and position + 1; a high byte of 128 or more gives a
// negative value (255, 255 is -1).
inline std::int16_t record_int16(std::string_view record, std::size_t position) {
    auto pattern = static_cast<std::uint16_t>(record_byte(record, position) | record_byte(record, position + 1) << 8);
    return static_cast<std::int16_t>(pattern);
}

// The text from byte first up to the first NUL byte at or after byte
// search_from, taken raw. The BBS's file-area name starts its search one byte
// after the text, so that first byte belongs to the text even when it is a
// NUL. Without a NUL the text cannot be cut out and the run stops; what
// names the text for the reason ("the name"). The text is a view of the
// record.
inline std::string_view record_text(std::string_view record, std::size_t first, std::size_t search_from,
                                    std::string_view what) {
    std::size_t end = record.find('\0', search_from - 1);
    if (end == std::string_view::npos) error_stop("no NUL ends " + std::string(what));
    return record.substr(first - 1, end - (first - 1));
}

}  // namespace zedar
