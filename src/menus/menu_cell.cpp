#include "menus/menu_cell.hpp"

namespace zedar {

Text CellPiece::field(std::string_view shown) const {
    Text bytes;
    bytes.reserve(width);
    bytes.append(lead).append(shown);
    bytes.append(width - bytes.size(), ' ');
    return bytes;
}

}  // namespace zedar
