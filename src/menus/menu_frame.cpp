#include "menus/menu_frame.hpp"

#include <string>

#include "base/error_stop.hpp"

namespace zedar {
namespace {

constexpr int title_width = 78;

}  // namespace

Text display_directory(const Text& base_path) {
    Text name = base_path;
    append_text(name, "DISPLAY\\");
    return name;
}

Text menu_file_name(std::string_view prefix, std::int16_t level) {
    Text name(prefix);
    append_text(name, number_text(level));
    append_text(name, ".BBS");
    return name;
}

Text level_code(std::int16_t level) { return right_part("000" + number_text(level), 3); }

Text build_title_line(const Text& title, std::int16_t level) {
    // Centring needs a blank count of 0 or more on each side.
    if (text_length(title) > title_width)
        error_stop("the title is " + std::to_string(title.size()) +
                   " characters long, more than the 78 of a title line (the BBS name in ZEDAR.CFG and the title "
                   "in ZEDAR.CLR make it)");
    int blanks = static_cast<int>(round_half_even((77.0 - text_length(title)) / 2.0));
    Text line = repeat_char(blanks, ' ');
    append_text(line, title);
    append_text(line, repeat_char(blanks, ' '));
    append_text(line, repeat_char(8, ' '));
    line = left_part(line, title_width);
    overwrite_at(line, 1, 5, "[" + level_code(level) + "]");
    overwrite_at(line, 74, 5, "By QM");
    return line;
}

MenuFile open_menu_file(const MenuKind& kind, ReplacementDirectory& display, std::int16_t level, const Text& title,
                        const ColourScheme& scheme, Screen* preview) {
    MenuFile menu(display, menu_file_name(kind.prefix, level), preview);
    if (kind.clears_screen) menu.write_line("@CLS@");
    menu.colour_line(scheme.title_colour, build_title_line(title, level));
    return menu;
}

void end_cell(MenuFile& menu, int i, int count, int cells_per_row) {
    if (i % cells_per_row == 0 && i < count) menu.colour_line(row_end_colour, "");
}

void close_menu(MenuFile& menu, int count, int cells_per_row, const MenuCell& pad_cell) {
    if (int filled = count % cells_per_row; filled != 0)
        for (int pad = filled; pad < cells_per_row; ++pad) menu.write_cell(pad_cell);
    menu.colour_line(last_row_colour, "");
    menu.close();
}

}  // namespace zedar
