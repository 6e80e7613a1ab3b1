#pragma once
// One cell of a menu as the preview writes it, described as its pieces:
// each piece is the colour code it is written in (none when it goes on in
// the colour before it), the text the file gets and the text the preview
// shows. The two texts differ only where the screen shows a field with fewer
// of its characters than the file. The screen is written piece by piece from
// these; a CellWriter takes the same calls and makes the file bytes.
//
// A piece only points at its texts (the entry's name, the colour scheme's
// codes, the numbers' digits): they outlive the cell, and describing a cell
// copies nothing.
#include <array>
#include <cassert>
#include <cstddef>
#include <string_view>

#include "config/colour_scheme.hpp"
#include "text/text.hpp"

namespace zedar {

// A field's lead and text as its width lets them stand: the lead cut to the
// width, the text to what the lead leaves. The file and the screen cut alike.
struct FittedField {
    std::string_view lead;
    std::string_view text;
};
inline FittedField fit_field(std::string_view lead, std::string_view text, std::size_t width) {
    lead = lead.substr(0, width);
    return {lead, text.substr(0, width - lead.size())};
}

struct CellPiece {
    const ColourCode* colour;  // null: no colour code before the text
    std::string_view lead;     // a mark or a blank before the text, or nothing
    std::string_view text;     // as much as the file shows
    std::size_t width;         // the lead, the text, then blanks up to this width
    std::size_t screen_text;   // how much of the text the screen shows

    // No piece is wider than the 78 columns its row of cells fills.
    static constexpr std::size_t max_width = 78;

    // What the screen shows of the piece, made in room of max_width bytes.
    std::string_view screen_field(char* room) const;
};

class MenuCell {
public:
    // A piece the screen shows as the file has it.
    void add(const ColourCode* colour, std::string_view text) { push({colour, {}, text, text.size(), text.size()}); }
    // A field: the lead, the text cut to fit, then blanks up to the width.
    // The screen shows at most screen_characters of the text, the same width.
    void add_field(const ColourCode* colour, std::string_view lead, std::string_view text, std::size_t width,
                   std::size_t screen_characters = std::string_view::npos) {
        const auto [fitted_lead, fitted_text] = fit_field(lead, text, width);
        push({colour, fitted_lead, fitted_text, width,
              fitted_text.size() < screen_characters ? fitted_text.size() : screen_characters});
    }
    // Blanks of the given width, as a pad cell has them.
    void add_blanks(const ColourCode* colour, std::size_t width) { push({colour, {}, {}, width, 0}); }

    std::size_t piece_count() const { return count_; }
    const CellPiece& piece(std::size_t k) const { return pieces_[k]; }

    // No cell has more pieces, so none more colour codes.
    static constexpr std::size_t max_pieces = 6;

private:
    void push(const CellPiece& piece) {
        assert(count_ < max_pieces && piece.lead.size() + piece.text.size() <= piece.width &&
               piece.width <= CellPiece::max_width);
        pieces_[count_++] = piece;
    }

    std::array<CellPiece, max_pieces> pieces_;  // only the first count_ are read
    std::size_t count_ = 0;
};

// The bytes the menus put in place of a number the level may not use.
inline constexpr std::string_view no_number = "---";

// "000" to "999" end to end: every number a cell can show, n's text at 3 n.
inline constexpr std::array<char, 3000> number_texts = [] {
    std::array<char, 3000> table{};
    for (std::size_t n = 0; n < 1000; ++n) {
        table[3 * n] = static_cast<char>('0' + n / 100);
        table[3 * n + 1] = static_cast<char>('0' + n / 10 % 10);
        table[3 * n + 2] = static_cast<char>('0' + n % 10);
    }
    return table;
}();

// The number the menus print for an entry or a door: the last three
// characters of "00" and its decimal digits, so 1 to 500 give 001 to 500
// and the 1000th door 000. The text lasts the whole run.
inline std::string_view entry_number_text(int position) {
    assert(position >= 0);  // positions and door numbers count from 1
    const std::size_t last_three = static_cast<std::size_t>(position) % 1000;
    return {number_texts.data() + 3 * last_three, 3};
}

}  // namespace zedar
