#include "menus/menu_cell.hpp"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace zedar {

namespace {

constexpr int numbers = 1000;
constexpr std::size_t digits = 3;

// "000" to "999" end to end: every number a cell can show.
constexpr std::array<char, numbers * digits> all_numbers = [] {
    std::array<char, numbers * digits> table{};
    for (int n = 0; n < numbers; ++n) {
        const auto at = static_cast<std::size_t>(n) * digits;
        table[at] = static_cast<char>('0' + n / 100);
        table[at + 1] = static_cast<char>('0' + n / 10 % 10);
        table[at + 2] = static_cast<char>('0' + n % 10);
    }
    return table;
}();

}  // namespace

std::string_view entry_number_text(int position) {
    const int last_three = (position % numbers + numbers) % numbers;
    return {all_numbers.data() + static_cast<std::size_t>(last_three) * digits, digits};
}

Text CellPiece::field(std::string_view shown) const {
    Text bytes;
    bytes.reserve(width);
    bytes.append(lead).append(shown);
    bytes.append(width - bytes.size(), ' ');
    return bytes;
}

void MenuCell::push(const CellPiece& piece) {
    assert(count_ < max_pieces && piece.lead.size() + piece.text.size() <= piece.width);
    pieces_[count_++] = piece;
}

void MenuCell::add_field(const ColourCode* colour, std::string_view lead, std::string_view text, std::size_t width,
                         std::size_t screen_characters) {
    lead = lead.substr(0, width);
    text = text.substr(0, width - lead.size());
    push({colour, lead, text, width, std::min(text.size(), screen_characters)});
}

std::size_t MenuCell::file_size() const {
    std::size_t size = 0;
    for (std::size_t k = 0; k < count_; ++k) size += (pieces_[k].colour ? pieces_[k].colour->size() : 0) + pieces_[k].width;
    return size;
}

char* MenuCell::put_file_bytes(char* out) const {
    for (std::size_t k = 0; k < count_; ++k) {
        const CellPiece& piece = pieces_[k];
        if (piece.colour) {
            std::memcpy(out, piece.colour->data(), piece.colour->size());
            out += piece.colour->size();
        }
        char* const field_end = out + piece.width;
        for (char byte : piece.lead) *out++ = byte;
        if (!piece.text.empty()) std::memcpy(out, piece.text.data(), piece.text.size());
        out += piece.text.size();
        std::memset(out, ' ', static_cast<std::size_t>(field_end - out));
        out = field_end;
    }
    return out;
}

}  // namespace zedar
