#include "menus/menu_frame.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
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
    char digits[6];  // "-32768" at most
    const char* const digits_end = std::to_chars(std::begin(digits), std::end(digits), level).ptr;
    Text name(prefix);
    name.append(digits, static_cast<std::size_t>(digits_end - digits)).append(".BBS");
    return name;
}

Text level_code(std::int16_t level) {
    char text[3 + 6] = {'0', '0', '0'};  // "000", then the decimal text
    const char* const end = std::to_chars(text + 3, std::end(text), level).ptr;
    return Text(end - 3, end);
}

TitleLine::TitleLine(const Text& title) : title_(title) {}

std::string_view TitleLine::for_level(std::int16_t level) {
    if (line_.empty()) line_ = centred_line(title_);
    const Text code = level_code(level);
    std::memcpy(line_.data() + 1, code.data(), code.size());
    return line_;
}

Text TitleLine::centred_line(const Text& title) {
    // Centring needs a blank count of 0 or more on each side.
    if (title.size() > title_width)
        error_stop("the title is " + std::to_string(title.size()) +
                   " characters long, more than the 78 of a title line (the BBS name in ZEDAR.CFG and the title "
                   "in ZEDAR.CLR make it)");
    const std::size_t blanks = title_start(title);
    // The blanks, the title, as many blanks again and eight more, cut to the
    // line's 78: twice the blanks and the title make 76 to 78, so the cut
    // leaves the whole title and blanks after it.
    Text line(title_width, ' ');
    std::memcpy(line.data() + blanks, title.data(), std::min(title.size(), title_width - blanks));
    // The brackets of the level's code and the stamp take the ends of the
    // line, over the title if need be.
    line.replace(0, 5, "[   ]");
    line.replace(title_width - 5, 5, "By QM");
    return line;
}

std::size_t TitleLine::title_start(const Text& title) {
    return static_cast<std::size_t>(round_half_even((77.0 - text_length(title)) / 2.0));
}

std::size_t TitleLine::covered_characters(const Text& title) {
    if (title.size() > title_width) return 0;
    const std::size_t start = title_start(title);
    const std::size_t end = std::min(start + title.size(), title_width);
    const std::size_t front = end > start && start < 5 ? std::min<std::size_t>(end, 5) - start : 0;
    const std::size_t back = end > title_width - 5 ? end - std::max(start, title_width - 5) : 0;
    return front + back;
}

Text build_title_line(const Text& title, std::int16_t level) { return Text(TitleLine(title).for_level(level)); }

MenuFile open_menu_file(const MenuKind& kind, FileDestination& display, std::int16_t level, TitleLine& title,
                        const ColourScheme& scheme, Screen* preview) {
    MenuFile menu(display, menu_file_name(kind.prefix, level), preview);
    if (kind.clears_screen) menu.write_line("@CLS@");
    menu.colour_line(scheme.title_colour, title.for_level(level));
    return menu;
}

}  // namespace zedar
