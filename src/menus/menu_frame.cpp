#include "menus/menu_frame.hpp"

#include <algorithm>
#include <charconv>
#include <iterator>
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

// Made without a number's own Text: every menu opened takes its name.
Text menu_file_name(std::string_view prefix, std::int16_t level) {
    char digits[6];  // "-32768" at most
    const char* const digits_end = std::to_chars(std::begin(digits), std::end(digits), level).ptr;
    constexpr std::string_view extension = ".BBS";
    Text name;
    name.reserve(prefix.size() + sizeof digits + extension.size());
    name.append(prefix).append(digits, static_cast<std::size_t>(digits_end - digits)).append(extension);
    return name;
}

namespace {

// The level's three characters at at.
void put_level_code(char* at, std::int16_t level) {
    char text[3 + 6] = {'0', '0', '0'};  // "000", then the decimal text: "-32768" at most
    const char* const end = std::to_chars(text + 3, std::end(text), level).ptr;
    std::memcpy(at, end - 3, 3);
}

}  // namespace

Text level_code(std::int16_t level) {
    Text code(3, '0');
    put_level_code(code.data(), level);
    return code;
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
    line[0] = '[';
    put_level_code(line.data() + 1, level);
    line[4] = ']';
    std::memcpy(line.data() + title_width - 5, "By QM", 5);
    return line;
}

std::string_view TitleLine::for_level(std::int16_t level) {
    if (line_.empty()) line_ = build_title_line(title_, level);
    else put_level_code(line_.data() + 1, level);
    return line_;
}

MenuFile open_menu_file(const MenuKind& kind, ReplacementDirectory& display, std::int16_t level, TitleLine& title,
                        const ColourScheme& scheme, Screen* preview) {
    MenuFile menu(display, menu_file_name(kind.prefix, level), preview);
    if (kind.clears_screen) menu.write_line("@CLS@");
    menu.colour_line(scheme.title_colour, title.for_level(level));
    return menu;
}

}  // namespace zedar
