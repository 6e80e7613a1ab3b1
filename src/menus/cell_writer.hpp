#pragma once
// A cell's file bytes written straight into the block its menus are copied
// from: the colour code of each piece, then its text or its field (the lead,
// the text cut to fit, blanks up to the width). It takes the same calls as a
// MenuCell, so that a body describes a cell once for both: the bytes for the
// file, the pieces for the preview.
#include <cstddef>
#include <cstring>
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
        // The field's blanks, then its lead and its text over them.
        char* const field = out_;
        std::memset(field, ' ', width);
        const auto [fitted_lead, fitted_text] = fit_field(lead, text, width);
        put(fitted_lead);
        put(fitted_text);
        out_ = field + width;
    }
    void add_blanks(const ColourCode* colour, std::size_t width) {
        put_code(colour);
        std::memset(out_, ' ', width);
        out_ += width;
    }

private:
    void put_code(const ColourCode* colour) {
        if (colour) put(*colour);
    }

    // A cell's texts are short: a letter, a number, the BBS's four-character
    // colour codes, a name of at most 29 characters. Each is put as two
    // copies of the same size, the first from its start and the second
    // ending at its end, which meet or overlap in the middle: 1 byte at a
    // time up to 3, 4 up to 8, 8 up to 16, and 16 at a time beyond (the
    // longer colour codes a ZEDAR.CLR may give).
    void put(std::string_view text) {
        char* const out = out_;
        const char* const from = text.data();
        const std::size_t size = text.size();
        if (size < 4) {
            if (size > 0) {
                out[0] = from[0];
                out[size / 2] = from[size / 2];
                out[size - 1] = from[size - 1];
            }
        } else if (size <= 8) {
            put_ends<4>(out, from, size);
        } else if (size <= 16) {
            put_ends<8>(out, from, size);
        } else {
            for (std::size_t done = 0; done + 16 < size; done += 16) std::memcpy(out + done, from + done, 16);
            std::memcpy(out + size - 16, from + size - 16, 16);
        }
        out_ = out + size;
    }

    // The first and the last run bytes of size, size being run to twice run.
    template <std::size_t run>
    static void put_ends(char* out, const char* from, std::size_t size) {
        std::memcpy(out, from, run);
        std::memcpy(out + size - run, from + size - run, run);
    }

    char* out_;
};

}  // namespace zedar
