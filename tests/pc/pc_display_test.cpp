/*
 * Holds a simulated PC text display to the behaviour of the real machine's BIOS data, video memory
 * and scrolling. Most tests write through the BIOS-style calls, DirectScreenWrite or raw
 * segment:offset stores, then read back cells as words with the attribute in the high byte and the
 * character in the low one. Two tests compare instead of expecting fixed values: random operations
 * are mirrored in a plain byte array, and whole runs are matched against the same characters put
 * one at a time. Row epochs, which tell a mirror what to redraw, are checked separately, as are
 * the limits on the display's size.
 */
#include "pc/pc_display.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "screen/direct_screen_write.hpp"

namespace zedar {
namespace {

TEST(PcDisplay, BiosDataAreaDescribesAColourScreen) {
    PcDisplay display(80, 25);
    EXPECT_EQ(display.bios_byte(bios_video_mode), 3);
    EXPECT_EQ(display.bios_word(bios_screen_columns), 80);
    // A page of 80 x 25 two-byte cells needs 4000 bytes, but pages lie 4096 apart, so page 1
    // starts at offset 1000h of the segment.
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
    EXPECT_TRUE(PcDisplay(80, 25, DisplayAdapter::ega_monochrome).monochrome_on_ega());
}

TEST(PcDisplay, BannerWrittenWithRetraceWaitsLandsOnPageZero) {
    PcDisplay display(80, 25);
    display.set_cursor(5, 1);
    DirectScreenWrite(display, "ZEDAR V1.0a", 5, 1, 2, 0, 0);
    EXPECT_EQ(display.cell(5, 1), 0x0200 | 'Z');
    // The eleven characters fill columns 1 to 11, so column 12 must still hold the blank 0720h.
    // The cursor set beforehand must not move, since a direct write bypasses the BIOS cursor.
    EXPECT_EQ(display.cell(5, 11), 0x0200 | 'a');
    EXPECT_EQ(display.cell(5, 12), 0x0720);
    EXPECT_EQ(display.cursor_row(), 5);
    EXPECT_EQ(display.cursor_column(), 1);
    EXPECT_TRUE(display.interrupts_enabled());
}

TEST(PcDisplay, SecondPageIsNotShown) {
    PcDisplay display(80, 25);
    DirectScreenWrite(display, "hidden", 1, 1, 7, 1, 0);
    EXPECT_EQ(display.cell(1, 1), 0x0720);
    EXPECT_EQ(display.cell(1, 1, 1), 0x0700 | 'h');
}

// Memory outside the shown page is made only at the first store there:
// before it, and around that store after it, it holds blanks like the rest.
TEST(PcDisplay, MemoryOffThePageHoldsBlanksBeforeAndAfterAStore) {
    PcDisplay display(80, 25);
    EXPECT_EQ(display.cell(1, 1, 1), 0x0720);
    EXPECT_EQ(display.cell(25, 80, 7), 0x0720);
    EXPECT_EQ(display.cell(0, 80), 0x0720) << "row 0 wraps round to the segment's last word";
    // The low byte 42h goes to offset 1001h, the attribute of page 1's first cell, and the high
    // byte 41h to 1002h, the character of the second. Each cell keeps its other byte from the
    // blank, giving 4220h and 0741h.
    display.store_word(0xB800, 0x1001, 0x4142);  // astride two cells of page 1
    EXPECT_EQ(display.cell(1, 1, 1), 0x4220);
    EXPECT_EQ(display.cell(1, 2, 1), 0x0741);
    EXPECT_EQ(display.cell(1, 3, 1), 0x0720);
    EXPECT_EQ(display.cell(1, 1), 0x0720) << "the shown page is untouched";
    PcDisplay monochrome(80, 25, DisplayAdapter::monochrome);
    // Page 8 begins 8 x 4096 = 8000h bytes after B0000h, which is B8000h, the address this store
    // reaches.
    monochrome.store_word(0xB800, 0, 0x1F41);
    EXPECT_EQ(monochrome.cell(1, 1), 0x0720);
    EXPECT_EQ(monochrome.cell(1, 1, 8), 0x1F41) << "page 8 of the monochrome segment is the colour segment";
}

TEST(PcDisplay, MonochromeShowsEveryPageOnTheScreen) {
    PcDisplay display(80, 25, DisplayAdapter::monochrome);
    // The text is sent to page 1 but read back from page 0, unlike on the colour display, where
    // the same page number keeps it hidden.
    DirectScreenWrite(display, "seen", 3, 2, 7, 1, 0);
    EXPECT_EQ(display.cell(3, 2), 0x0700 | 's');
}

TEST(PcDisplay, ListenerSeesTheScreenBeforeItScrolls) {
    struct Watcher final : DisplayListener {
        explicit Watcher(const PcDisplay& display) : display(display) {}
        void before_clear() override {}
        void before_scroll(int top, int bottom) override {
            top_row = top;
            bottom_row = bottom;
            // Read during the call, not afterwards: once the scroll is done this cell holds the
            // 'c' from row 3, so a notice that came too late would show up here.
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
    // Row 24 is the bottom of the scrolled range, so it is the one blanked, with the new attribute
    // 1Fh.
    EXPECT_EQ(display.cell(24, 80), 0x1F20);
}

// Video memory as the PC had it: every byte in address order, from B0000h.
class LinearVideoMemory {
public:
    LinearVideoMemory() {
        for (std::size_t at = 0; at + 1 < bytes_.size(); at += 2) {
            bytes_[at] = ' ';
            bytes_[at + 1] = 0x07;
        }
    }
    // Addresses are linear, so a word at B000:FFFF carries on into C0000h. A word whose second
    // byte would fall past the array is dropped whole, as with B800:FFFF.
    void store(std::uint32_t address, std::uint16_t value) {
        if (address >= base && address + 1 < base + bytes_.size()) {
            bytes_[address - base] = static_cast<std::uint8_t>(value & 0xFF);
            bytes_[address + 1 - base] = static_cast<std::uint8_t>(value >> 8);
        }
    }
    // Has no range check: callers pass results of cell_address, whose even offset is at most
    // FFFEh, so both bytes lie inside the array.
    std::uint16_t load(std::uint32_t address) const {
        return static_cast<std::uint16_t>(bytes_[address - base] | (bytes_[address + 1 - base] << 8));
    }
    static std::uint32_t cell_address(int row, int column, int page) {
        // Row 2, column 1 of page 1 gives 4096 + 160 = 10A0h, hence address B90A0h. The mask keeps
        // the offset within the 64 KB colour segment.
        return 0xB8000 + ((static_cast<std::uint32_t>(page) * 4096 + static_cast<std::uint32_t>(((row - 1) * 80 + column - 1) * 2)) & 0xFFFF);
    }
    // Touches just the 4000 bytes of page 0's cells; the 96 bytes up to page 1 stay as they were,
    // and the comparison does not read them.
    void clear(std::uint8_t attribute) {
        for (int row = 1; row <= 25; ++row) {
            for (int column = 1; column <= 80; ++column) {
                store(cell_address(row, column, 0), static_cast<std::uint16_t>(' ' | (attribute << 8)));
            }
        }
    }
    // Rows are copied from the top down, so each is read before it is overwritten. With top equal
    // to bottom nothing is copied and that row is blanked; a range left empty by the clamping,
    // such as 26 to 26, changes nothing.
    void scroll_up(int top, int bottom, std::uint8_t attribute) {
        top = std::max(top, 1);
        bottom = std::min(bottom, 25);
        for (int row = top; row < bottom; ++row) {
            for (int column = 1; column <= 80; ++column) {
                store(cell_address(row, column, 0), load(cell_address(row + 1, column, 0)));
            }
        }
        if (top <= bottom) {
            for (int column = 1; column <= 80; ++column) {
                store(cell_address(bottom, column, 0), static_cast<std::uint16_t>(' ' | (attribute << 8)));
            }
        }
    }

private:
    static constexpr std::uint32_t base = 0xB0000;
    // 18000h bytes run from B0000h to C7FFFh: the 64 KB seen through segment B000h and the 64 KB
    // seen through B800h, which overlap by half.
    std::vector<std::uint8_t> bytes_ = std::vector<std::uint8_t>(0x18000);
};

// However the display keeps its rows after scrolling, every cell read and
// every store by address behaves as on the PC, where the rows lie one after
// the other: stores astride two rows, through the other segment's window
// onto the same memory, onto other pages.
TEST(PcDisplay, ScrolledScreenIsStillVideoMemoryInAddressOrder) {
    PcDisplay display(80, 25);
    LinearVideoMemory reference;
    // The fixed seed repeats the same sequence on each run with a given standard library, so a
    // reported round can be reproduced.
    std::mt19937 random(7);
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 300; ++round) {
        // Of the 41 equally likely values, 1 clears, 11 scroll, 14 write a cell and 15 store by
        // address; clears are kept rare so that scrolled states build up.
        const int what = pick(0, 40);
        const auto attribute = static_cast<std::uint8_t>(pick(0, 255));
        if (what == 0) {
            display.clear_page(attribute);
            reference.clear(attribute);
        } else if (what < 12) {
            // Rows 0 and 26 are off the page, so the clamping at both edges is exercised too.
            const int top = pick(0, 26);
            const int bottom = pick(top, 26);
            display.scroll_up(top, bottom, attribute);
            reference.scroll_up(top, bottom, attribute);
        } else if (what < 26) {
            const int row = pick(1, 25);
            const int column = pick(1, 80);
            const auto character = static_cast<std::uint8_t>(pick(0, 255));
            display.write_cell(row, column, character, attribute);
            reference.store(LinearVideoMemory::cell_address(row, column, 0),
                            static_cast<std::uint16_t>(character | (attribute << 8)));
        } else {
            const std::uint16_t segment = pick(0, 1) == 0 ? 0xB000 : 0xB800;
            // Three in four offsets fall near 8000h, where segment B000h reaches page 0: 7FFFh
            // puts its high byte into the first character, and offsets near 9000h reach page 1.
            // The remaining ones may land anywhere in the segment.
            const auto offset = static_cast<std::uint16_t>(pick(0, 3) == 0 ? pick(0, 0xFFFF) : pick(0x7F00, 0x9000));
            const auto value = static_cast<std::uint16_t>(pick(0, 0xFFFF));
            display.store_word(segment, offset, value);
            reference.store((std::uint32_t{segment} << 4) + offset, value);
        }
        // The shown page, its neighbour and the last of the sixteen 4096-byte pages in the
        // segment. Checking after every operation makes the failing round the one that caused the
        // difference.
        for (const int page : {0, 1, 15}) {
            for (int row = 1; row <= 25; ++row) {
                for (int column = 1; column <= 80; ++column) {
                    ASSERT_EQ(display.cell(row, column, page), reference.load(LinearVideoMemory::cell_address(row, column, page)))
                        << "round " << round << ", page " << page << ", row " << row << ", column " << column;
                }
            }
        }
    }
}

// A mirror learns from the epochs which rows changed since it last drew,
// whichever way they changed; a store to another page changes no row.
TEST(PcDisplay, RowsRememberTheEpochOfTheirLastChange) {
    PcDisplay display(80, 25);
    const auto epoch = display.begin_epoch();
    // Captures the first epoch by value, so later calls still list what has changed since then.
    const auto changed_rows = [&display, epoch] {
        std::vector<int> rows;
        for (int row = 1; row <= display.rows(); ++row) {
            if (display.row_epoch(row) >= epoch) rows.push_back(row);
        }
        return rows;
    };
    EXPECT_TRUE(changed_rows().empty());
    display.write_cell(3, 80, 'x', 7);
    // Row 5 covers offsets 640 to 799, so a word at 799 changes both row 5 and row 6.
    display.store_word(0xB800, 5 * 160 - 1, 0x4142);  // the last attribute of row 5, the first character of row 6
    // A direct write is not cut at the row's end: 80 characters fill row 9 and the other 5 go on
    // into row 10.
    DirectScreenWrite(display, std::string(85, 'y'), 9, 1, 7, 0, 1);
    DirectScreenWrite(display, "elsewhere", 12, 1, 7, 1, 1);
    EXPECT_EQ(changed_rows(), (std::vector<int>{3, 5, 6, 9, 10}));
    // These rows were blank with attribute 7 and remain so, yet a scroll marks every row in its
    // range.
    display.scroll_up(14, 16, 7);
    EXPECT_EQ(changed_rows(), (std::vector<int>{3, 5, 6, 9, 10, 14, 15, 16}));

    const auto next = display.begin_epoch();
    EXPECT_GT(next, epoch);
    display.write_cell(26, 1, 'z', 7);  // outside the screen
    // Starting an epoch does not restamp the rows; row 3 keeps the number of the epoch in which it
    // was written.
    EXPECT_EQ(display.row_epoch(3), epoch);
    display.clear_page(7);
    for (int row = 1; row <= 25; ++row) EXPECT_GE(display.row_epoch(row), next) << row;
}

// The same display reached through the video BIOS's own way of putting a
// run: one cell at a time.
class CellByCell final : public VideoBios {
public:
    // Leaves write_run to the base class, so a run reaches the display through the forwarding
    // calls below. The display is borrowed and must outlive this object.
    explicit CellByCell(PcDisplay& display) : display_(display) {}
    int columns() const override { return display_.columns(); }
    int rows() const override { return display_.rows(); }
    bool monochrome_on_ega() const override { return display_.monochrome_on_ega(); }
    void write_cell(int row, int column, std::uint8_t character, std::uint8_t attribute) override {
        display_.write_cell(row, column, character, attribute);
    }
    void scroll_up(int top_row, int bottom_row, std::uint8_t attribute) override {
        display_.scroll_up(top_row, bottom_row, attribute);
    }
    void clear_page(std::uint8_t attribute) override { display_.clear_page(attribute); }
    void set_cursor(int row, int column) override { display_.set_cursor(row, column); }
    void sound_bell() override {}

private:
    PcDisplay& display_;
};

struct RunCase {
    const char* name;
    int row;
    int column;
    // Zero-terminated, so a case cannot contain byte 00h.
    const char* characters;
};

// GoogleTest finds this overload through the struct's namespace and prints the name in place of
// raw bytes.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class RunTest : public testing::TestWithParam<RunCase> {};

// A run goes into the cells as its characters one at a time would: only
// those that fall on the page, and a row is marked changed only if one did.
TEST_P(RunTest, PutsWhatTheCellsOneAtATimePut) {
    const RunCase& c = GetParam();
    PcDisplay at_once(80, 25);
    PcDisplay one_by_one(80, 25);
    at_once.scroll_up(1, 24, 0x07);  // rows no longer in order in memory
    one_by_one.scroll_up(1, 24, 0x07);
    // Begun after the scroll, so its marks do not count. The number also serves the second
    // display, which has had the same calls and must begin its own epoch as well.
    const std::uint64_t epoch = at_once.begin_epoch();
    one_by_one.begin_epoch();
    CellByCell cells(one_by_one);
    at_once.write_run(c.row, c.column, c.characters, 0x1E);
    cells.write_run(c.row, c.column, c.characters, 0x1E);
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(at_once.row_epoch(row) >= epoch, one_by_one.row_epoch(row) >= epoch) << "row " << row;
        for (int column = 1; column <= 80; ++column) {
            ASSERT_EQ(at_once.cell(row, column), one_by_one.cell(row, column)) << "row " << row << ", column " << column;
        }
    }
}

// In PastTheRowsEnd columns 75 to 80 take "trunca" and the rest is lost; in FromLeftOfTheRow
// "abcd" falls on columns -3 to 0, so "efgh" lands on columns 1 to 4.
INSTANTIATE_TEST_SUITE_P(
    Runs, RunTest,
    testing::Values(RunCase{"InsideARow", 3, 10, "CONFERENCE 007"}, RunCase{"AWholeRow", 24, 1, "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww"},
                    RunCase{"PastTheRowsEnd", 5, 75, "truncated here"}, RunCase{"FromLeftOfTheRow", 6, -3, "abcdefgh"},
                    RunCase{"AllLeftOfTheRow", 6, -10, "abc"}, RunCase{"PastTheLastColumn", 7, 81, "x"},
                    RunCase{"BelowThePage", 26, 1, "lost"}, RunCase{"AboveThePage", 0, 1, "lost"},
                    RunCase{"Nothing", 8, 8, ""}, RunCase{"EveryByte", 25, 60, "\x01\x07\x1B\xFF\x80 z"}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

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

// An unknown size of 0 by 0 becomes 80 x 25. Columns stop at 255 and rows at 256, but 255 columns
// leave room for 128 rows, so 300 x 200 is cut in both directions; a single row is raised to 2.
INSTANTIATE_TEST_SUITE_P(Sizes, DisplaySizeTest,
                         testing::Values(SizeCase{"Standard", 80, 25, 80, 25}, SizeCase{"Unknown", 0, 0, 80, 25},
                                         SizeCase{"Wide", 400, 60, 255, 60}, SizeCase{"WideAndTall", 300, 200, 255, 128},
                                         SizeCase{"Tall", 80, 1000, 80, 256}, SizeCase{"OneRow", 80, 1, 80, 2}),
                         [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zedar
