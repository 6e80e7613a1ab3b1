#pragma once
// One cell of a menu, described once as its pieces: each piece is the
// colour code it is written in (none when it goes on in the colour before
// it), the text the file gets and the text the preview shows. The two texts
// differ only where the screen shows a field shorter than the file. The menu
// file is written from these pieces, and so is the preview; the bodies also
// keep each cell's file bytes, made from its pieces, to put a level's menu
// together without building it again.
#include <array>
#include <cstdint>
#include <string_view>

#include "config/colour_scheme.hpp"

namespace zedar {

class MenuCell {
public:
    struct Piece {
        const ColourCode* colour;  // null: no colour code before the text
        std::string_view file_text;
        std::string_view screen_text;
    };

    MenuCell() = default;
    MenuCell(const MenuCell& other) { *this = other; }
    // The pieces' texts live in the cell itself, so a copy keeps its own.
    MenuCell& operator=(const MenuCell& other);

    // A piece the screen shows as the file has it.
    void add(const ColourCode* colour, std::string_view text);
    // A field: the lead, the text cut to fit, then blanks up to the width.
    // The screen shows at most screen_characters of the text, the same width.
    void add_field(const ColourCode* colour, std::string_view lead, std::string_view text, std::size_t width,
                   std::size_t screen_characters = max_cell_text);
    // Blanks of the given width, as a pad cell has them.
    void add_blanks(const ColourCode* colour, std::size_t width);

    std::size_t piece_count() const { return count_; }
    const Piece& piece(std::size_t k) const { return pieces_[k]; }

    // The bytes the file gets: every piece's colour code and file text.
    std::size_t file_size() const { return file_size_; }
    // Puts them at out; gives back where they end.
    char* put_file_bytes(char* out) const;

private:
    static constexpr std::size_t max_pieces = 6;
    static constexpr std::size_t max_cell_text = 128;

    std::string_view keep(std::string_view lead, std::string_view text, std::size_t width);

    // Only the pieces counted and the texts used are ever read.
    std::array<Piece, max_pieces> pieces_;
    std::size_t count_ = 0;
    std::array<char, max_cell_text> texts_;
    std::size_t used_ = 0;
    std::size_t file_size_ = 0;
};

// The bytes the menus put in place of a number the level may not use.
inline constexpr std::string_view no_number = "---";

// The number the menus print for an entry: the last three characters of
// "00" and its decimal digits, so 1 to 500 give 001 to 500. Put at out.
inline void put_entry_number(char* out, int position) {
    const int last_three = position % 1000;
    out[0] = static_cast<char>('0' + last_three / 100);
    out[1] = static_cast<char>('0' + last_three / 10 % 10);
    out[2] = static_cast<char>('0' + last_three % 10);
}

// The door menu's running number: the doors a level may use, counted from
// 1 as they are listed, in the menus' three digits.
class RunningNumber {
public:
    void count_one() {
        for (std::size_t k = digits_.size(); k-- > 0;) {
            if (digits_[k]++ != '9') return;
            digits_[k] = '0';
        }
    }
    std::string_view text() const { return {digits_.data(), digits_.size()}; }

private:
    std::array<char, 3> digits_{'0', '0', '0'};
};

}  // namespace zedar
