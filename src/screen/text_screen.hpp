#pragma once
// The PC text screen the preview draws on: a cursor that writes and scrolls
// inside the text view (every row but the last), line ends, the control
// characters the BIOS teletype honoured, and the current colour. It works on
// the shown page of a display reached through its video BIOS.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pc/video_bios.hpp"
#include "screen/screen.hpp"
#include "screen/screen_colour.hpp"

namespace zedar {

class TextScreen final : public Screen {
public:
    // The cursor starts on row 1, column 1, the colour light grey on black.
    explicit TextScreen(VideoBios& display);

    // Where the operating system left the cursor; a row below the text view
    // counts as its last row, a column past the row as the waiting position.
    void place_cursor(int row, int column);

    void clear_screen() override;
    void set_screen_colour(std::string_view colour_code) override;
    void show_text(std::string_view text) override;
    void show_line(std::string_view text) override;
    int cursor_row() const override;

    // 1 to columns + 1; columns + 1 is the waiting position after the last column.
    int cursor_column() const { return column_; }
    int view_rows() const { return view_rows_; }
    std::uint8_t current_attribute() const { return attribute_; }

private:
    void show_character(std::uint8_t code);
    std::size_t show_glyph_run(std::string_view text);
    void show_glyph(std::uint8_t code);
    void show_tab();
    void line_end();
    void move_right();
    void move_left();
    bool at_waiting_position() const { return column_ == columns_ + 1; }
    void place_hardware_cursor();

    VideoBios& display_;
    bool monochrome_on_ega_;  // the adapter's mode, which a run never changes
    int columns_;
    int view_rows_;
    int row_ = 1;
    int column_ = 1;
    ScreenColour colour_;
    std::uint8_t attribute_ = attribute_byte(ScreenColour{});  // of colour_, made once per colour change
};

}  // namespace zedar
