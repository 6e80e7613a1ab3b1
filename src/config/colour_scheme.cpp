/*
 * Makes the menus' colour scheme from ZEDAR.CLR, or from built-in titles and the member
 * initialisers' codes when no such file is found. Either way the system name goes in front of all
 * three titles. Reading follows the file's layout: three title lines, then fourteen delimited
 * values, which replace the initial codes by position.
 */
#include "config/colour_scheme.hpp"

#include "text/text_files.hpp"

namespace zedar {
namespace {

Text titled(const Text& system_name, std::string_view title) {
    // The 1 counts the joining space. With the 20-byte file-area title, a name of 32746 bytes just
    // fits and one of 32747 stops.
    if (system_name.size() + 1 + title.size() > max_text_length)
        error_stop("the BBS name and the title make a text longer than 32767 bytes");
    Text text = system_name;
    append_text(text, " ");
    append_text(text, title);
    return text;
}

// One list serves the const and non-const overloads. Its order is the file's: moving an entry
// gives values to the wrong colours.
template <class Scheme>
auto codes_of(Scheme& s) {
    return std::array{&s.area_number_colour, &s.area_open_colour,  &s.area_marked_colour, &s.area_closed_colour,
                      &s.title_colour,       &s.conf_number_colour, &s.conf_write_colour, &s.conf_read_colour,
                      &s.conf_closed_colour, &s.conf_flags_colour, &s.conf_tag_colour,    &s.door_number_colour,
                      &s.door_open_colour,   &s.door_closed_colour};
}

}  // namespace

std::array<ColourCode*, 14> ColourScheme::codes_in_file_order() { return codes_of(*this); }
std::array<const ColourCode*, 14> ColourScheme::codes_in_file_order() const { return codes_of(*this); }

ColourScheme default_colour_scheme(const Text& system_name) {
    ColourScheme scheme;
    scheme.area_menu_title = titled(system_name, "ZEDAR File Area Menu");
    scheme.conf_menu_title = titled(system_name, "ZEDAR Message Conferences Menu");
    scheme.door_menu_title = titled(system_name, "ZEDAR Doors Menu");
    return scheme;
}

ColourScheme read_colour_scheme(const Text& system_name) {
    std::optional<ColourScheme> scheme = read_found_text_file(
        "ZEDAR.CLR", [&](InputTextFile& file) { return read_colour_scheme(system_name, file); });
    if (scheme) return std::move(*scheme);
    // The default titles can only fail for the BBS name of the configuration.
    return naming_file("ZEDAR.CFG", [&] { return default_colour_scheme(system_name); });
}

ColourScheme read_colour_scheme(const Text& system_name, InputTextFile& file) {
    ColourScheme scheme;
    scheme.area_menu_title = titled(system_name, read_line(file, "the file-area menu's title"));
    scheme.conf_menu_title = titled(system_name, read_line(file, "the conference menu's title"));
    scheme.door_menu_title = titled(system_name, read_line(file, "the door menu's title"));
    int number = 0;
    for (ColourCode* code : scheme.codes_in_file_order()) {
        // The file holds only what follows "@X": the value 1F becomes "@X1F". Counting starts at 1
        // for the error reason.
        Text value = read_field(file, {"colour value ", ++number});
        *code = "@X";
        append_text(*code, value);
    }
    return scheme;
}

}  // namespace zedar
