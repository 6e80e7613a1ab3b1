#include "pc/terminal_renderer.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "pc/cp437.hpp"
#include "pc/interruptions.hpp"

namespace zedar {
namespace {

// Unchanged cells between two changes are sent again when that is cheaper
// than a cursor move over them.
constexpr int max_resent_gap = 4;
// A mirror that followed every scroll would send at least a byte for every
// cell of every row scrolled in, so this many cells would have filled a
// large block: time to show the terminal how far the display has come.
constexpr std::size_t cells_per_progress_draw = terminal_block_size;

// The terminal's colours are those of no attribute byte.
constexpr int no_attribute = -1;

constexpr std::array<int, 8> ansi_order = {0, 4, 2, 6, 1, 5, 3, 7};

int foreground_of(std::uint8_t attribute) { return attribute & 0x0F; }
int background_of(std::uint8_t attribute) { return (attribute >> 4) & 0x07; }
bool blinks(std::uint8_t attribute) { return (attribute & 0x80) != 0; }

// A blank shows only its background: its foreground and blinking cannot be seen.
bool is_blank(std::uint8_t character) { return character == ' ' || character == 0; }

// Cells as video memory holds them: the character, then the attribute.
bool look_alike(const std::uint8_t* shown, const std::uint8_t* wanted) {
    if (is_blank(shown[0]) && is_blank(wanted[0])) {
        return background_of(shown[1]) == background_of(wanted[1]);
    }
    return shown[0] == wanted[0] && shown[1] == wanted[1];
}

// A control sequence of a few numbers, made in place: "ESC [" numbers final.
class Sequence {
public:
    Sequence() { add_text("\x1b["); }
    void add_number(int value) {
        char digits[12];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0 && count < 12);
        while (count > 0) {
            bytes_[size_++] = digits[--count];
        }
    }
    // A parameter of a list: separated from the one before by a semicolon.
    void add_parameter(int value) {
        if (size_ > 2) {
            bytes_[size_++] = ';';
        }
        add_number(value);
    }
    void add_text(std::string_view text) {
        std::memcpy(bytes_.data() + size_, text.data(), text.size());
        size_ += text.size();
    }
    bool has_parameters() const { return size_ > 2; }
    std::string_view finish(char final_byte) {
        bytes_[size_++] = final_byte;
        return {bytes_.data(), size_};
    }

private:
    std::array<char, 48> bytes_;  // the longest: ESC [ 0 ; 5 ; 97 ; 47 m
    std::size_t size_ = 0;
};

std::string_view cursor_position(Sequence& sequence, int row, int column) {
    if (row != 1 || column != 1) {
        sequence.add_number(row);
    }
    if (column != 1) {
        sequence.add_text(";");
        sequence.add_number(column);
    }
    return sequence.finish('H');
}

}  // namespace

int ansi_foreground_code(int pc_colour) {
    const int base = pc_colour >= 8 ? 90 : 30;
    return base + ansi_order[static_cast<std::size_t>(pc_colour & 7)];
}

int ansi_background_code(int pc_colour) { return 40 + ansi_order[static_cast<std::size_t>(pc_colour & 7)]; }

TerminalRenderer::TerminalRenderer(PcDisplay& display, TerminalOutput& output)
    : display_(display),
      output_(output),
      columns_(display.columns()),
      rows_(display.rows()),
      shown_(static_cast<std::size_t>(columns_ * rows_) * 2, 0),
      row_known_(static_cast<std::size_t>(rows_), false),
      continues_drawn_(continued_count()) {}

TerminalRenderer::~TerminalRenderer() {
    if (noted_ != Restore::nothing) {
        note_terminal_restore(-1, {});
    }
}

void TerminalRenderer::put_cells_here(int row, int first_column, int count) {
    if (mirroring_) {
        return;  // the mirror draws them with the rest
    }
    note_restore();
    output_.append('\r');
    if (first_column > 1) {
        Sequence forward;
        forward.add_number(first_column - 1);
        output_.append(forward.finish('C'));
    }
    colours_.known = false;
    for (int column = first_column; column < first_column + count && column <= columns_; ++column) {
        const auto cell = display_.cell(row, column);
        set_colours(static_cast<std::uint8_t>(cell >> 8), false);
        output_.append(cp437_utf8(static_cast<std::uint8_t>(cell & 0xFF)));
    }
    reset_colours();
}

void TerminalRenderer::put_text_here(std::string_view text, std::uint8_t attribute) {
    if (mirroring_) {
        return;
    }
    note_restore();
    colours_.known = false;
    set_colours(attribute, false);
    for (const char byte : text) {
        output_.append(cp437_utf8(static_cast<std::uint8_t>(byte)));
    }
    reset_colours();
}

void TerminalRenderer::before_clear() {
    if (mirroring_) {
        // The menu on screen is complete: the terminal gets it before the next.
        // It goes out with the others in large blocks; nobody waits for it.
        draw();
        return;
    }
    mirroring_ = true;
    forget_cursor();
    colours_.known = false;
}

void TerminalRenderer::before_scroll(int top_row, int bottom_row) {
    if (!mirroring_) {
        return;  // the terminal scrolls its own lines
    }
    const bool other_band = scrolls_.count > 0 && (scrolls_.top_row != top_row || scrolls_.bottom_row != bottom_row);
    const bool long_draw = static_cast<std::size_t>(scrolls_.count) * static_cast<std::size_t>(columns_) >=
                           cells_per_progress_draw;
    if (other_band || long_draw) {
        draw();
    }
    if (long_draw) {
        output_.flush();
    }
    if (scrolls_.count == 0) {
        scrolls_.top_row = top_row;
        scrolls_.bottom_row = bottom_row;
    }
    ++scrolls_.count;
}

void TerminalRenderer::bell() {
    draw();  // the bell rings after what was shown before it
    output_.append('\a');
}

void TerminalRenderer::finish() {
    // A stop while the last bytes went out leaves the shell's lines on the
    // terminal: they are drawn over before the terminal is left as it is.
    do {
        if (mirroring_) {
            draw();
            move_to(display_.cursor_row(), display_.cursor_column());
            reset_colours();  // the shell's prompt comes in its own colours
        }
        output_.flush();
    } while (mirroring_ && continued_count() != continues_drawn_);
    if (noted_ != Restore::nothing) {
        note_terminal_restore(-1, {});
        noted_ = Restore::nothing;
    }
}

void TerminalRenderer::draw() {
    if (!mirroring_) {
        return;
    }
    note_restore();
    if (const int continues = continued_count(); continues != continues_drawn_) {
        continues_drawn_ = continues;
        forget_terminal();
    }
    send_scrolls();
    for (int row = 1; row <= rows_; ++row) {
        if (!row_known_[static_cast<std::size_t>(row - 1)] || display_.row_epoch(row) >= epoch_) {
            draw_row(row);
        }
    }
    epoch_ = display_.begin_epoch();
}

// Noted before the bytes that it puts right go out. The sequence a signal
// may have cut off is ended (CAN) and the colours reset; once the mirror
// has the terminal, its scrolling region is the whole screen again and the
// cursor goes to the last row, which no menu uses, cleared for the shell.
void TerminalRenderer::note_restore() {
    const Restore wanted = mirroring_ ? Restore::screen : Restore::colours;
    if (noted_ == wanted) {
        return;
    }
    std::string bytes = "\x18\x1b[0m";
    if (wanted == Restore::screen) {
        Sequence last_row;
        bytes += "\x1b[r";
        bytes += cursor_position(last_row, rows_, 1);
        bytes += "\x1b[K";
    }
    note_terminal_restore(output_.fd(), bytes);
    noted_ = wanted;
}

// After a stop the terminal holds whatever the shell wrote on it meanwhile:
// nothing on it is known any more, so every cell is drawn again, the cursor
// placed and the colours set from scratch.
void TerminalRenderer::forget_terminal() {
    std::fill(row_known_.begin(), row_known_.end(), false);
    forget_cursor();
    colours_.known = false;
}

// The terminal moves the rows the display moved, if any row survives them;
// a scrolling region makes it move exactly the display's band.
void TerminalRenderer::send_scrolls() {
    const Scrolls scrolls = scrolls_;
    scrolls_ = Scrolls{};
    const int band_rows = scrolls.bottom_row - scrolls.top_row + 1;
    if (scrolls.count == 0 || scrolls.count >= band_rows) {
        return;  // nothing moved, or every row of the band is new anyway
    }
    bool keeps_known_row = false;
    for (int row = scrolls.top_row + scrolls.count; row <= scrolls.bottom_row; ++row) {
        keeps_known_row = keeps_known_row || row_known_[static_cast<std::size_t>(row - 1)];
    }
    if (!keeps_known_row) {
        return;  // the rows it would move are to be drawn whole anyway
    }
    Sequence region;
    region.add_parameter(scrolls.top_row);
    region.add_parameter(scrolls.bottom_row);
    output_.append(region.finish('r'));
    Sequence bottom;
    output_.append(cursor_position(bottom, scrolls.bottom_row, 1));
    for (int step = 0; step < scrolls.count; ++step) {
        output_.append("\x1b" "D");
    }
    output_.append("\x1b[r");
    forget_cursor();

    const int kept_rows = band_rows - scrolls.count;
    const std::size_t row_bytes = 2 * static_cast<std::size_t>(columns_);
    std::memmove(shown_row(scrolls.top_row), shown_row(scrolls.top_row + scrolls.count),
                 row_bytes * static_cast<std::size_t>(kept_rows));
    for (int row = scrolls.top_row; row <= scrolls.bottom_row; ++row) {
        const auto index = static_cast<std::size_t>(row - 1);
        // The rows the terminal brought in are blank in a colour not worth tracking.
        row_known_[index] = row - scrolls.top_row < kept_rows && row_known_[index + static_cast<std::size_t>(scrolls.count)];
    }
}

void TerminalRenderer::draw_row(int row) {
    const std::size_t row_bytes = 2 * static_cast<std::size_t>(columns_);
    const std::uint8_t* wanted = display_.row_cells(row);
    std::uint8_t* shown = shown_row(row);
    const auto index = static_cast<std::size_t>(row - 1);
    const bool known = row_known_[index];
    if (known && std::memcmp(shown, wanted, row_bytes) == 0) {
        return;
    }
    int column = 1;
    while (column <= columns_) {
        if (known && look_alike(shown + 2 * (column - 1), wanted + 2 * (column - 1))) {
            ++column;
            continue;
        }
        move_to(row, column);
        column = draw_span(column, wanted, shown, known);
    }
    // Every cell is now sent or looks as the display's does: take the display's.
    std::memcpy(shown, wanted, row_bytes);
    row_known_[index] = true;
}

// Sends cells from a changed one on, across short runs of unchanged ones, and
// gives the column where the next change may start.
int TerminalRenderer::draw_span(int column, const std::uint8_t* wanted, const std::uint8_t* shown, bool known) {
    const auto alike = [&](int at) { return known && look_alike(shown + 2 * (at - 1), wanted + 2 * (at - 1)); };
    while (column <= columns_) {
        put_cell(wanted[2 * (column - 1)], wanted[2 * (column - 1) + 1]);
        ++column;
        int unchanged = 0;
        while (column + unchanged <= columns_ && alike(column + unchanged)) {
            ++unchanged;
        }
        if (column + unchanged > columns_ || unchanged > max_resent_gap) {
            return column + unchanged;
        }
    }
    return column;
}

void TerminalRenderer::put_cell(std::uint8_t character, std::uint8_t attribute) {
    set_colours(attribute, is_blank(character));
    const Utf8Glyph& glyph = cp437_glyph(character);
    output_.append_padded(glyph.bytes.data(), glyph.size);
    ++cursor_column_;
}

void TerminalRenderer::move_to(int row, int column) {
    const bool known = cursor_row_ != 0;
    if (known && cursor_row_ == row && cursor_column_ == column) {
        return;
    }
    Sequence sequence;
    if (known && column == 1 && cursor_row_ == row) {
        output_.append('\r');
    } else if (known && column == 1 && cursor_row_ + 1 == row) {
        output_.append("\r\n");
    } else if (known && cursor_row_ == row && cursor_column_ < column && cursor_column_ <= columns_) {
        if (column - cursor_column_ != 1) {
            sequence.add_number(column - cursor_column_);
        }
        output_.append(sequence.finish('C'));
    } else {
        output_.append(cursor_position(sequence, row, column));
    }
    cursor_row_ = row;
    cursor_column_ = column;
}

void TerminalRenderer::set_colours(std::uint8_t attribute, bool blank) {
    // Most cells follow one in the same colours: nothing to send.
    if (!colours_.known || attribute != colours_.attribute) {
        change_colours(attribute, blank);
    }
}

void TerminalRenderer::change_colours(std::uint8_t attribute, bool blank) {
    const int foreground = foreground_of(attribute);
    const int background = background_of(attribute);
    const bool blink = blinks(attribute) && !blank;
    if (!colours_.known || background != colours_.background ||
        (!blank && (foreground != colours_.foreground || blink != colours_.blink))) {
        send_colours(foreground, background, blink, blank);
    }
    // A blank may leave the foreground as it was: then the colours are no attribute's.
    const bool exact = colours_.foreground == foreground && colours_.blink == blinks(attribute);
    colours_.attribute = exact ? attribute : no_attribute;
}

void TerminalRenderer::send_colours(int foreground, int background, bool blink, bool blank) {
    Sequence sequence;
    if (!colours_.known) {
        sequence.add_parameter(0);
        if (blink) {
            sequence.add_parameter(5);
        }
        sequence.add_parameter(ansi_foreground_code(foreground));
        sequence.add_parameter(ansi_background_code(background));
        colours_.known = true;
        colours_.foreground = foreground;
        colours_.background = background;
        colours_.blink = blink;
    } else {
        if (!blank && blink != colours_.blink) {
            sequence.add_parameter(blink ? 5 : 25);
            colours_.blink = blink;
        }
        if (!blank && foreground != colours_.foreground) {
            sequence.add_parameter(ansi_foreground_code(foreground));
            colours_.foreground = foreground;
        }
        if (background != colours_.background) {
            sequence.add_parameter(ansi_background_code(background));
            colours_.background = background;
        }
    }
    if (sequence.has_parameters()) {
        output_.append(sequence.finish('m'));
    }
}

void TerminalRenderer::reset_colours() {
    output_.append("\x1b[0m");
    colours_.known = false;
}

std::uint8_t* TerminalRenderer::shown_row(int row) {
    return shown_.data() + 2 * static_cast<std::size_t>(columns_) * static_cast<std::size_t>(row - 1);
}

}  // namespace zedar
