#pragma once
// Where the text screen's cursor goes as a menu is shown, followed without a
// screen: the column, the line ends a piece of text makes, and the rows it
// fills. The ANSI art writer uses it to put its line ends exactly where the
// screen makes them; the menu check uses it to bound the rows a file fills.
#include <cstddef>
#include <string_view>

#include "view/menu_reading.hpp"

namespace zedar {

class ScreenFlow {
public:
    explicit ScreenFlow(int columns) : columns_(columns) {}

    // Whether a piece of this many bytes starts on the next row first: it
    // does not fit the rest of the row and the cursor is not in column 1.
    bool piece_starts_row(std::size_t length) const;
    void line_end();
    // One glyph; true when the row was full and the glyph went to the next row.
    bool glyph();
    void clear();

    int column() const { return column_; }  // columns + 1: the row is full
    long long rows_started() const { return rows_started_; }

private:
    int columns_;
    int column_ = 1;
    long long rows_started_ = 0;  // line ends since the start, the wraps included
};

// The screen rows a menu fills on a screen of that width, counting from
// its first row: what the screen scrolls through, whatever it shows at the end.
long long menu_screen_rows(std::string_view menu_bytes, int columns);

}  // namespace zedar
