#include "view/menu_screen.hpp"

#include <algorithm>

#include "view/menu_reading.hpp"

namespace zedar {
namespace {

// The bytes the text screen acts on instead of showing them.
bool screen_acts_on(std::uint8_t byte) {
    switch (byte) {
    case 7:   // bell
    case 9:   // tab
    case 10:  // line feed
    case 11:  // home
    case 12:  // clear
    case 13:  // carriage return
    case 28:  // cursor right, left, up, down
    case 29:
    case 30:
    case 31:
        return true;
    default:
        return false;
    }
}

// A stand-in the text screen shows as one glyph in one cell, so that the
// cursor moves exactly as it does for the byte that replaces it.
constexpr char stand_in = ' ';

class ScreenDrawing final : public MenuDrawing {
public:
    ScreenDrawing(TextScreen& screen, GlyphPassage& passage) : screen_(screen), passage_(passage) {}

    void clear() override { screen_.clear_screen(); }
    void colour(std::string_view code) override { screen_.set_screen_colour(code); }
    void line_end() override { screen_.show_line(""); }

    // As show_text of the whole piece: a piece that does not fit the rest of
    // its row and does not start in column 1 begins on the next row; then
    // every byte goes into the next cell, a full row going on to the next.
    void text(std::string_view bytes) override {
        if (bytes.size() > cells_left() && screen_.cursor_column() != 1) {
            screen_.show_line("");
        }
        while (!bytes.empty()) {
            const auto byte = static_cast<std::uint8_t>(bytes.front());
            if (screen_acts_on(byte)) {
                passage_.replace_next_character(byte);
                screen_.show_text(std::string_view(&stand_in, 1));
                bytes.remove_prefix(1);
                continue;
            }
            // A run that fits the row goes in one call; at the waiting
            // position one byte at a time takes the line end first.
            const std::size_t room = std::max<std::size_t>(cells_left(), 1);
            const auto run_end = std::find_if(bytes.begin(), bytes.begin() + std::min(room, bytes.size()),
                                              [](char c) { return screen_acts_on(static_cast<std::uint8_t>(c)); });
            const auto length = static_cast<std::size_t>(run_end - bytes.begin());
            screen_.show_text(bytes.substr(0, length));
            bytes.remove_prefix(length);
        }
    }

private:
    std::size_t cells_left() const {
        return static_cast<std::size_t>(passage_.columns() + 1 - screen_.cursor_column());
    }

    TextScreen& screen_;
    GlyphPassage& passage_;
};

}  // namespace

void GlyphPassage::replace_next_character(std::uint8_t character) { replacement_ = character; }

void GlyphPassage::write_cell(int row, int column, std::uint8_t character, std::uint8_t attribute) {
    if (replacement_ >= 0) {
        character = static_cast<std::uint8_t>(replacement_);
        replacement_ = -1;
    }
    display_.write_cell(row, column, character, attribute);
}

MenuScreen::MenuScreen(PcDisplay& display) : passage_(display), screen_(passage_) {}

void MenuScreen::start_file() {
    screen_.set_screen_colour("@X07");
    screen_.clear_screen();
}

void MenuScreen::draw(std::string_view menu_bytes) {
    ScreenDrawing drawing(screen_, passage_);
    read_menu(menu_bytes, drawing);
}

}  // namespace zedar
