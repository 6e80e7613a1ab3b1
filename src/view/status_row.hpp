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

// What the keys do, as the status row says it while the viewer waits.
inline constexpr std::string_view key_legend = "n/p: next/back, g/G: first/last, d/m/o/0-9: jump, q: quit";

// "DIRS10.BBS" alone, or while the viewer waits "DIRS10.BBS  2/6  " and the
// prompt: the key legend, the level being typed, or why a jump stayed.
std::string status_text(std::string_view file_label, int number, int count, std::string_view prompt);

// The text across the whole last row; a text too long for it loses its
// start, the front of the file's path, so that the file's own name and the
// keys stay.
void show_status_row(PcDisplay& display, std::string_view text);

// The last row blank in the screen's own colours, as before any menu.
void clear_status_row(PcDisplay& display);

}  // namespace zedar
