#pragma once
// A menu file drawn on the emulated PC screen the way the preview draws the
// menu while ZEDAR writes it: through the same text screen, so that line
// ends, a piece of text that does not fit the rest of its row, and the
// scrolling of the text view behave alike.
//
// One difference is deliberate: the text screen acts on a few control
// characters (bell, tab, cursor moves, a clear), but a file holds bytes, and
// the viewer shows what the file holds. Every byte of a piece is shown as its
// glyph, in one cell, so a name with a tab or an escape byte in it is seen
// as such and every row of a menu keeps its width.
#include <cstdint>
#include <string_view>

#include "pc/pc_display.hpp"
#include "pc/video_bios.hpp"
#include "screen/text_screen.hpp"

namespace zedar {

// The display as the text screen sees it, with one addition: the next cell
// written may be given the byte the screen would have acted on.
class GlyphPassage final : public VideoBios {
public:
    explicit GlyphPassage(PcDisplay& display) : display_(display) {}

    void replace_next_character(std::uint8_t character);

    int columns() const override { return display_.columns(); }
    int rows() const override { return display_.rows(); }
    bool monochrome_on_ega() const override { return display_.monochrome_on_ega(); }
    void write_cell(int row, int column, std::uint8_t character, std::uint8_t attribute) override;
    void scroll_up(int top_row, int bottom_row, std::uint8_t attribute) override {
        display_.scroll_up(top_row, bottom_row, attribute);
    }
    void clear_page(std::uint8_t attribute) override { display_.clear_page(attribute); }
    void set_cursor(int row, int column) override { display_.set_cursor(row, column); }
    void sound_bell() override { display_.sound_bell(); }

private:
    PcDisplay& display_;
    int replacement_ = -1;
};

class MenuScreen {
public:
    explicit MenuScreen(PcDisplay& display);
    MenuScreen(const MenuScreen&) = delete;
    MenuScreen& operator=(const MenuScreen&) = delete;

    // Every file starts on a clear screen in light grey on black, as the
    // first menu of a preview does, whatever the file before it left.
    void start_file();
    void draw(std::string_view menu_bytes);

    TextScreen& text_screen() { return screen_; }

private:
    GlyphPassage passage_;
    TextScreen screen_;
};

}  // namespace zedar
