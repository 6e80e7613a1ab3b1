/*
 * Keeps a terminal looking like the emulated display while sending few bytes. Until the first
 * clear it only passes on cells and text at the terminal's current line; that clear turns
 * mirroring on, and single cell writes then wait until a clear, scroll, bell or finish calls
 * draw_changes. This compares the display's cells with shown_, the record of what the terminal
 * last got, and sends those that look different. The cursor fields and colours_ record the
 * terminal's own state, so they must be forgotten whenever that state is no longer certain.
 */
#include "platform/terminal_renderer.hpp"

#include <array>
#include <string>

#include "platform/cp437.hpp"

namespace zedar {
namespace {

// Cells are held in 32 bits so that this value can never equal a real 16-bit cell.
constexpr std::int32_t unknown_cell = -1;
// Unchanged cells between two changes are sent again when that is cheaper
// than a cursor move over them.
constexpr int max_resent_gap = 4;

// The PC counts blue as 1 and red as 4, ANSI the other way round, so those two bits change places:
// PC 1 becomes 4, and PC 6 becomes 3.
constexpr std::array<int, 8> ansi_order = {0, 4, 2, 6, 1, 5, 3, 7};

std::uint8_t character_of(std::int32_t cell) { return static_cast<std::uint8_t>(cell & 0xFF); }
std::uint8_t attribute_of(std::int32_t cell) { return static_cast<std::uint8_t>((cell >> 8) & 0xFF); }
int foreground_of(std::uint8_t attribute) { return attribute & 0x0F; }
int background_of(std::uint8_t attribute) { return (attribute >> 4) & 0x07; }
bool blinks(std::uint8_t attribute) { return (attribute & 0x80) != 0; }

// A blank shows only its background: its foreground and blinking cannot be seen.
bool is_blank(std::uint8_t character) { return character == ' ' || character == 0; }

bool look_alike(std::int32_t shown, std::int32_t wanted) {
    if (shown == unknown_cell) {
        return false;
    }
    const auto shown_character = character_of(shown);
    const auto wanted_character = character_of(wanted);
    if (is_blank(shown_character) && is_blank(wanted_character)) {
        // So 0720h and 0700h look alike, while 0720h and 1720h do not.
        return background_of(attribute_of(shown)) == background_of(attribute_of(wanted));
    }
    return shown == wanted;
}

void append_number(std::string& bytes, int value) { bytes += std::to_string(value); }

std::string cursor_position(int row, int column) {
    std::string bytes = "\x1b[";
    // Numbers left out count as 1: the top left corner is ESC[H, row 5 column 1 is ESC[5H, and row
    // 1 column 10 is ESC[1;10H.
    if (row != 1 || column != 1) {
        append_number(bytes, row);
    }
    if (column != 1) {
        bytes += ';';
        append_number(bytes, column);
    }
    bytes += 'H';
    return bytes;
}

}  // namespace

int ansi_foreground_code(int pc_colour) {
    // The bright colours 8 to 15 have codes of their own from 90: PC 12 gives 91, PC 4 gives 31.
    const int base = pc_colour >= 8 ? 90 : 30;
    return base + ansi_order[static_cast<std::size_t>(pc_colour & 7)];
}

int ansi_background_code(int pc_colour) { return 40 + ansi_order[static_cast<std::size_t>(pc_colour & 7)]; }

TerminalRenderer::TerminalRenderer(const PcDisplay& display, TerminalOutput& output)
    : display_(display),
      output_(output),
      columns_(display.columns()),
      rows_(display.rows()),
      shown_(static_cast<std::size_t>(columns_ * rows_), unknown_cell) {}

void TerminalRenderer::put_cells_here(int row, int first_column, int count) {
    if (mirroring_) {
        return;  // the mirror draws them with the rest
    }
    output_.append('\r');
    // The terminal's row is not known here, so the column is reached from the line's start:
    // first_column 5 sends ESC[4C. The row argument only picks the display row to read.
    if (first_column > 1) {
        output_.append("\x1b[" + std::to_string(first_column - 1) + "C");
    }
    colours_.known = false;
    for (int column = first_column; column < first_column + count && column <= columns_; ++column) {
        const auto cell = display_.cell(row, column);
        const auto character = static_cast<std::uint8_t>(cell & 0xFF);
        set_colours(static_cast<std::uint8_t>(cell >> 8), false);
        output_.append(cp437_utf8(character));
    }
    output_.append("\x1b[0m");
    colours_.known = false;
}

void TerminalRenderer::put_text_here(std::string_view text, std::uint8_t attribute) {
    if (mirroring_) {
        return;
    }
    colours_.known = false;
    set_colours(attribute, false);
    output_.append(cp437_text_utf8(text));
    output_.append("\x1b[0m");
    colours_.known = false;
}

void TerminalRenderer::before_clear() {
    if (mirroring_) {
        // The menu on screen is complete: let the terminal show it before the next.
        draw_changes();
        // No clear is sent to the terminal. shown_ keeps the finished menu, so the next one costs
        // only the cells that differ from it.
        output_.flush();
        return;
    }
    mirroring_ = true;
    // Output before mirroring left the cursor and colours anywhere. shown_ is still all unknown at
    // this point, so the first drawing sends the whole screen.
    forget_cursor();
    colours_.known = false;
}

void TerminalRenderer::before_scroll(int top_row, int bottom_row) {
    if (!mirroring_) {
        return;  // the terminal scrolls its own lines
    }
    // Changes not yet sent must go out first, or the top row would leave the display without ever
    // being shown.
    draw_changes();
    // A scrolling region makes the terminal move exactly the rows the display moves.
    std::string bytes = "\x1b[" + std::to_string(top_row) + ";" + std::to_string(bottom_row) + "r";
    bytes += cursor_position(bottom_row, 1);
    // The literal is split because D is a hex digit and would otherwise be read as part of the
    // \x1b escape. ESC D on the region's bottom row scrolls it up by one, and ESC[r makes the
    // whole screen the region again.
    bytes += "\x1b" "D\x1b[r";
    output_.append(bytes);
    // Setting a scrolling region also moves the terminal's cursor.
    forget_cursor();
    for (int row = top_row; row < bottom_row; ++row) {
        for (int column = 1; column <= columns_; ++column) {
            shown_[index(row, column)] = shown_[index(row + 1, column)];
        }
    }
    for (int column = 1; column <= columns_; ++column) {
        // What colours the terminal gives the new row is not certain, so it is sent in full at the
        // next drawing.
        shown_[index(bottom_row, column)] = unknown_cell;
    }
}

void TerminalRenderer::bell() {
    draw_changes();  // the bell rings after what was shown before it
    output_.append('\a');
}

void TerminalRenderer::finish() {
    if (mirroring_) {
        draw_changes();
        move_to(display_.cursor_row(), display_.cursor_column());
        output_.append("\x1b[0m");  // the shell's prompt comes in its own colours
        colours_.known = false;
    }
    output_.flush();
}

void TerminalRenderer::draw_changes() {
    if (!mirroring_) {
        return;
    }
    for (int row = 1; row <= rows_; ++row) {
        draw_row(row);
    }
}

void TerminalRenderer::draw_row(int row) {
    int column = 1;
    while (column <= columns_) {
        if (shows(row, column)) {
            ++column;
            continue;
        }
        // The cell at this column is known to differ, which draw_span relies on: it sends its
        // first cell without looking.
        move_to(row, column);
        column = draw_span(row, column);
    }
}

// Sends cells from a changed one on, across short runs of unchanged ones, and
// gives the column where the next change may start.
int TerminalRenderer::draw_span(int row, int column) {
    while (column <= columns_) {
        put_cell(row, column);
        ++column;
        int unchanged = 0;
        while (column + unchanged <= columns_ && shows(row, column + unchanged)) {
            ++unchanged;
        }
        // With changes in columns 10 and 13, the two cells between are sent again. With changes in
        // 10 and 16, the gap is five, so the span ends and 16 is returned. An unchanged end of the
        // row is not sent.
        if (column + unchanged > columns_ || unchanged > max_resent_gap) {
            return column + unchanged;
        }
    }
    return column;
}

bool TerminalRenderer::shows(int row, int column) const {
    return look_alike(shown_[index(row, column)], display_.cell(row, column));
}

void TerminalRenderer::put_cell(int row, int column) {
    const auto cell = display_.cell(row, column);
    const auto character = character_of(cell);
    set_colours(attribute_of(cell), is_blank(character));
    output_.append(cp437_utf8(character));
    shown_[index(row, column)] = cell;
    // After the last column this becomes columns_ + 1, a place where the terminal's cursor cannot
    // really be.
    ++cursor_column_;
}

void TerminalRenderer::move_to(int row, int column) {
    // Row 0 stands for a cursor that was forgotten; then only the absolute move at the end will
    // do.
    const bool known = cursor_row_ != 0;
    if (known && cursor_row_ == row && cursor_column_ == column) {
        return;
    }
    if (known && column == 1 && cursor_row_ == row) {
        output_.append('\r');
    } else if (known && column == 1 && cursor_row_ + 1 == row) {
        output_.append("\r\n");
    } else if (known && cursor_row_ == row && cursor_column_ < column && cursor_column_ <= columns_) {
        // From column 5 to 9 this sends ESC[4C, and a single step sends ESC[C. A cursor past the
        // last column is kept out by the test above, as a step counted from there would be one
        // short.
        output_.append("\x1b[" + (column - cursor_column_ == 1 ? std::string() : std::to_string(column - cursor_column_)) + "C");
    } else {
        output_.append(cursor_position(row, column));
    }
    cursor_row_ = row;
    cursor_column_ = column;
}

void TerminalRenderer::set_colours(std::uint8_t attribute, bool blank) {
    const int foreground = foreground_of(attribute);
    const int background = background_of(attribute);
    const bool blink = blinks(attribute) && !blank;
    std::string parameters;
    const auto add = [&parameters](int code) {
        if (!parameters.empty()) {
            parameters += ';';
        }
        append_number(parameters, code);
    };
    if (!colours_.known) {
        // With nothing known, a reset comes first and everything is then set: attribute 1Eh gives
        // 0;93;44. Going on to 1Fh sends only 97.
        add(0);
        if (blink) {
            add(5);
        }
        add(ansi_foreground_code(foreground));
        add(ansi_background_code(background));
        colours_ = Colours{.known = true, .foreground = foreground, .background = background, .blink = blink};
    } else {
        if (!blank && blink != colours_.blink) {
            add(blink ? 5 : 25);
            colours_.blink = blink;
        }
        // A blank leaves the foreground and blinking as they are, and colours_ keeps the old
        // values, so the next visible character still sets what it needs.
        if (!blank && foreground != colours_.foreground) {
            add(ansi_foreground_code(foreground));
            colours_.foreground = foreground;
        }
        if (background != colours_.background) {
            add(ansi_background_code(background));
            colours_.background = background;
        }
    }
    if (!parameters.empty()) {
        output_.append("\x1b[" + parameters + "m");
    }
}

std::size_t TerminalRenderer::index(int row, int column) const {
    return static_cast<std::size_t>((row - 1) * columns_ + (column - 1));
}

}  // namespace zedar
