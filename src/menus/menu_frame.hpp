#pragma once
// What the three menus share: the file names, the title line, the row rule
// and the closing line. The bodies give their cells and pad cells.
#include <cstdint>
#include <functional>

#include "config/colour_scheme.hpp"
#include "menus/menu_file.hpp"
#include "text/text.hpp"

namespace zedar {

inline const ColourCode row_end_colour = "@X07";
inline const ColourCode last_row_colour = "@X0F";

// The settled values of one kind of menu.
struct MenuKind {
    std::string_view prefix;  // "DIRS", "MSG", "DOOR"
    bool clears_screen;       // the "@CLS@" first line
    int cells_per_row;
};

inline constexpr MenuKind area_menu{"DIRS", true, 3};
inline constexpr MenuKind conference_menu{"MSG", true, 2};
inline constexpr MenuKind door_menu{"DOOR", false, 2};

// The BBS's directory of display files: base_path + "DISPLAY\".
Text display_directory(const Text& base_path);

// The menu's name in it: prefix + the level's decimal text + ".BBS".
Text menu_file_name(std::string_view prefix, std::int16_t level);

// The level's three characters in the title: 10 gives 010, -5 gives 0-5.
Text level_code(std::int16_t level);

// The 78 characters "[" code "]", the centred title and "By QM". A title of
// 79 or more characters can't be centred and takes the error stop.
Text build_title_line(const Text& title, std::int16_t level);

// Opens the file and writes the lines above the cells.
MenuFile open_menu_file(const MenuKind& kind, ReplacementDirectory& display, std::int16_t level, const Text& title,
                        const ColourScheme& scheme, Screen* preview);

// After the cell at place i of count: a full row that is not the last ends
// with "@X07" and a line end.
void end_cell(MenuFile& menu, int i, int count, int cells_per_row);

// After the last cell: pad cells to fill the last row, the "@X0F" line, and
// the file in place of the old menu.
void close_menu(MenuFile& menu, int count, int cells_per_row, const std::function<void(MenuFile&)>& pad_cell);

}  // namespace zedar
