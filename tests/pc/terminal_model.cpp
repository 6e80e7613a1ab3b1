/*
 * Turns a stream of terminal output into a grid of cells that a test can compare with what it
 * expected. Bytes gather in pending_ until they form one whole unit: a glyph goes to the grid in
 * the current pen, a control byte or escape sequence moves the cursor, scrolls, erases or changes
 * the pen. Because pending_ outlives a call, the stream may be cut anywhere between two feeds.
 * What the model does not know is added to faults_ and reading goes on. Rows and columns count
 * from 1, while cells_ is one flat array, row after row.
 */
#include "pc/terminal_model.hpp"

#include <algorithm>

namespace zedar::testing_terminal {

TerminalModel::TerminalModel(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns * rows)), bottom_(rows) {}

// Nothing is checked here: the row must be 1 to rows_ and the column 1 to columns_. With 80
// columns, row 2 column 3 is index 82.
const ModelCell& TerminalModel::cell(int row, int column) const {
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + (column - 1))];
}

void TerminalModel::feed(std::string_view bytes) {
    for (const char byte : bytes) {
        // Tested before the byte joins pending_, so it works in the middle of a sequence or of a
        // glyph.
        if (byte == '\x18') {
            pending_.clear();  // CAN ends a sequence cut off, and shows nothing
            continue;
        }
        pending_ += byte;
        const auto lead = static_cast<unsigned char>(pending_[0]);
        if (lead == 0x1B) {
            if (pending_.size() == 1) {
                continue;
            }
            if (pending_[1] == 'D') {
                scroll_region_up();  // index at the bottom margin
                pending_.clear();
            } else if (pending_[1] != '[') {
                faults_.push_back("escape " + pending_);
                pending_.clear();
            } else if (pending_.size() > 2 && pending_.back() >= 0x40 && pending_.back() <= 0x7E) {
                // A size above 2 is required because '[' itself lies in the range of final bytes.
                // Cutting off ESC, '[' and the last byte leaves "3;5" and 'H' of ESC[3;5H.
                control_sequence(std::string_view(pending_).substr(2, pending_.size() - 3), pending_.back());
                pending_.clear();
            }
            continue;
        }
        if (lead < 0x20 || lead == 0x7F) {
            if (lead == '\r') {
                column_ = 1;
                wrap_pending_ = false;
            } else if (lead == '\n') {
                line_feed();
            } else if (lead == '\a') {
                ++bells_;
            } else {
                faults_.push_back("control byte " + std::to_string(lead));
            }
            pending_.clear();
            continue;
        }
        // Worked out from the first pending byte, so it stays the same while the rest arrive: C3h
        // gives 2. A first byte of 80h to BFh gives 0.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0) {
            faults_.push_back("byte " + std::to_string(lead) + " outside UTF-8");
            pending_.clear();
        } else if (pending_.size() == length) {
            put(pending_);
            pending_.clear();
        }
    }
}

// The wrap is put off: a glyph in the last column leaves the cursor there, and only the next glyph
// moves down, so filling the last row does not scroll by itself.
void TerminalModel::put(const std::string& glyph) {
    if (wrap_pending_) {
        column_ = 1;
        line_feed();
    }
    auto& target = cells_[static_cast<std::size_t>((row_ - 1) * columns_ + (column_ - 1))];
    target = pen_;
    target.glyph = glyph;
    if (column_ == columns_) {
        wrap_pending_ = true;
    } else {
        ++column_;
    }
}

// The column is kept. Below the region, on the screen's last row, nothing moves.
void TerminalModel::line_feed() {
    wrap_pending_ = false;
    if (row_ == bottom_) {
        scroll_region_up();
    } else if (row_ < rows_) {
        ++row_;
    }
}

// Index also comes here from any row, and away from the bottom margin it only steps down.
void TerminalModel::scroll_region_up() {
    if (row_ != bottom_) {
        row_ = std::min(row_ + 1, rows_);
        return;
    }
    // Going from the top down, each row is copied before it is overwritten. With a region of 1 to
    // 24, row 25 is left alone.
    for (int row = top_; row < bottom_; ++row) {
        for (int column = 1; column <= columns_; ++column) {
            cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)] =
                cells_[static_cast<std::size_t>(row * columns_ + column - 1)];
        }
    }
    for (int column = 1; column <= columns_; ++column) {
        ModelCell blank;
        blank.background = pen_.background;  // the new line takes the background in use
        cells_[static_cast<std::size_t>((bottom_ - 1) * columns_ + column - 1)] = blank;
    }
}

// Takes digits and semicolons only. An empty field counts as 0: ";5" gives 0 and 5, while an empty
// string gives no values at all.
std::vector<int> TerminalModel::numbers(std::string_view parameters) const {
    std::vector<int> values{0};
    bool any = false;
    for (const char c : parameters) {
        if (c == ';') {
            values.push_back(0);
        } else {
            values.back() = values.back() * 10 + (c - '0');
            any = true;
        }
    }
    if (!any && values.size() == 1) {
        values.clear();
    }
    return values;
}

void TerminalModel::control_sequence(std::string_view parameters, char final_byte) {
    const auto values = numbers(parameters);
    // A zero counts as left out, so ESC[24H goes to row 24, column 1.
    const auto value_or = [&values](std::size_t index, int fallback) {
        return index < values.size() && values[index] != 0 ? values[index] : fallback;
    };
    switch (final_byte) {
    case 'H':
        row_ = std::clamp(value_or(0, 1), 1, rows_);
        column_ = std::clamp(value_or(1, 1), 1, columns_);
        wrap_pending_ = false;
        break;
    case 'C':
        if (wrap_pending_) {
            faults_.push_back("cursor forward with the wrap pending");
        }
        column_ = std::min(columns_, column_ + value_or(0, 1));
        break;
    case 'K':
        // Erases from the cursor to the end of the row, and the cursor stays where it is.
        for (int column = column_; column <= columns_; ++column) {
            ModelCell blank;
            blank.background = pen_.background;
            cells_[static_cast<std::size_t>((row_ - 1) * columns_ + column - 1)] = blank;
        }
        break;
    case 'm':
        select_graphic_rendition(parameters);
        break;
    case 'r':
        // Without numbers the region is the whole screen again. The margins must lie within the
        // screen, as scrolling indexes cells_ by them.
        top_ = value_or(0, 1);
        bottom_ = value_or(1, rows_);
        row_ = 1;
        column_ = 1;
        wrap_pending_ = false;
        break;
    default:
        faults_.push_back(std::string("sequence ") + std::string(parameters) + final_byte);
    }
}

void TerminalModel::select_graphic_rendition(std::string_view parameters) {
    auto values = numbers(parameters);
    if (values.empty()) {
        values.push_back(0);
    }
    // Applied from left to right, so "0;97;44" first resets the pen and then sets both colours.
    for (const int value : values) {
        if (value == 0) {
            pen_ = ModelCell{};
        } else if (value == 5) {
            pen_.blink = true;
        } else if (value == 25) {
            pen_.blink = false;
        } else if ((value >= 30 && value <= 37) || (value >= 90 && value <= 97) || value == 39) {
            pen_.foreground = value;
        } else if ((value >= 40 && value <= 47) || value == 49) {
            pen_.background = value;
        } else {
            faults_.push_back("rendition " + std::to_string(value));
        }
    }
}

}  // namespace zedar::testing_terminal
