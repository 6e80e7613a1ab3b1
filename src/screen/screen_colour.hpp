#pragma once
// How a BBS colour code ("@X" + background digit + foreground digit) turns
// into the colours of the PC's text palette and into an attribute byte.
#include <cstdint>
#include <string_view>

namespace zedar {

struct ScreenColour {
    int foreground = 7;  // 0 to 31; 16 and above blink
    int background = 0;  // 0 to 15; the attribute keeps only 0 to 7
};

// 0-9 and A-F or a-f; every other character counts as 0.
int colour_digit_value(char digit);
// The third and fourth characters of the code; a missing one counts as 0.
ScreenColour colour_of_code(std::string_view colour_code);
// A mode-7 display on an EGA shows no background: only reverse video survives.
ScreenColour monochrome_ega_colour(ScreenColour colour);
std::uint8_t attribute_byte(ScreenColour colour);

}  // namespace zedar
