#pragma once
// A cell's file bytes written straight to where they go: the colour code of
// each piece, then its text or its field (the lead, the text cut to fit,
// blanks up to the width). It takes the same calls as a MenuCell, so a body
// describes a cell once for both: the pieces for the preview, the bytes for
// the block its menus are copied from.
#include <cstddef>
#include <cstring>
#include <string_view>

#include "config/colour_scheme.hpp"
#include "menus/menu_cell.hpp"

namespace zedar {

class CellWriter {
public:
    // A field is first filled with blanks a fixed run at a time (a few
    // vector stores, no call), which leaves blanks to spare past it for the
    // next piece to overwrite: the room written to has this many bytes to
    // spare past the cell.
    static constexpr std::size_t blank_run = 32;

    explicit CellWriter(char* out) : out_(out) {}

    // Where the bytes written so far end.
    char* end() const { return out_; }

    // Each call takes the end into a local and gives it back once: the
    // bytes it stores could otherwise be the end itself, to the compiler.
    void add(const ColourCode* colour, std::string_view text) {
        char* out = put_code(out_, colour);
        out_ = put(out, text);
    }
    // The screen's share of the text is the preview's business, not the file's.
    void add_field(const ColourCode* colour, std::string_view lead, std::string_view text, std::size_t width,
                   std::size_t /*screen_characters*/ = std::string_view::npos) {
        char* const field = put_code(out_, colour);
        const auto [fitted_lead, fitted_text] = fit_field(lead, text, width);
        put_blanks(field, width);
        put(put(field, fitted_lead), fitted_text);
        out_ = field + width;
    }
    void add_blanks(const ColourCode* colour, std::size_t width) {
        char* const field = put_code(out_, colour);
        put_blanks(field, width);
        out_ = field + width;
    }

private:
    static char* put_code(char* out, const ColourCode* colour) { return colour ? put(out, *colour) : out; }

    // Blanks over the next width bytes.
    static void put_blanks(char* out, std::size_t width) {
        if (width <= blank_run) std::memset(out, ' ', blank_run);
        else std::memset(out, ' ', width);
    }

    // Texts here are short (a colour code, a number, a letter, a name), the
    // most common first: up to 32 bytes go as one copy of a fixed size or two
    // that overlap, without a call. Gives back where the text ends.
    static char* put(char* out, std::string_view text) {
        const char* const from = text.data();
        const std::size_t size = text.size();
        if (size <= 4) {
            if (size == 4) {
                std::memcpy(out, from, 4);
            } else if (size > 0) {
                out[0] = from[0];
                out[size / 2] = from[size / 2];
                out[size - 1] = from[size - 1];
            }
        } else if (size <= 8) {
            copy_ends<4>(out, from, size);
        } else if (size <= 16) {
            copy_ends<8>(out, from, size);
        } else if (size <= 32) {
            copy_ends<16>(out, from, size);
        } else {
            std::memcpy(out, from, size);
        }
        return out + size;
    }

    // The first and the last run bytes of size, size being run to twice run.
    template <std::size_t run>
    static void copy_ends(char* out, const char* from, std::size_t size) {
        std::memcpy(out, from, run);
        std::memcpy(out + size - run, from + size - run, run);
    }

    char* out_;
};

}  // namespace zedar
