#pragma once
// The command line as the program sees it: one text, searched for switches.
// A switch is present when its text occurs anywhere in it; nothing else is
// parsed, so "/d/sfr" and "/SF junk /D" both work, "/SFR" holds "/SF" and a
// path such as "/home/sysop/data" holds "/D". The search happens here, once;
// the rest of the run sees only the typed options it gives.
#include <string_view>

#include "order/display_order.hpp"
#include "text/text.hpp"

namespace zedar {

struct Switches {
    bool preview = false;  // "/P": every menu drawn on the screen while it is written
    bool doors = false;    // "/D": the door list read, a door menu for every level
    AreaSort areas = AreaSort::file_order;
    ConferenceSort conferences = ConferenceSort::file_order;
};

// The arguments after the program name joined by single blanks, as typed.
Text joined_arguments(int argc, const char* const* argv);

// The arguments joined by single blanks, leading blanks removed, cut at the
// first CR or NUL (a batch file with CRLF line ends passes "/SF\r"), and
// a-z turned into A-Z.
Text make_switches(int argc, const char* const* argv);

// The options the switch text asks for; the longer switch of a pair wins.
Switches parse_switches(std::string_view switches);

// Both steps: the options of the command line.
Switches read_switches(int argc, const char* const* argv);

}  // namespace zedar
