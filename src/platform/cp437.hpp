#pragma once
// The glyphs of the PC's code page 437 as Unicode, for drawing video memory
// on a terminal. Every byte is a picture on the PC's screen, the control
// codes included (1 is a smiling face, 27 an arrow), so every byte maps to a
// printable character and none is ever passed to the terminal as itself.
#include <cstdint>
#include <string>
#include <string_view>

namespace zedar {

// The code point shown for a byte; the byte 0 shows as a blank.
char32_t cp437_code_point(std::uint8_t byte);
// The same glyph as UTF-8 (one to three bytes).
std::string_view cp437_utf8(std::uint8_t byte);
// A whole text of bytes as the glyphs the PC would show for it.
std::string cp437_text_utf8(std::string_view bytes);

}  // namespace zedar
