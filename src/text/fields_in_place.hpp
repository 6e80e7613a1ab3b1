#pragma once
// The plain case of reading a delimited value, read in place from the bytes
// the file has buffered: a value with no NUL, LF, Ctrl-Z or quote rule in
// it, ended by a comma or by a CR whose next byte is buffered too. Anything
// else is left to the byte-by-byte rules, which then start from the same
// place: this path takes nothing unless it gives the value those rules give.
// It is inline so that a reader of a long list, the door list above all, pays
// no call for the values that are plain.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "text/input_text_file.hpp"
#include "text/text.hpp"

namespace zedar::in_place {

inline constexpr unsigned char nul = 0x00, lf = 0x0A, cr = 0x0D, ctrl_z = 0x1A, blank = 0x20, quote = 0x22,
                               comma = 0x2C;

// The bytes that end a plain value, or make it no plain value.
inline constexpr std::array<bool, 256> stops_plain_value = [] {
    std::array<bool, 256> stops{};
    for (unsigned char byte : {nul, lf, cr, comma, ctrl_z}) stops[byte] = true;
    return stops;
}();

struct PlainValue {
    std::size_t start;  // after the leading blanks
    std::size_t end;    // at the comma or CR
    std::size_t taken;  // up to the end of the delimiter
};

// Flags the eight bytes from bytes that may stop a plain value: every byte
// below 20h and every comma sets its high bit. So may a byte of 80h or
// more, and a borrow may set that of a later byte too: the look-up turns
// those down. An ASCII byte that is no stop sets nothing without a borrow.
inline std::uint64_t flag_stops(const unsigned char* bytes) {
    constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    const std::uint64_t commas_zeroed = word ^ (ones * comma);
    return ((word - ones * blank) | (commas_zeroed - ones)) & highs;
}

// The first stop from at on, or last. Eight bytes are tested at once, so
// that the ordinary bytes of a value cost a fraction of an instruction each;
// only flagged bytes are looked up (a tab is a control byte but no stop).
inline const unsigned char* next_stop(const unsigned char* at, const unsigned char* const last) {
    for (; last - at >= 8; at += 8) {
        std::uint64_t flagged = flag_stops(at);
        if constexpr (std::endian::native == std::endian::little) {
            for (; flagged != 0; flagged &= flagged - 1) {
                const unsigned char* const byte = at + std::countr_zero(flagged) / 8;
                if (stops_plain_value[*byte]) return byte;
            }
        } else if (flagged != 0) {
            for (const unsigned char* byte = at; byte != at + 8; ++byte)
                if (stops_plain_value[*byte]) return byte;
        }
    }
    while (at != last && !stops_plain_value[*at]) ++at;
    return at;
}

// Where the delimiter at end of a plain value ends: after a comma, or after
// a CR and the LF that follows it; 0 when the value has no plain end (another
// stop, or a CR whose next byte is not buffered yet).
inline std::size_t delimiter_end(std::string_view bytes, std::size_t end) {
    if (end >= bytes.size()) return 0;
    if (bytes[end] == comma) return end + 1;
    if (bytes[end] != cr || end + 1 == bytes.size()) return 0;
    return bytes[end + 1] == lf ? end + 2 : end + 1;
}

inline std::optional<PlainValue> plain_value(std::string_view bytes) {
    std::size_t start = 0;
    while (start < bytes.size() && bytes[start] == blank) ++start;
    const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto end = static_cast<std::size_t>(next_stop(data + start, data + bytes.size()) - data);
    const std::size_t taken = delimiter_end(bytes, end);
    if (taken == 0 || end - start > max_text_length) return std::nullopt;
    return PlainValue{start, end, taken};
}

// A plain text value, its trailing blanks dropped; a view of the buffer,
// valid until the file is read again.
inline std::optional<std::string_view> read_plain_text(InputTextFile& file) {
    const std::string_view bytes = file.buffered();
    const std::optional<PlainValue> plain = plain_value(bytes);
    // A quote or a tab first brings in the quote and trimming rules.
    if (!plain || (plain->start < plain->end && (bytes[plain->start] == quote || bytes[plain->start] == '\t')))
        return std::nullopt;
    std::size_t end = plain->end;
    while (end > plain->start && bytes[end - 1] == blank) --end;
    file.take(plain->taken);
    return bytes.substr(plain->start, end - plain->start);
}

// A plain decimal integer in range: blanks, an optional minus and one to
// five digits, then the delimiter. Any other byte before the delimiter
// leaves the value to the general rules.
inline std::optional<std::int16_t> read_plain_integer(InputTextFile& file) {
    constexpr std::size_t most_digits = 5;
    const std::string_view bytes = file.buffered();
    std::size_t at = 0;
    while (at < bytes.size() && bytes[at] == blank) ++at;
    const bool negative = at < bytes.size() && bytes[at] == '-';
    if (negative) ++at;
    const std::size_t first_digit = at;
    int value = 0;
    for (; at < bytes.size() && at - first_digit <= most_digits && bytes[at] >= '0' && bytes[at] <= '9'; ++at)
        value = value * 10 + (bytes[at] - '0');
    const std::size_t digits = at - first_digit;
    const std::size_t taken = delimiter_end(bytes, at);
    if (digits == 0 || digits > most_digits || taken == 0) return std::nullopt;
    if (negative) value = -value;
    if (value < -32768 || value > 32767) return std::nullopt;
    file.take(taken);
    return static_cast<std::int16_t>(value);
}

}  // namespace zedar::in_place
