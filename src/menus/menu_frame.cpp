#include "menus/menu_frame.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/error_stop.hpp"

namespace zedar {
namespace {

constexpr std::size_t title_width = 78;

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

Text level_code(std::int16_t level) {
    const Text digits = "000" + number_text(level);
    return digits.substr(digits.size() - 3);
}

Text build_title_line(const Text& title, std::int16_t level) {
    // Centring needs a blank count of 0 or more on each side.
    if (title.size() > title_width)
        error_stop("the title is " + std::to_string(title.size()) +
                   " characters long, more than the 78 of a title line (the BBS name in ZEDAR.CFG and the title "
                   "in ZEDAR.CLR make it)");
    const auto blanks = static_cast<std::size_t>(round_half_even((77.0 - text_length(title)) / 2.0));
    // The blanks, the title, as many blanks again and eight more, cut to the
    // line's 78: twice the blanks and the title make 76 to 78, so the cut
    // leaves the whole title and blanks after it.
    Text line(title_width, ' ');
    std::memcpy(line.data() + blanks, title.data(), std::min(title.size(), title_width - blanks));
    // The level's code and the stamp take the ends of the line, over the title if need be.
    line.replace(0, 5, "[" + level_code(level) + "]");
    line.replace(title_width - 5, 5, "By QM");
    return line;
}

MenuFile open_menu_file(const MenuKind& kind, ReplacementDirectory& display, std::int16_t level,
                        const ColourScheme& scheme, Screen* preview) {
    MenuFile menu(display, menu_file_name(kind.prefix, level), preview);
    if (kind.clears_screen) menu.write_line("@CLS@");
    menu.colour_line(scheme.title_colour, build_title_line(scheme.*kind.title, level));
    return menu;
}

}  // namespace zedar
