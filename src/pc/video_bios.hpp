#pragma once
// The display services the text screen is built on, as the PC's video BIOS
// offered them: put a character with its attribute into a cell of the shown
// page, scroll a band of rows up, blank the page, place the hardware cursor,
// sound the bell. Rows and columns count from 1.
#include <cstdint>
#include <string_view>

namespace zedar {

class VideoBios {
public:
    virtual ~VideoBios() = default;
    virtual int columns() const = 0;
    virtual int rows() const = 0;
    // PC text mode 7 on an EGA: such a display cannot show a background colour.
    virtual bool monochrome_on_ega() const = 0;
    virtual void write_cell(int row, int column, std::uint8_t character, std::uint8_t attribute) = 0;
    // The characters in one attribute into the cells of a row from the column
    // on, as write_cell would put them one by one: what falls outside the
    // page is left out. A display may take the whole run at once.
    virtual void write_run(int row, int column, std::string_view characters, std::uint8_t attribute) {
        for (const char character : characters) write_cell(row, column++, static_cast<std::uint8_t>(character), attribute);
    }
    // Rows top_row+1 to bottom_row move up one row; bottom_row becomes blanks.
    virtual void scroll_up(int top_row, int bottom_row, std::uint8_t attribute) = 0;
    // Every cell of every row becomes a blank in the attribute.
    virtual void clear_page(std::uint8_t attribute) = 0;
    virtual void set_cursor(int row, int column) = 0;
    virtual void sound_bell() = 0;
};

}  // namespace zedar
