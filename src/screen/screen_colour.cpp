#include "screen/screen_colour.hpp"

namespace zedar {

int colour_digit_value(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    return 0;
}

ScreenColour colour_of_code(std::string_view colour_code) {
    const auto digit_at = [colour_code](std::size_t index) {
        return index < colour_code.size() ? colour_digit_value(colour_code[index]) : 0;
    };
    return ScreenColour{.foreground = digit_at(3), .background = digit_at(2)};
}

ScreenColour monochrome_ega_colour(ScreenColour colour) {
    const bool light_background = colour.background == 7 || colour.background == 15;
    const bool dark_foreground = colour.foreground == 0 || colour.foreground == 8;
    if (!(light_background && dark_foreground)) {
        colour.background = 0;
    }
    return colour;
}

std::uint8_t attribute_byte(ScreenColour colour) {
    const int blink = colour.foreground >= 16 ? 0x80 : 0;
    return static_cast<std::uint8_t>((colour.background % 8) * 16 + colour.foreground % 16 + blink);
}

}  // namespace zedar
