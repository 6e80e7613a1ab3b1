#pragma once
// The last row of the viewer's screen, below the text view that the menus
// never leave: which file is shown and, while the viewer waits, what the
// keys do. The name is shown byte for byte as glyphs, so no byte of it can
// reach the terminal as a control.
#include <cstdint>
#include <string>
#include <string_view>

#include "pc/pc_display.hpp"

namespace zedar {

inline constexpr std::uint8_t status_attribute = 0x70;  // black on light grey
inline constexpr std::uint8_t blank_attribute = 0x07;   // light grey on black, the screen's start

// "DIRS10.BBS", with "  (2 of 6)  any key: next, q: quit" while waiting.
std::string status_text(std::string_view file_label, int number, int count, bool waiting);

// The text across the whole last row; a text too long for it keeps its end,
// where the file's own name is.
void show_status_row(PcDisplay& display, std::string_view text);

// The last row blank in the screen's own colours, as before any menu.
void clear_status_row(PcDisplay& display);

}  // namespace zedar
