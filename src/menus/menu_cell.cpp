#include "menus/menu_cell.hpp"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace zedar {

Text CellPiece::field(std::string_view shown) const {
    Text bytes;
    bytes.reserve(width);
    bytes.append(lead).append(shown);
    bytes.append(width - bytes.size(), ' ');
    return bytes;
}

// Cells are short and made by the thousand: a field is first filled with
// blanks a fixed run at a time (a few vector stores, no call), which leaves
// blanks to spare past it for the next piece to overwrite; the caller's room
// has them (CellBlock's slack).
char* MenuCell::put_file_bytes(char* out) const {
    for (std::size_t k = 0; k < count_; ++k) {
        const CellPiece& piece = pieces_[k];
        if (piece.colour) {
            std::memcpy(out, piece.colour->data(), piece.colour->size());
            out += piece.colour->size();
        }
        if (piece.width <= blank_run) std::memset(out, ' ', blank_run);
        else std::memset(out, ' ', piece.width);
        char* at = out;
        if (piece.lead.size() == 1) *at++ = piece.lead[0];  // a mark or a blank
        else if (!piece.lead.empty()) at = std::copy(piece.lead.begin(), piece.lead.end(), at);
        if (piece.text.size() == 1) *at = piece.text[0];
        else if (!piece.text.empty()) std::memcpy(at, piece.text.data(), piece.text.size());
        out += piece.width;
    }
    return out;
}

}  // namespace zedar
