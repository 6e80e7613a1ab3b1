/*
 * Draws a menu on an emulated screen in memory and returns its rows from top to bottom. A listener
 * on the display copies each row about to scroll away, and the rows still on the screen are added
 * below those at the end.
 */
#include "view/screen_image.hpp"

#include "pc/pc_display.hpp"
#include "view/menu_screen.hpp"

namespace zedar {
namespace {

// Keeps each row the text view is about to lose; a clear forgets them, as
// the screen does.
class ScrolledRows final : public DisplayListener {
public:
    explicit ScrolledRows(const PcDisplay& display) : display_(display) {}

    void before_clear() override { rows.clear(); }
    // The row must be copied now, as the scroll overwrites it.
    void before_scroll(int top_row, int) override { rows.push_back(row_of(top_row)); }
    void bell() override {}

    ScreenRow row_of(int row) const {
        ScreenRow cells;
        cells.reserve(static_cast<std::size_t>(display_.columns()));
        for (int column = 1; column <= display_.columns(); ++column) {
            cells.push_back(display_.cell(row, column));
        }
        return cells;
    }

    std::vector<ScreenRow> rows;

private:
    const PcDisplay& display_;
};

}  // namespace

ScreenImage draw_menu_image(std::string_view menu_bytes) {
    PcDisplay display(image_columns, image_screen_rows);
    ScrolledRows scrolled(display);
    display.set_listener(&scrolled);
    MenuScreen screen(display);
    screen.start_file();
    screen.draw(menu_bytes);
    // The listener is destroyed before the display, so the display must not keep its address.
    display.set_listener(nullptr);

    ScreenImage image;
    image.columns = display.columns();
    image.rows = std::move(scrolled.rows);
    // Blank rows count too: 5 rows scrolled off give an image of 30.
    for (int row = 1; row <= display.rows(); ++row) {
        image.rows.push_back(scrolled.row_of(row));
    }
    return image;
}

}  // namespace zedar
