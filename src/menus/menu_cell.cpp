/*
 * Lays a piece's lead and text over blanks in the caller's buffer, which the returned view points
 * into.
 */
#include "menus/menu_cell.hpp"

#include <algorithm>

namespace zedar {

std::string_view CellPiece::screen_field(char* room) const {
    std::fill_n(room, width, ' ');
    char* const shown = std::copy(lead.begin(), lead.end(), room);
    std::copy_n(text.begin(), screen_text, shown);
    return {room, width};
}

}  // namespace zedar
