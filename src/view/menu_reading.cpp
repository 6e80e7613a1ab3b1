/*
 * Splits a menu's bytes into colour codes, clears, line ends and plain text, and calls the drawing
 * for each in file order. Text collects between piece_start and the current position, and
 * end_piece hands it over before the next code takes effect. The pieces are views into the
 * caller's bytes.
 */
#include "view/menu_reading.hpp"

namespace zedar {
namespace {

constexpr std::string_view clear_code = "@CLS@";
constexpr std::string_view line_end_bytes = "\r\n";
constexpr std::size_t colour_digits = 2;

bool starts_at(std::string_view bytes, std::size_t at, std::string_view what) {
    // substr cuts its count at the end of the bytes, so a code broken off there does not match; a
    // position past the end would throw.
    return bytes.substr(at, what.size()) == what;
}

bool is_colour_code(std::string_view bytes, std::size_t at) { return starts_at(bytes, at, "@X"); }

// "@X" and up to two more bytes, stopping before a CR or LF.
std::size_t colour_code_length(std::string_view bytes, std::size_t at) {
    std::size_t length = 2;
    // "@X1" before a CR LF gives 3, leaving the line end to be read as such.
    while (length < 2 + colour_digits && at + length < bytes.size()) {
        const char digit = bytes[at + length];
        if (digit == '\r' || digit == '\n') {
            break;
        }
        ++length;
    }
    return length;
}

}  // namespace

void read_menu(std::string_view bytes, MenuDrawing& drawing) {
    std::size_t piece_start = 0;
    std::size_t at = 0;
    const auto end_piece = [&] {
        if (at > piece_start) {
            drawing.text(bytes.substr(piece_start, at - piece_start));
        }
    };
    while (at < bytes.size()) {
        std::size_t step = 0;
        if (is_colour_code(bytes, at)) {
            end_piece();
            step = colour_code_length(bytes, at);
            drawing.colour(bytes.substr(at, step));
        } else if (starts_at(bytes, at, clear_code)) {
            end_piece();
            drawing.clear();
            step = clear_code.size();
            if (starts_at(bytes, at + step, line_end_bytes)) {
                step += line_end_bytes.size();
            }
        } else if (starts_at(bytes, at, line_end_bytes)) {
            end_piece();
            drawing.line_end();
            step = line_end_bytes.size();
        } else {
            // Everything up to the next "@" or CR is plain text.
            const auto next = bytes.find_first_of("@\r", at + 1);
            // piece_start stays put, so "a@b" is handed over as one piece.
            at = next == std::string_view::npos ? bytes.size() : next;
            continue;
        }
        at += step;
        piece_start = at;
    }
    end_piece();
}

}  // namespace zedar
