#include "screen/text_screen.hpp"

#include <algorithm>
#include <cstring>

namespace zedar {
namespace {

constexpr std::uint8_t bell_code = 7;
constexpr std::uint8_t tab_code = 9;
constexpr std::uint8_t line_feed_code = 10;
constexpr std::uint8_t home_code = 11;
constexpr std::uint8_t form_feed_code = 12;
constexpr std::uint8_t carriage_return_code = 13;
constexpr std::uint8_t right_code = 28;
constexpr std::uint8_t left_code = 29;
constexpr std::uint8_t up_code = 30;
constexpr std::uint8_t down_code = 31;
constexpr int tab_width = 8;

// The codes the teletype acts on; every other byte is a glyph. Most bytes of
// a menu are glyphs, so they are told apart with one test.
constexpr std::uint32_t control_codes = (1u << bell_code) | (1u << tab_code) | (1u << line_feed_code) |
                                        (1u << home_code) | (1u << form_feed_code) |
                                        (1u << carriage_return_code) | (1u << right_code) | (1u << left_code) |
                                        (1u << up_code) | (1u << down_code);

bool is_control(std::uint8_t code) { return code < 32 && ((control_codes >> code) & 1u) != 0; }

// Whether a word of eight bytes holds one below 32: the high bit of such a
// byte is left set.
bool has_byte_below_32(const char* bytes) {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return ((word - 32 * ones) & ~word & 0x80 * ones) != 0;
}

// How many bytes from the start of the text up to length are glyphs. A menu
// has almost no bytes below 32, so the bytes are looked at eight at a time,
// the last eight overlapping the ones before; only a word that holds a byte
// below 32, or a text shorter than a word, is looked at byte by byte.
std::size_t glyphs_before_control(std::string_view text, std::size_t length) {
    std::size_t count = 0;
    if (length >= 8) {
        for (; count + 8 <= length && !has_byte_below_32(text.data() + count); count += 8) {
        }
        if (count + 8 > length && !has_byte_below_32(text.data() + length - 8)) {
            return length;
        }
    }
    while (count < length && !is_control(static_cast<std::uint8_t>(text[count]))) {
        ++count;
    }
    return count;
}

}  // namespace

TextScreen::TextScreen(VideoBios& display)
    : display_(display), monochrome_on_ega_(display.monochrome_on_ega()), columns_(display.columns()), view_rows_(std::max(1, display.rows() - 1)) {
    place_hardware_cursor();
}

void TextScreen::place_cursor(int row, int column) {
    row_ = std::clamp(row, 1, view_rows_);
    column_ = std::clamp(column, 1, columns_ + 1);
    place_hardware_cursor();
}

void TextScreen::clear_screen() {
    display_.clear_page(current_attribute());
    row_ = 1;
    column_ = 1;
    place_hardware_cursor();
}

void TextScreen::set_screen_colour(std::string_view colour_code) {
    colour_ = colour_of_code(colour_code);
    if (monochrome_on_ega_) {
        colour_ = monochrome_ega_colour(colour_);
    }
    attribute_ = attribute_byte(colour_);
}

void TextScreen::show_text(std::string_view text) {
    const auto cells_left = static_cast<std::size_t>(columns_ + 1 - column_);
    // Nearly every piece of a menu fits the rest of its row and holds glyphs
    // alone: it goes to the display in one run.
    if (text.size() <= cells_left && glyphs_before_control(text, text.size()) == text.size()) {
        if (!text.empty()) {
            display_.write_run(row_, column_, text, attribute_);
            column_ += static_cast<int>(text.size());
            place_hardware_cursor();
        }
        return;
    }
    // A piece that does not fit the rest of the row starts on a row of its own,
    // so that no menu cell is ever split across two rows.
    if (text.size() > cells_left && column_ != 1) {
        line_end();
    }
    std::string_view rest = text;
    while (!rest.empty()) {
        rest.remove_prefix(show_glyph_run(rest));
        if (!rest.empty()) {
            // A control, or a glyph at the waiting position that needs its line end first.
            show_character(static_cast<std::uint8_t>(rest.front()));
            rest.remove_prefix(1);
        }
    }
    place_hardware_cursor();
}

void TextScreen::show_line(std::string_view text) {
    show_text(text);
    line_end();
    place_hardware_cursor();
}

int TextScreen::cursor_row() const {
    // At the waiting position the next character goes to the row below; on the
    // last row of the view that row is still the last one until a scroll.
    if (at_waiting_position() && row_ < view_rows_) {
        return row_ + 1;
    }
    return row_;
}

void TextScreen::show_character(std::uint8_t code) {
    switch (code) {
    case bell_code:
        display_.sound_bell();
        break;
    case tab_code:
        show_tab();
        break;
    case line_feed_code:
    case carriage_return_code:
        line_end();
        break;
    case home_code:
        row_ = 1;
        column_ = 1;
        break;
    case form_feed_code:
        clear_screen();
        break;
    case right_code:
        move_right();
        break;
    case left_code:
        move_left();
        break;
    case up_code:
        row_ = std::max(1, row_ - 1);
        break;
    case down_code:
        row_ = std::min(view_rows_, row_ + 1);
        break;
    default:
        show_glyph(code);
        break;
    }
}

// Glyphs from the start of the text on, as far as the row has room and no
// control comes; gives how many were shown. Nearly every byte of a menu is
// shown here, and the run goes to the display in one call.
std::size_t TextScreen::show_glyph_run(std::string_view text) {
    const std::size_t room = static_cast<std::size_t>(std::max(0, columns_ + 1 - column_));
    const std::size_t length = std::min(text.size(), room);
    const std::size_t shown = glyphs_before_control(text, length);
    if (shown > 0) {
        display_.write_run(row_, column_, text.substr(0, shown), attribute_);
        column_ += static_cast<int>(shown);
    }
    return shown;
}

void TextScreen::show_glyph(std::uint8_t code) {
    if (at_waiting_position()) {
        line_end();
    }
    display_.write_cell(row_, column_, code, attribute_);
    ++column_;
}

void TextScreen::show_tab() {
    do {
        show_glyph(' ');
    } while (!at_waiting_position() && (column_ - 1) % tab_width != 0);
}

void TextScreen::line_end() {
    if (row_ < view_rows_) {
        ++row_;
    } else {
        display_.scroll_up(1, view_rows_, current_attribute());
    }
    column_ = 1;
}

// The cursor keys of the teletype move without scrolling and stop at the
// edges of the text view.
void TextScreen::move_right() {
    if (column_ < columns_) {
        ++column_;
    } else if (row_ < view_rows_) {
        ++row_;
        column_ = 1;
    }
}

void TextScreen::move_left() {
    if (column_ > 1) {
        --column_;
    } else if (row_ > 1) {
        --row_;
        column_ = columns_;
    }
}

void TextScreen::place_hardware_cursor() {
    // The hardware cannot show the waiting position; it stays on the last column.
    display_.set_cursor(row_, std::min(column_, columns_));
}

}  // namespace zedar
