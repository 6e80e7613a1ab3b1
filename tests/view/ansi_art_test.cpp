// The ANSI art file of a menu, shown on a model of an ANSI.SYS screen of 80
// columns, gives the cells the viewer's screen holds. The model knows only
// what ANSI.SYS knew (bold for a bright foreground, no 90s colours) and
// counts anything else, a control byte above all, as a fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "support/bbs_tree.hpp"
#include "view/ansi_art.hpp"
#include "view/menu_fixtures.hpp"

namespace zedar {
namespace {

using testing::BbsTree;
using view_testing::ViewedScreen;

// A screen of the text view's 24 rows, so that it scrolls where the viewer's does.
class AnsiSysScreen {
public:
    static constexpr int columns = 80;
    static constexpr int rows = 24;

    AnsiSysScreen() : cells_(columns * rows, blank()) {}

    void feed(std::string_view bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (byte == 0x1B) {
                // sequence returns the index of the last byte it used, and the loop's own step
                // then moves past it.
                i = sequence(bytes, i);
            } else if (byte == '\r') {
                column_ = 1;
                wrap_pending_ = false;
            } else if (byte == '\n') {
                // An LF moves down and keeps the column; only a CR goes back to column 1.
                line_feed();
            } else if (byte < 0x20 || byte == 0x7F) {
                faults.push_back("control byte " + std::to_string(byte));
            } else {
                put(byte);
            }
        }
    }

    // The low byte is the character and the high byte its colours, as in the memory of a PC text
    // screen. Row and column count from 1.
    std::uint16_t cell(int row, int column) const { return cells_[place(row, column)]; }
    // Faults are gathered here and not reported at once, so the screen needs no googletest; a test
    // must check that the list is empty before it trusts the cells.
    std::vector<std::string> faults;

private:
    // Row 1, column 1 is index 0, row 2 begins at 80, and row 24, column 80 is 1919, the last
    // cell.
    static std::size_t place(int row, int column) { return static_cast<std::size_t>((row - 1) * columns + column - 1); }
    // A blank takes the colours in use, so clearing and scrolling paint the background too.
    std::uint16_t blank() const { return static_cast<std::uint16_t>((attribute() << 8) | ' '); }
    // The background fills the high half and never exceeds 7 here, and bold adds 8 to the
    // foreground. Bold yellow on blue is 1 * 16 + 6 + 8, which is 0x1E.
    std::uint8_t attribute() const { return static_cast<std::uint8_t>(background_ * 16 + foreground_ + (bold_ ? 8 : 0)); }

    // Expects at to be the index of the escape byte.
    std::size_t sequence(std::string_view bytes, std::size_t at) {
        std::size_t end = at + 1;
        if (end >= bytes.size() || bytes[end] != '[') {
            faults.push_back("escape without [");
            return end;
        }
        // Steps over the [ first and stops at the first byte that is neither a digit nor a
        // semicolon. For ESC [0;1m at index 0 it stops at 5, and the parameters are the three
        // bytes from index 2, "0;1".
        while (++end < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == ';')) {}
        const std::string parameters(bytes.substr(at + 2, end - at - 2));
        // A sequence cut off by the end of the bytes gets a ? as its last byte, which matches no
        // case below and so becomes a fault.
        const char final_byte = end < bytes.size() ? bytes[end] : '?';
        if (final_byte == 'm') {
            rendition(parameters);
        } else if (final_byte == 'J' && parameters == "2") {
            // Only the cells change; the cursor stays until the ESC [H that the art sends next.
            std::fill(cells_.begin(), cells_.end(), blank());
        } else if (final_byte == 'H' && parameters.empty()) {
            row_ = column_ = 1;
            wrap_pending_ = false;
        } else {
            faults.push_back("sequence " + parameters + final_byte);
        }
        return end;
    }

    void rendition(const std::string& parameters) {
        std::size_t start = 0;
        // The comparison includes the size itself, so that empty parameters still go round once
        // and count as 0, a full reset.
        while (start <= parameters.size()) {
            const auto end = std::min(parameters.find(';', start), parameters.size());
            const int value = end == start ? 0 : std::stoi(parameters.substr(start, end - start));
            if (value == 0) {
                foreground_ = 7, background_ = 0, bold_ = false;
            } else if (value == 1) {
                bold_ = true;
            } else if (value >= 30 && value <= 37) {
                foreground_ = pc_colour(value - 30);
            } else if (value >= 40 && value <= 47) {
                background_ = pc_colour(value - 40);
            } else {
                faults.push_back("rendition " + std::to_string(value));
            }
            start = end + 1;
        }
    }

    static int pc_colour(int ansi) {
        // ANSI counts red as 1 and blue as 4, the PC the other way round, so yellow, 3, becomes 6
        // and cyan, 6, becomes 3. The callers' range checks keep the index within 0 to 7.
        constexpr std::array<int, 8> pc = {0, 4, 2, 6, 1, 5, 3, 7};
        return pc[static_cast<std::size_t>(ansi)];
    }

    // After column 80 the wrap waits for the next character. A CR LF right after a full row
    // cancels it and moves down one row; wrapping at once would leave an empty row between.
    void put(unsigned char byte) {
        if (wrap_pending_) {
            column_ = 1;
            line_feed();
        }
        cells_[place(row_, column_)] = static_cast<std::uint16_t>((attribute() << 8) | byte);
        if (column_ == columns) wrap_pending_ = true;
        else ++column_;
    }

    void line_feed() {
        wrap_pending_ = false;
        if (row_ < rows) {
            ++row_;
            return;
        }
        // The rows move up by one. Copying forwards is correct although the ranges overlap,
        // because the target begins before the source.
        std::copy(cells_.begin() + columns, cells_.end(), cells_.begin());
        std::fill(cells_.end() - columns, cells_.end(), blank());
    }

    int row_ = 1;
    int column_ = 1;
    bool wrap_pending_ = false;
    int foreground_ = 7;
    int background_ = 0;
    bool bold_ = false;
    std::vector<std::uint16_t> cells_;  // after the pen, which its first blanks take
};

// What the art shows against what the viewer's screen holds, in its text view.
void expect_art_shows_the_screen(std::string_view menu, char control_stand_in_check = 0) {
    ViewedScreen viewed(menu);
    AnsiSysScreen art;
    art.feed(ansi_art(menu));
    // The cells mean nothing after a fault, so this comes before the comparison.
    ASSERT_TRUE(art.faults.empty()) << art.faults.front();
    for (int row = 1; row <= AnsiSysScreen::rows; ++row) {
        for (int column = 1; column <= AnsiSysScreen::columns; ++column) {
            SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
            const auto screen = viewed.display.cell(row, column);
            const auto shown = art.cell(row, column);
            auto character = static_cast<unsigned char>(screen & 0xFF);
            if (control_stand_in_check != 0 && (character < 0x20 || character == 0x7F)) character = ansi_stand_in;
            ASSERT_EQ(shown & 0xFF, character);
            // Three bits only: the model has no bright backgrounds, so the top bit of the viewer's
            // colour is left out.
            ASSERT_EQ((shown >> 12) & 7, (screen >> 12) & 7) << "background";
            // A blank shows no foreground, so the art need not set one for it.
            if (character != ' ') {
                ASSERT_EQ((shown >> 8) & 0x0F, (screen >> 8) & 0x0F) << "foreground";
            }
        }
    }
}

struct ArtCase {
    const char* name;
    int areas;
};

void PrintTo(const ArtCase& c, std::ostream* os) { *os << c.name; }

class ArtOfZedarMenus : public ::testing::TestWithParam<ArtCase> {};

TEST_P(ArtOfZedarMenus, ShowTheViewersCells) {
    BbsTree tree;
    const auto display = view_testing::write_sample_menus(tree, view_testing::sample_lists(GetParam().areas), {10});
    for (const char* name : {"DIRS10.BBS", "MSG10.BBS", "DOOR10.BBS"}) {
        SCOPED_TRACE(name);
        expect_art_shows_the_screen(tree.read(std::string("DISPLAY/") + name));
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, ArtOfZedarMenus,
                         ::testing::Values(ArtCase{"SevenAreas", 7}, ArtCase{"ScrollingMenu", 120}),
                         [](const ::testing::TestParamInfo<ArtCase>& info) { return std::string(info.param.name); });

struct FileCase {
    const char* name;
    std::string menu;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class ArtOfMenuFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(ArtOfMenuFiles, ShowTheViewersCells) { expect_art_shows_the_screen(GetParam().menu, ansi_stand_in); }

// In the first case 75 and 6 characters make 81, so the whole second piece moves to row 2 and is
// not split. A piece of 170 fits no row and fills two of them and 10 columns of a third. The full
// row of 80 followed by a line end tests the waiting wrap. The clear in mid-menu must fill the
// screen with the colour set just before it.
INSTANTIATE_TEST_SUITE_P(
    Files, ArtOfMenuFiles,
    ::testing::Values(
        FileCase{"PieceThatDoesNotFitStartsTheNextRow", "@X1E" + std::string(75, 'a') + "@X4F" + std::string(6, 'b')},
        FileCase{"LongPieceWrapsByItself", "@X2A" + std::string(170, 'w') + "@X07 after\r\nnext"},
        FileCase{"FullRowThenLineEnd", "@X3B" + std::string(80, 'f') + "\r\n@X07next"},
        FileCase{"ClearInItsColourMidway", "@X07one\r\ntwo\r\n@X1F@CLS@\r\nthree"},
        FileCase{"ScrollTakesTheColourInUse", "@X07top\r\n" + [] {
            std::string rows;
            // Thirty rows do not fit into 24, so the screen scrolls. The colour changes before the
            // line end, with the background running from 0 to 7, so a new row filled with the
            // wrong colour is noticed.
            for (int i = 0; i < 30; ++i) rows += "@X5E row " + std::to_string(i) + "@X" + std::to_string(i % 8) + "0\r\n";
            return rows;
        }()},
        FileCase{"EveryGlyph", [] {
            std::string all = "@X07";
            for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
            return all;
        }()},
        FileCase{"BrightAndDarkColours", "@X08dark grey@X7Fwhite@XF9blue on grey@X8Eyellow"}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST(AnsiArt, ControlBytesNeverReachTheTerminal) {
    const std::string art = ansi_art("@X07Red\x1b[31mAlert\x07\x1a\x7f\r\n");
    // Only the escape byte is replaced. The [31m after it stays as plain text, which a terminal
    // prints and does not obey.
    EXPECT_NE(art.find("Red?[31mAlert???\r\n"), std::string::npos) << art;
}

TEST(AnsiArt, ColoursAsAnsiSysWroteThem) {
    // The second piece has the same colour and sends nothing. A change begins with 0, since
    // ANSI.SYS turns bold off only by a full reset, and the art ends with one as well.
    EXPECT_EQ(ansi_art("@X1Fa@X1Fb@X47c"), "\x1b[0;1;37;44mab\x1b[0;37;41mc\x1b[0m");
    // The colour goes out before the clear, which fills the screen with it. The line end right
    // after @CLS@ leaves no trace, so x lands in the first row.
    EXPECT_EQ(ansi_art("@CLS@\r\n@X0Ex\r\n"), "\x1b[0;37;40m\x1b[2J\x1b[H\x1b[0;1;33;40mx\r\n\x1b[0m");
}

}  // namespace
}  // namespace zedar
