#pragma once
// Whether the terminal named by TERM can place the cursor, which drawing a
// screen needs. A terminal that cannot (TERM=dumb, as editors' shell windows
// and some serial lines set it) would show the drawing as a stream of escape
// sequences. Its terminfo entry tells: cursor addressing ("cup") is a string
// capability of the compiled entry.
#include <filesystem>
#include <string_view>
#include <vector>

namespace zedar {

// The directories terminfo entries are looked up in, as ncurses looks:
// $TERMINFO, ~/.terminfo, $TERMINFO_DIRS (an empty part there standing for
// the system's directories), then the system's directories.
std::vector<std::filesystem::path> terminfo_directories();

// False when TERM is unset, empty, "dumb" or "unknown", or when its entry is
// found in those directories and lacks cursor addressing; true otherwise (a
// terminal without an entry here is given the benefit of the doubt).
bool terminal_places_cursor(std::string_view term, const std::vector<std::filesystem::path>& directories);

}  // namespace zedar
