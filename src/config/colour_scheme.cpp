/*
 * Builds the three menu titles and the colour codes, from ZEDAR.CLR or from built-in text. The
 * search for the file hands the open file to the second reader, which takes three title lines and
 * then the colour values, one field each. When the search yields no scheme, the defaults are made
 * instead. Both ways join titles through the same helper, so one length limit covers them.
 * Findings add notes and leave the scheme unchanged.
 */
#include "config/colour_scheme.hpp"

#include <cctype>

#include "text/byte_order_mark.hpp"
#include "text/text_files.hpp"

namespace zedar {
namespace {

Text titled(const Text& system_name, std::string_view title) {
    // The 1 counts the joining space: a 10-byte name with the 20-byte "ZEDAR File Area Menu" makes
    // 31 bytes.
    if (system_name.size() + 1 + title.size() > max_text_length)
        error_stop("the BBS name and the title make a text longer than 32767 bytes");
    Text text = system_name;
    append_text(text, " ");
    append_text(text, title);
    return text;
}

template <class Scheme>
auto codes_of(Scheme& s) {
    // Position alone ties a value in the file to its field: the fifth colour value becomes
    // title_colour. Moving an entry here changes what existing files mean.
    return std::array{&s.area_number_colour, &s.area_open_colour,  &s.area_marked_colour, &s.area_closed_colour,
                      &s.title_colour,       &s.conf_number_colour, &s.conf_write_colour, &s.conf_read_colour,
                      &s.conf_closed_colour, &s.conf_flags_colour, &s.conf_tag_colour,    &s.door_number_colour,
                      &s.door_open_colour,   &s.door_closed_colour};
}

// The size is tested first, so both indexes exist. The casts keep bytes above 127 from reaching
// isxdigit as negative numbers, which it does not accept.
bool two_hex_digits(std::string_view value) {
    return value.size() == 2 && std::isxdigit(static_cast<unsigned char>(value[0])) &&
           std::isxdigit(static_cast<unsigned char>(value[1]));
}

// The BBS shows a code that is not two hexadecimal digits as it stands, in
// the middle of the menu; a look says so.
void note_colour_value(const InputTextFile& file, int number, const Text& value, Findings& findings) {
    if (two_hex_digits(value)) return;
    findings.note("ZEDAR.CLR", "line " + std::to_string(file.line_number()),
                  "colour value " + std::to_string(number) + " is \"" + value +
                      "\", not two hexadecimal digits: the menus get @X" + value + " as it stands");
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

ColourScheme read_colour_scheme(const Text& system_name, Findings* findings) {
    std::optional<ColourScheme> scheme = read_found_text_file(
        "ZEDAR.CLR", [&](InputTextFile& file) { return read_colour_scheme(system_name, file, findings); }, findings);
    if (scheme) return std::move(*scheme);
    // The default titles can only fail for the BBS name of the configuration.
    return naming_file("ZEDAR.CFG", [&] { return default_colour_scheme(system_name); });
}

ColourScheme read_colour_scheme(const Text& system_name, InputTextFile& file, Findings* findings) {
    ColourScheme scheme;
    // Kept apart from the title, because a byte-order mark can only be recognised before the BBS
    // name is put in front.
    const Text first_line = read_line(file, "the file-area menu's title");
    if (findings && begins_with_byte_order_mark(first_line))
        findings->note("ZEDAR.CLR", "line 1", byte_order_mark_note("ZEDAR.CLR", "the file-area menu's title"));
    scheme.area_menu_title = titled(system_name, first_line);
    scheme.conf_menu_title = titled(system_name, read_line(file, "the conference menu's title"));
    scheme.door_menu_title = titled(system_name, read_line(file, "the door menu's title"));
    int number = 0;
    for (ColourCode* code : scheme.codes_in_file_order()) {
        Text value = read_field(file, {"colour value ", ++number});
        if (findings) note_colour_value(file, number, value, *findings);
        *code = "@X";
        // A value of 1F is stored as @X1F. A malformed one such as 7 is stored too, as @X7.
        append_text(*code, value);
    }
    return scheme;
}

}  // namespace zedar
