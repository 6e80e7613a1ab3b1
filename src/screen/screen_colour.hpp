#pragma once
// How a BBS colour code ("@X" + background digit + foreground digit) turns
// into the colours of the PC's text palette and into an attribute byte.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zedar {

struct ScreenColour {
    int foreground = 7;  // 0 to 31; 16 and above blink
    int background = 0;  // 0 to 15; the attribute keeps only 0 to 7
};

namespace detail {
inline constexpr std::array<std::uint8_t, 256> colour_digit_values = [] {
    std::array<std::uint8_t, 256> values{};
    for (std::uint8_t digit = 0; digit < 10; ++digit) values[std::size_t{'0'} + digit] = digit;
    for (std::uint8_t digit = 0; digit < 6; ++digit) {
        values[std::size_t{'A'} + digit] = static_cast<std::uint8_t>(10 + digit);
        values[std::size_t{'a'} + digit] = static_cast<std::uint8_t>(10 + digit);
    }
    return values;
}();
}  // namespace detail

// 0-9 and A-F or a-f; every other character counts as 0.
constexpr int colour_digit_value(char digit) { return detail::colour_digit_values[static_cast<std::uint8_t>(digit)]; }

// The third and fourth characters of the code; a missing one counts as 0.
// The preview takes a code before nearly every piece of a menu, so these
// are made where they are used.
constexpr ScreenColour colour_of_code(std::string_view colour_code) {
    const auto digit_at = [colour_code](std::size_t index) {
        return index < colour_code.size() ? colour_digit_value(colour_code[index]) : 0;
    };
    return ScreenColour{.foreground = digit_at(3), .background = digit_at(2)};
}

// A mode-7 display on an EGA shows no background: only reverse video survives.
ScreenColour monochrome_ega_colour(ScreenColour colour);

constexpr std::uint8_t attribute_byte(ScreenColour colour) {
    const int blink = colour.foreground >= 16 ? 0x80 : 0;
    return static_cast<std::uint8_t>((colour.background % 8) * 16 + colour.foreground % 16 + blink);
}

}  // namespace zedar
