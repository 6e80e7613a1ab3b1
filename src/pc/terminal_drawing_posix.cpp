// Whether a Linux terminal can draw, as TERM's terminfo entry says. A file
// of its own, so that only the viewer, which asks, carries the terminfo
// lookup: ZEDAR itself draws its preview whatever the terminal, and starts
// under the tightest memory limit with nothing of it.
#include <cstdlib>

#include "pc/terminal.hpp"
#include "pc/terminal_type.hpp"

namespace zedar {

std::string why_terminal_cannot_draw(int) {
    const char* set = std::getenv("TERM");
    const std::string term = set ? set : "";
    if (terminal_places_cursor(term, terminfo_directories())) return {};
    return term.empty() ? "TERM is not set" : "TERM=" + term;
}

}  // namespace zedar
