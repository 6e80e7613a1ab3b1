#pragma once
// What the three menus share: the file names, the title line, the row rule
// and the closing line. The bodies give their cells and pad cells.
#include <cstdint>
#include <cstring>

#include "config/colour_scheme.hpp"
#include "menus/cell_block.hpp"
#include "menus/menu_cell.hpp"
#include "menus/menu_file.hpp"
#include "text/text.hpp"

namespace zedar {

// The codes of a row's end, as the block has them, with the line end.
static_assert(row_end_bytes.substr(4) == OutputTextFile::line_end);
static_assert(last_row_end_bytes.substr(4) == OutputTextFile::line_end);
inline const ColourCode row_end_colour{row_end_bytes.substr(0, 4)};
inline const ColourCode last_row_colour{last_row_end_bytes.substr(0, 4)};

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

// The 78 characters "[" code "]", the centred title and "By QM". A title of
// 79 or more characters can't be centred and takes the error stop.
Text build_title_line(const Text& title, std::int16_t level);

// Opens the level's menu of the kind and writes the lines above the cells.
MenuFile open_menu_file(const MenuKind& kind, ReplacementDirectory& display, std::int16_t level,
                        const ColourScheme& scheme, Screen* preview);

// The level's body put into the file from the block, look_at and after_copy
// as the block has them.
template <std::size_t looks, class LookAt, class AfterCopy = decltype(no_cell_work)>
void put_body(MenuFile& menu, const CellBlock<looks>& block, LookAt look_at, AfterCopy after_copy = no_cell_work) {
    char* const out = menu.room_for(block.most_bytes() + CellBlock<looks>::copy_slack);
    menu.filled_to(block.put_body(out, look_at, after_copy));
}

// With the preview, once the body is in the file: the cells of places 1 to
// count on the screen, describe(i) giving place i's pieces, a full row that
// is not the last ended in the colour of "@X07"; then pad cells to fill the
// last row, and its line end in the colour of "@X0F".
template <class DescribeCell>
void show_body(MenuFile& menu, const MenuKind& kind, int count, DescribeCell describe, const MenuCell& pad_cell) {
    for (int i = 1; i <= count; ++i) {
        menu.show_cell(describe(i));
        if (i % kind.cells_per_row == 0 && i < count) menu.show_line(row_end_colour, "");
    }
    if (int filled = count % kind.cells_per_row; filled != 0)
        for (int pad = filled; pad < kind.cells_per_row; ++pad) menu.show_cell(pad_cell);
    menu.show_line(last_row_colour, "");
}

}  // namespace zedar
