/*
 * Follows the screen's cursor by counting: glyphs advance the column, and line ends and wraps both
 * pass through line_end. menu_screen_rows runs a menu through these rules.
 */
#include "view/screen_flow.hpp"

namespace zedar {

bool ScreenFlow::piece_starts_row(std::size_t length) const {
    // At 80 columns with the cursor in column 71, 80 + 1 - 71 leaves ten cells: ten bytes stay,
    // eleven move down.
    return column_ != 1 && length > static_cast<std::size_t>(columns_ + 1 - column_);
}

void ScreenFlow::line_end() {
    column_ = 1;
    ++rows_started_;
}

bool ScreenFlow::glyph() {
    // A full row wraps when the next glyph comes, so a line end right after column 80 starts one
    // row, not two.
    const bool wraps = column_ == columns_ + 1;
    if (wraps) {
        line_end();
    }
    ++column_;
    return wraps;
}

// The row count stays, so rows from before a clear count as well.
void ScreenFlow::clear() { column_ = 1; }

namespace {

class RowCount final : public MenuDrawing {
public:
    explicit RowCount(int columns) : flow(columns) {}

    void clear() override { flow.clear(); }
    void colour(std::string_view) override {}
    void line_end() override { flow.line_end(); }
    void text(std::string_view bytes) override {
        if (flow.piece_starts_row(bytes.size())) {
            flow.line_end();
        }
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            flow.glyph();
        }
    }

    ScreenFlow flow;
};

}  // namespace

long long menu_screen_rows(std::string_view menu_bytes, int columns) {
    RowCount count(columns);
    read_menu(menu_bytes, count);
    return count.flow.rows_started() + 1;
}

}  // namespace zedar
