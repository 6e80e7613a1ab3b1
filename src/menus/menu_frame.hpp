#pragma once
// What the three menus share: the file names, the title line, the row rule
// and the closing line. The bodies give their cells and pad cells.
#include <cstdint>

#include "config/colour_scheme.hpp"
#include "menus/menu_cell.hpp"
#include "menus/menu_file.hpp"
#include "text/text.hpp"

namespace zedar {

// The codes that end a full row that is not the last, and the last row.
inline const ColourCode row_end_colour = "@X07";
inline const ColourCode last_row_colour = "@X0F";

// The settled values of one kind of menu. The widths are what a cell shows;
// a pad cell shows blanks of the same widths.
struct MenuKind {
    std::string_view prefix;    // "DIRS", "MSG", "DOOR"
    Text ColourScheme::*title;  // the scheme's title for the kind
    bool clears_screen;         // the "@CLS@" first line
    int cells_per_row;
    std::size_t name_width;     // the name field, its mark or blank lead included
    std::size_t cell_width;     // every piece of a cell; cells_per_row of them fill 78 columns
};

// Every menu numbers its entries in three columns, "---" where the level may not.
inline constexpr std::size_t number_width = 3;

inline constexpr MenuKind area_menu{"DIRS", &ColourScheme::area_menu_title, true, 3, 23, 26};
inline constexpr MenuKind conference_menu{"MSG", &ColourScheme::conf_menu_title, true, 2, 25, 39};
inline constexpr MenuKind door_menu{"DOOR", &ColourScheme::door_menu_title, false, 2, 30, 39};

// The conference cell's access and flag letters, and its network tag field.
inline constexpr std::size_t conference_flags_width = 3;
inline constexpr std::size_t conference_tag_width = 8;
// The door cell's blanks before the number, and after the name.
inline constexpr std::size_t door_indent_width = 5;
inline constexpr std::size_t door_gap_width = 1;

static_assert(number_width + area_menu.name_width == area_menu.cell_width);
static_assert(number_width + conference_menu.name_width + conference_flags_width + conference_tag_width ==
              conference_menu.cell_width);
static_assert(door_indent_width + number_width + door_menu.name_width + door_gap_width == door_menu.cell_width);

// The BBS's directory of display files: base_path + "DISPLAY\".
Text display_directory(const Text& base_path);

// The menu's name in it: prefix + the level's decimal text + ".BBS".
Text menu_file_name(std::string_view prefix, std::int16_t level);

// The level's three characters in the title: 10 gives 010, -5 gives 0-5.
Text level_code(std::int16_t level);

// A kind of menu's title line as each of its menus has it: the 78
// characters "[" the level's code "]", the centred title and "By QM". The
// line is centred once, at the kind's first menu, and each menu's level is
// stamped into it. A title of 79 or more characters can't be centred and
// takes the error stop.
class TitleLine {
public:
    explicit TitleLine(const Text& title);
    // The line for the level; it lasts until the next call.
    std::string_view for_level(std::int16_t level);

    // How many of a title's characters the level's brackets and the stamp
    // cover at the line's ends; 0 for a title too long to centre.
    static std::size_t covered_characters(const Text& title);

private:
    static std::size_t title_start(const Text& title);
    static Text centred_line(const Text& title);

    const Text& title_;
    Text line_;  // empty until the first menu: a centred line has 78 characters
};

// One level's title line, as a kind's TitleLine gives it.
Text build_title_line(const Text& title, std::int16_t level);

// Opens the level's menu of the kind and writes the lines above the cells.
MenuFile open_menu_file(const MenuKind& kind, FileDestination& display, std::int16_t level, TitleLine& title,
                        const ColourScheme& scheme, Screen* preview);

// With the preview, once the body is in the file: the count cells on the
// screen, cell_at(i) giving place i's (from 0), a full row that is not the
// last ended in the colour of "@X07"; then the last row filled with pad()
// cells, and its line end in the colour of "@X0F".
template <class CellAt, class Pad>
void show_body(MenuFile& menu, const MenuKind& kind, std::size_t count, CellAt cell_at, Pad pad) {
    const auto per_row = static_cast<std::size_t>(kind.cells_per_row);
    for (std::size_t i = 1; i <= count; ++i) {
        menu.show_cell(cell_at(i - 1));
        if (i % per_row == 0 && i < count) menu.show_line(row_end_colour, "");
    }
    if (const std::size_t filled = count % per_row; filled != 0) {
        const MenuCell pad_cell = pad();
        for (std::size_t k = filled; k < per_row; ++k) menu.show_cell(pad_cell);
    }
    menu.show_line(last_row_colour, "");
}

}  // namespace zedar
