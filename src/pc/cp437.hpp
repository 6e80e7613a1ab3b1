#pragma once
// The glyphs of the PC's code page 437 as Unicode, for drawing video memory
// on a terminal. Every byte is a picture on the PC's screen, the control
// codes included (1 is a smiling face, 27 an arrow), so every byte maps to a
// printable character and none is ever passed to the terminal as itself.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zedar {

// A glyph's UTF-8 bytes (one to three), padded to four so that a renderer
// can copy any glyph with one fixed-size move and keep only `size` bytes.
struct Utf8Glyph {
    std::array<char, 4> bytes;
    std::uint8_t size;
    std::string_view view() const { return {bytes.data(), size}; }
};

namespace detail {
extern const std::array<Utf8Glyph, 256> cp437_glyphs;  // filled when the program is built
}

// The code point shown for a byte; the byte 0 shows as a blank.
char32_t cp437_code_point(std::uint8_t byte);
// The glyph of a byte as UTF-8.
inline const Utf8Glyph& cp437_glyph(std::uint8_t byte) { return detail::cp437_glyphs[byte]; }
inline std::string_view cp437_utf8(std::uint8_t byte) { return cp437_glyph(byte).view(); }
// A whole text of bytes as the glyphs the PC would show for it.
std::string cp437_text_utf8(std::string_view bytes);

}  // namespace zedar
