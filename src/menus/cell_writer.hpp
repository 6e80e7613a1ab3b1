#pragma once
// A cell's file bytes written straight into the block its menus are copied
// from: the colour code of each piece, then its text or its field (the lead,
// the text cut to fit, blanks up to the width). It takes the same calls as a
// MenuCell, so that a body describes a cell once for both: the bytes for the
// file, the pieces for the preview.
#include <algorithm>
#include <cstddef>
#include <string_view>

#include "config/colour_scheme.hpp"
#include "menus/menu_cell.hpp"

namespace zedar {

class CellWriter {
public:
    explicit CellWriter(char* out) : out_(out) {}

    // Where the bytes written so far end.
    char* end() const { return out_; }

    void add(const ColourCode* colour, std::string_view text) {
        put_code(colour);
        put(text);
    }
    // The screen's share of the text is the preview's business, not the file's.
    void add_field(const ColourCode* colour, std::string_view lead, std::string_view text, std::size_t width,
                   std::size_t /*screen_characters*/ = std::string_view::npos) {
        put_code(colour);
        const auto [fitted_lead, fitted_text] = fit_field(lead, text, width);
        put(fitted_lead);
        put(fitted_text);
        out_ = std::fill_n(out_, width - fitted_lead.size() - fitted_text.size(), ' ');
    }
    void add_blanks(const ColourCode* colour, std::size_t width) {
        put_code(colour);
        out_ = std::fill_n(out_, width, ' ');
    }

private:
    void put_code(const ColourCode* colour) {
        if (colour) put(*colour);
    }
    void put(std::string_view text) {
        out_ = std::copy(text.begin(), text.end(), out_);
    }

    char* out_;
};

}  // namespace zedar
