#pragma once
// The command line as the program sees it: one text, searched for switches.
// A switch is present when its text occurs anywhere in it; nothing else is
// parsed, so "/d/sfr" and "/SF junk /D" both work.
#include <string_view>

#include "text/text.hpp"

namespace zedar {

// The arguments after the program name joined by single blanks, as typed.
Text joined_arguments(int argc, const char* const* argv);

// The arguments joined by single blanks, leading blanks removed, cut at the
// first CR or NUL (a batch file with CRLF line ends passes "/SF\r"), and
// a-z turned into A-Z.
Text make_switches(int argc, const char* const* argv);

bool switch_present(std::string_view switches, std::string_view name);

}  // namespace zedar
