#pragma once
// ZEDAR.CLR, the optional colour and title file: the three menu titles and
// the fourteen colour codes ("@X" + background digit + foreground digit)
// that the menus are drawn with, or the built-in defaults without it.
#include <array>

#include "base/findings.hpp"
#include "text/input_text_file.hpp"
#include "text/text.hpp"

namespace zedar {

using ColourCode = Text;

struct ColourScheme {
    Text area_menu_title;
    Text conf_menu_title;
    Text door_menu_title;

    ColourCode area_number_colour = "@X20";
    ColourCode area_open_colour = "@X30";
    ColourCode area_marked_colour = "@X10";
    ColourCode area_closed_colour = "@X40";
    ColourCode title_colour = "@X5F";
    ColourCode conf_number_colour = "@X20";
    ColourCode conf_write_colour = "@X30";
    ColourCode conf_read_colour = "@X70";
    ColourCode conf_closed_colour = "@X40";
    ColourCode conf_flags_colour = "@X20";
    ColourCode conf_tag_colour = "@X50";
    ColourCode door_number_colour = "@X20";
    ColourCode door_open_colour = "@X30";
    ColourCode door_closed_colour = "@X40";

    // The fourteen codes in the order that ZEDAR.CLR gives them.
    std::array<ColourCode*, 14> codes_in_file_order();
    std::array<const ColourCode*, 14> codes_in_file_order() const;
};

// The defaults: each title is the system name and a built-in text.
ColourScheme default_colour_scheme(const Text& system_name);

// From ZEDAR.CLR in the current directory when it is an ordinary file there,
// else the defaults. A file that ends early takes the error stop. A look at
// the board gives findings for what the run reads past: Unix line ends, a
// byte-order mark, a colour value that is not two hexadecimal digits.
ColourScheme read_colour_scheme(const Text& system_name, Findings* findings = nullptr);

// The reading itself, on an open file.
ColourScheme read_colour_scheme(const Text& system_name, InputTextFile& file, Findings* findings = nullptr);

}  // namespace zedar
