#pragma once
// A check of what the program sends to a terminal: only printable
// characters in UTF-8, the line ends, the bell, and the few sequences the
// renderer itself uses (cursor position and moves, colours, erase to the end
// of the row, the scrolling region and the index). Any other control byte,
// escape sequence, C1 control or malformed UTF-8 is something the terminal
// would act on or garble, and so could only have come from the BBS's data.
//
//   EXPECT_EQ(terminal_fault(output), "");
#include <cstddef>
#include <string>
#include <string_view>

namespace zedar::testing {

namespace terminal_bytes_detail {

inline bool digit_or_separator(unsigned char c) { return (c >= '0' && c <= '9') || c == ';'; }

// The length of the renderer's sequence at the ESC, or 0 when it is none of them.
inline std::size_t renderer_sequence(std::string_view bytes, std::size_t at) {
    if (at + 1 < bytes.size() && bytes[at + 1] == 'D') return 2;
    if (at + 1 >= bytes.size() || bytes[at + 1] != '[') return 0;
    std::size_t end = at + 2;
    while (end < bytes.size() && digit_or_separator(static_cast<unsigned char>(bytes[end]))) ++end;
    if (end == bytes.size()) return 0;
    const std::string_view finals = "HCmrKJ";
    return finals.find(bytes[end]) == std::string_view::npos ? 0 : end + 1 - at;
}

// The length of a well-formed UTF-8 character at the position that is no
// control character (C1 included), or 0.
inline std::size_t printable_utf8(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (lead >= 0xF5 || length == 0 || at + length > bytes.size()) return 0;
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = code << 6 | (next & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return code >= 0x80 && code <= 0x9F ? 0 : length;
}

}  // namespace terminal_bytes_detail

// Empty when every byte is one the terminal only shows (or a line end, the
// bell, the renderer's own sequences); else the first offending place.
inline std::string terminal_fault(std::string_view bytes) {
    using namespace terminal_bytes_detail;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        std::size_t length = 0;
        if (byte == '\r' || byte == '\n' || byte == '\a' || (byte >= 0x20 && byte < 0x7F)) length = 1;
        else if (byte == 0x1B) length = renderer_sequence(bytes, at);
        else if (byte >= 0x80) length = printable_utf8(bytes, at);
        if (length == 0) {
            const char* hex = "0123456789ABCDEF";
            std::string shown;
            for (char byte_shown : bytes.substr(at, 12)) {
                const auto c = static_cast<unsigned char>(byte_shown);
                if (c >= 0x20 && c < 0x7F) shown += static_cast<char>(c);
                else shown += {'\\', 'x', hex[c >> 4], hex[c & 15]};
            }
            return "at byte " + std::to_string(at) + ": " + shown;
        }
        at += length;
    }
    return "";
}

}  // namespace zedar::testing
