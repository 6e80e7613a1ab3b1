/*
 * Checks the simulated PC text screen through what a DOS program could observe: the BIOS data
 * area, the character cells and the cursor. Text gets there by DirectScreenWrite or write_cell and
 * is read back with cell, as a word with the attribute in the high byte and the character in the
 * low one. Rows and columns count from 1. The later tests cover the listener called ahead of a
 * scroll and the limits put on a terminal's size.
 */
#include "platform/pc_display.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "screen/direct_screen_write.hpp"

namespace zedar {
namespace {

TEST(PcDisplay, BiosDataAreaDescribesAColourScreen) {
    PcDisplay display(80, 25);
    EXPECT_EQ(display.bios_byte(bios_video_mode), 3);
    EXPECT_EQ(display.bios_word(bios_screen_columns), 80);
    // The cells take only 80 * 25 * 2 = 4000 bytes, so the length of a page cannot be worked out
    // from its rows and columns.
    EXPECT_EQ(display.bios_word(bios_page_length), 4096);
    EXPECT_EQ(display.bios_word(bios_controller_port), 0x3D4);
    EXPECT_EQ(display.bios_byte(bios_screen_rows_less_one), 24);
    EXPECT_FALSE(display.monochrome_on_ega());
}

TEST(PcDisplay, MonochromeAdaptersAreInModeSeven) {
    PcDisplay plain(80, 25, DisplayAdapter::monochrome);
    EXPECT_EQ(plain.bios_word(bios_controller_port), 0x3B4);
    EXPECT_EQ(plain.bios_byte(bios_video_mode), 7);
    EXPECT_FALSE(plain.monochrome_on_ega());
    // Both adapters are monochrome, so only this flag tells the EGA one from the plain one here.
    EXPECT_TRUE(PcDisplay(80, 25, DisplayAdapter::ega_monochrome).monochrome_on_ega());
}

TEST(PcDisplay, BannerWrittenWithRetraceWaitsLandsOnPageZero) {
    PcDisplay display(80, 25);
    display.set_cursor(5, 1);
    DirectScreenWrite(display, "ZEDAR V1.0a", 5, 1, 2, 0, 0);
    EXPECT_EQ(display.cell(5, 1), 0x0200 | 'Z');
    EXPECT_EQ(display.cell(5, 11), 0x0200 | 'a');
    // The 11 characters fill columns 1 to 11; column 12 must still be the blank of a fresh screen,
    // a space in attribute 7.
    EXPECT_EQ(display.cell(5, 12), 0x0720);
    EXPECT_EQ(display.cursor_row(), 5);
    EXPECT_EQ(display.cursor_column(), 1);
    EXPECT_TRUE(display.interrupts_enabled());
}

TEST(PcDisplay, SecondPageIsNotShown) {
    PcDisplay display(80, 25);
    DirectScreenWrite(display, "hidden", 1, 1, 7, 1, 0);
    EXPECT_EQ(display.cell(1, 1), 0x0720);
    // The third argument of cell picks the page, and without it page 0 is read.
    EXPECT_EQ(display.cell(1, 1, 1), 0x0700 | 'h');
}

TEST(PcDisplay, MonochromeShowsEveryPageOnTheScreen) {
    PcDisplay display(80, 25, DisplayAdapter::monochrome);
    DirectScreenWrite(display, "seen", 3, 2, 7, 1, 0);
    // The same kind of write to page 1 as in the test above, yet here it shows up in the cell read
    // without a page.
    EXPECT_EQ(display.cell(3, 2), 0x0700 | 's');
}

TEST(PcDisplay, ListenerSeesTheScreenBeforeItScrolls) {
    struct Watcher final : DisplayListener {
        explicit Watcher(const PcDisplay& display) : display(display) {}
        void before_clear() override {}
        void before_scroll(int top, int bottom) override {
            top_row = top;
            bottom_row = bottom;
            // Read inside the callback, because once scroll_up returns row 2 holds the 'c' from
            // row 3.
            seen = display.character_at(2, 1);
        }
        void bell() override {}
        const PcDisplay& display;
        int top_row = 0;
        int bottom_row = 0;
        std::uint8_t seen = 0;
    };
    PcDisplay display(80, 25);
    Watcher watcher(display);
    display.set_listener(&watcher);
    display.write_cell(2, 1, 'b', 7);
    display.write_cell(3, 1, 'c', 7);
    display.scroll_up(1, 24, 0x1F);
    EXPECT_EQ(watcher.seen, 'b');
    EXPECT_EQ(watcher.top_row, 1);
    EXPECT_EQ(watcher.bottom_row, 24);
    EXPECT_EQ(display.character_at(2, 1), 'c');
    // The row freed at the bottom is filled with spaces (0x20) in the attribute given to
    // scroll_up.
    EXPECT_EQ(display.cell(24, 80), 0x1F20);
}

struct SizeCase {
    const char* name;
    int columns;
    int rows;
    int fitted_columns;
    int fitted_rows;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class DisplaySizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(DisplaySizeTest, TerminalSizeIsKeptInsideWhatTheBiosCanHold) {
    const auto size = fit_display_size(GetParam().columns, GetParam().rows);
    EXPECT_EQ(size.columns, GetParam().fitted_columns);
    EXPECT_EQ(size.rows, GetParam().fitted_rows);
    // Every cell of the fitted page lies inside one segment.
    EXPECT_LE(size.columns * size.rows * 2, 0xFF00);
}

// A size of zero falls back to 80 by 25. Rows end at 256, since the BIOS byte holds one less, and
// do not go below 2.
INSTANTIATE_TEST_SUITE_P(Sizes, DisplaySizeTest,
                         testing::Values(SizeCase{"Standard", 80, 25, 80, 25}, SizeCase{"Unknown", 0, 0, 80, 25},
                                         SizeCase{"Wide", 400, 60, 255, 60}, SizeCase{"WideAndTall", 300, 200, 255, 128},
                                         SizeCase{"Tall", 80, 1000, 80, 256}, SizeCase{"OneRow", 80, 1, 80, 2}),
                         [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zedar
