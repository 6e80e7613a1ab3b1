#pragma once
// Puts a text straight into text-mode video memory: at a row and column, in
// one attribute, on a display page, optionally timed to the retrace so an old
// colour adapter shows no snow. The banner goes on screen this way without
// moving the cursor.
#include <cstdint>

#include "pc/display_hardware.hpp"
#include "text/text.hpp"

namespace zedar {

// No check of row, column, page or length against the screen: the caller keeps
// the write inside the page. Every byte is stored as its glyph.
void DirectScreenWrite(DisplayHardware& hardware, const Text& text, std::int16_t row,
                       std::int16_t column, std::int16_t attribute, std::int16_t page,
                       std::int16_t no_wait);

}  // namespace zedar
