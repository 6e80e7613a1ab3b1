/*
 * Checks how a TextScreen turns strings into characters, attributes, cursor moves and scrolls on
 * an emulated PcDisplay. The tests write through the screen and read the result back from the
 * display, where rows and columns count from 1 and a cell holds the attribute in its high byte and
 * the character in its low byte. The fixture joins one display and one screen to a listener that
 * counts bells and scrolls, while the tables of colour codes and control characters build a new
 * pair for each case. Text scrolls in the rows above the last one, and a full row leaves the
 * cursor waiting one column past the edge, a state many of the expectations turn on.
 */
#include "screen/text_screen.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "pc/pc_display.hpp"

namespace zedar {
namespace {

// The result has one byte for each column, trailing blanks included, so it equals only a
// full-width string; padded() makes one from a short text. Attributes are not part of it and need
// their own check.
std::string row_text(const PcDisplay& display, int row) {
    std::string text;
    for (int column = 1; column <= display.columns(); ++column) {
        text += static_cast<char>(display.character_at(row, column));
    }
    return text;
}

// The width must match the display's columns. resize also cuts, so a longer text would lose its
// end without notice.
std::string padded(std::string text, std::size_t width = 80) {
    text.resize(width, ' ');
    return text;
}

class Bells final : public DisplayListener {
public:
    void before_clear() override {}
    void before_scroll(int, int) override { ++scrolls; }
    void bell() override { ++rings; }
    int rings = 0;
    int scrolls = 0;
};

class TextScreenTest : public testing::Test {
protected:
    // The body runs after all members are built, so bells already exists here although it is
    // declared last.
    TextScreenTest() { display.set_listener(&bells); }

    // Takes the row the text stands on. At column 81 the screen reports the row below, so (3, 81)
    // expects cursor_row() to be 4; on row 24 there is no text row below and 24 itself is
    // expected.
    void expect_cursor(int row, int column) {
        EXPECT_EQ(screen.cursor_column(), column);
        EXPECT_EQ(screen.cursor_row(), column == 81 && row < 24 ? row + 1 : row);
    }

    PcDisplay display{80, 25};
    // Built from display, so it must stay declared after it: members are initialised in order of
    // declaration.
    TextScreen screen{display};
    Bells bells;
};

// --- colours ------------------------------------------------------------

struct ColourCase {
    const char* name;
    const char* code;
    // Background in the high four bits, foreground in the low four.
    std::uint8_t attribute;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class ColourCodeTest : public testing::TestWithParam<ColourCase> {};

TEST_P(ColourCodeTest, CharactersTakeTheAttributeOfTheCode) {
    PcDisplay display(80, 25);
    TextScreen screen(display);
    screen.set_screen_colour(GetParam().code);
    screen.show_text("A");
    EXPECT_EQ(display.attribute_at(1, 1), GetParam().attribute);
}

// The two characters after the first two are read as hex digits, background then foreground, and a
// missing or non-hex one counts as zero. The background loses its top bit, so 8 becomes 0 and F
// becomes 7, while the foreground keeps all four bits. In "@X@X1F" the digits read are the second
// '@' and 'X', hence 0x00. The names become parts of test names, so they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Codes, ColourCodeTest,
    testing::Values(ColourCase{"WhiteOnBlue", "@X1F", 0x1F}, ColourCase{"YellowOnRed", "@X4E", 0x4E},
                    ColourCase{"BlackOnLightGrey", "@X70", 0x70},
                    ColourCase{"BackgroundEightIsBlackNotBlinking", "@X8E", 0x0E},
                    ColourCase{"BackgroundFIsLightGrey", "@XF0", 0x70},
                    ColourCase{"LowerCaseDigits", "@Xf1", 0x71}, ColourCase{"MissingForegroundIsZero", "@X1", 0x10},
                    ColourCase{"BareAtXIsBlackOnBlack", "@X", 0x00},
                    ColourCase{"DoubledAtXIsBlackOnBlack", "@X@X1F", 0x00},
                    ColourCase{"NoHexDigitCountsZero", "@XG7", 0x07}, ColourCase{"OnlyTwoDigitsAreUsed", "@X1F9", 0x1F},
                    ColourCase{"FirstTwoCharactersAreNotLookedAt", "ab2E", 0x2E}),
    [](const testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

TEST_F(TextScreenTest, StartsLightGreyOnBlack) {
    screen.show_text("A");
    EXPECT_EQ(display.attribute_at(1, 1), 0x07);
}

TEST(MonochromeEga, KeepsOnlyReverseVideoBackgrounds) {
    PcDisplay display(80, 25, DisplayAdapter::ega_monochrome);
    TextScreen screen(display);
    // Each call writes one more cell on the same row, and the cell just written is the one left of
    // the cursor. This holds only while the row is not full, since at the waiting position
    // cursor_row() already names the next row.
    const auto attribute_of = [&](const char* code) {
        screen.set_screen_colour(code);
        screen.show_text("A");
        return display.attribute_at(screen.cursor_row(), screen.cursor_column() - 1);
    };
    // Background 7 survives here with foreground 0 or 8; the other pairs fall back to black behind
    // the same foreground, so 0x71 gives 0x01. "@XF8" first loses the top background bit and
    // becomes 0x78, which is kept.
    EXPECT_EQ(attribute_of("@X1F"), 0x0F);
    EXPECT_EQ(attribute_of("@X70"), 0x70);
    EXPECT_EQ(attribute_of("@XF8"), 0x78);
    EXPECT_EQ(attribute_of("@X71"), 0x01);
    EXPECT_EQ(attribute_of("@X7F"), 0x0F);
}

TEST(MonochromeEga, AMonochromeAdapterWithoutEgaKeepsTheBackground) {
    PcDisplay display(80, 25, DisplayAdapter::monochrome);
    TextScreen screen(display);
    screen.set_screen_colour("@X1F");
    screen.show_text("A");
    EXPECT_EQ(display.attribute_at(1, 1), 0x1F);
}

// --- clearing and line ends ------------------------------------------------

TEST_F(TextScreenTest, ClearBlanksAllRowsInTheCurrentColourAndHomesTheCursor) {
    // Starts away from the corner, so that the final cursor check proves the move home.
    screen.place_cursor(10, 30);
    screen.set_screen_colour("@X1F");
    screen.clear_screen();
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            // 0x1F20 is a space (0x20) in attribute 0x1F. The loop includes row 25, as clearing
            // covers the status row too, and ASSERT stops at the first wrong cell rather than
            // reporting up to 2000.
            ASSERT_EQ(display.cell(row, column), 0x1F20) << row << "," << column;
        }
    }
    expect_cursor(1, 1);
}

TEST_F(TextScreenTest, TextThatDoesNotFitStartsOnTheNextRow) {
    // Fills row 1 to the edge first, so the check below also shows that moving a text to the next
    // row leaves the six cells from column 75 untouched.
    screen.show_text(std::string(74, '.') + "xxxxxx");
    screen.place_cursor(1, 75);
    screen.show_text("0123456789");
    EXPECT_EQ(row_text(display, 1), std::string(74, '.') + "xxxxxx");
    EXPECT_EQ(row_text(display, 2), padded("0123456789"));
    expect_cursor(2, 11);
}

TEST_F(TextScreenTest, TextThatFitsExactlyStaysOnTheRow) {
    // Columns 71 to 80 are exactly ten cells, so the ten characters fit and the cursor ends at 81.
    screen.place_cursor(3, 71);
    screen.show_text("0123456789");
    EXPECT_EQ(row_text(display, 3).substr(70), "0123456789");
    expect_cursor(3, 81);
}

TEST_F(TextScreenTest, FullRowWaitsAtColumn81AndTakesOneLineEnd) {
    screen.place_cursor(5, 1);
    screen.show_text(std::string(80, 'x'));
    EXPECT_EQ(screen.cursor_row(), 6);
    EXPECT_EQ(screen.cursor_column(), 81);
    // The line end only completes the pending move to row 6; it does not add a second one that
    // would leave row 6 empty.
    screen.show_line("");
    expect_cursor(6, 1);
}

TEST_F(TextScreenTest, CharacterAtTheWaitingPositionGoesToTheNextRow) {
    screen.place_cursor(5, 80);
    screen.show_text("a");
    screen.show_text("b");
    EXPECT_EQ(display.character_at(5, 80), 'a');
    EXPECT_EQ(display.character_at(6, 1), 'b');
}

TEST_F(TextScreenTest, LongTextFromColumnOneRunsOnAcrossRows) {
    screen.place_cursor(2, 1);
    // No row can hold 100 characters, so starting on a new row would not help; the text splits
    // into 80 and 20.
    screen.show_text(std::string(100, 'y'));
    EXPECT_EQ(row_text(display, 2), std::string(80, 'y'));
    EXPECT_EQ(row_text(display, 3), padded(std::string(20, 'y')));
}

// Glyphs go to the display a run at a time; a text that runs on across row
// ends and scrolls at the bottom of the view, with controls inside, leaves
// the screen as its characters shown one at a time do.
TEST_F(TextScreenTest, ALongTextInOneCallShowsAsItsCharactersOneAtATime) {
    std::string text;
    for (int k = 0; k < 230; ++k) {
        // Every fifth character is a byte from 0xB0 to 0xB6, so runs also contain values that are
        // negative where char is signed.
        text += static_cast<char>(k % 5 == 4 ? 0xB0 + k % 7 : 'a' + k % 26);
    }
    // The tab starts at column 38 and fills three cells up to the stop at 41, and the bell below
    // fills none. The 230 bytes thus take 231 cells: rows 23 and 24 in full, then 71 cells after a
    // single scroll.
    text[37] = '\t';
    text[100] = '\a';
    PcDisplay other{80, 25};
    TextScreen one_at_a_time{other};
    for (TextScreen* shown : {&screen, &one_at_a_time}) {
        shown->set_screen_colour("@X1E");
        shown->place_cursor(23, 1);
    }
    screen.show_text(text);
    for (const char character : text) {
        one_at_a_time.show_text(std::string(1, character));
    }
    // bells listens to display only, so these counts come from the single long call.
    EXPECT_EQ(bells.scrolls, 1);
    EXPECT_EQ(bells.rings, 1);
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            ASSERT_EQ(display.cell(row, column), other.cell(row, column)) << "row " << row << ", column " << column;
        }
    }
    EXPECT_EQ(screen.cursor_column(), one_at_a_time.cursor_column());
    EXPECT_EQ(display.cursor_row(), other.cursor_row());
    EXPECT_EQ(display.cursor_column(), other.cursor_column());
}

TEST_F(TextScreenTest, WaitingOnTheLastRowReportsThatRow) {
    screen.place_cursor(24, 1);
    // Filling the last text row does not scroll by itself; the scroll waits for whatever comes
    // next.
    screen.show_text(std::string(80, 'z'));
    EXPECT_EQ(screen.cursor_row(), 24);
    EXPECT_EQ(bells.scrolls, 0);
}

TEST_F(TextScreenTest, CursorFoundOnTheStatusRowCountsAsTheLastTextRow) {
    screen.place_cursor(25, 1);
    EXPECT_EQ(screen.cursor_row(), 24);
}

// A menu of 40 rows of cells: the view scrolls, row 25 stays as cleared.
TEST_F(TextScreenTest, LongMenuScrollsTheTextViewOnly) {
    screen.set_screen_colour("@X1F");
    screen.clear_screen();
    screen.set_screen_colour("@X0E");
    screen.show_line("title");
    for (int row = 1; row <= 40; ++row) {
        screen.show_text("row " + std::to_string(row));
        // Set before the line end because a scroll blanks the new row in the colour current at
        // that moment.
        screen.set_screen_colour("@X07");
        screen.show_line("");
    }
    // 42 line ends from row 1: 23 of them move down, 19 scroll.
    EXPECT_EQ(bells.scrolls, 18);
    // The title and 40 menu rows make 41 line ends; 23 move from row 1 to 24 and 18 scroll. The
    // title and "row 1" to "row 17" are gone, so row 1 shows "row 18" and row 23 shows "row 40".
    for (int row = 1; row <= 23; ++row) {
        EXPECT_EQ(row_text(display, row), padded("row " + std::to_string(row + 17))) << row;
    }
    EXPECT_EQ(row_text(display, 24), padded(""));
    EXPECT_EQ(display.attribute_at(24, 1), 0x07) << "the new last row is blank in the current colour";
    // Still the colour of the clear, although two other colours were set since.
    for (int column = 1; column <= 80; ++column) {
        ASSERT_EQ(display.cell(25, column), 0x1F20);
    }
    expect_cursor(24, 1);
}

TEST_F(TextScreenTest, TitleLineLeavesTheLastTwoColumnsAsCleared) {
    screen.set_screen_colour("@X1F");
    screen.clear_screen();
    screen.set_screen_colour("@X4E");
    screen.show_line(std::string(78, 't'));
    EXPECT_EQ(display.cell(1, 78), 0x4E00 | 't');
    // A line end without a scroll does not fill the rest of its row, so these cells keep the
    // colour of the clear.
    EXPECT_EQ(display.cell(1, 79), 0x1F20);
    EXPECT_EQ(display.cell(1, 80), 0x1F20);
    expect_cursor(2, 1);
}

TEST_F(TextScreenTest, ScrollAtTheLastRowBlanksItInTheTitleColour) {
    screen.place_cursor(24, 1);
    screen.set_screen_colour("@X4E");
    screen.show_line(std::string(78, 't'));
    EXPECT_EQ(row_text(display, 23), padded(std::string(78, 't')));
    for (int column = 1; column <= 80; ++column) {
        ASSERT_EQ(display.cell(24, column), 0x4E20);
    }
}

// --- control characters ------------------------------------------------

struct ControlCase {
    const char* name;
    int start_row;
    int start_column;
    std::string text;
    // The row the text stands on; for column 81 the test adds one to it.
    int row;
    int column;
};

void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

class ControlCharacterTest : public testing::TestWithParam<ControlCase> {};

TEST_P(ControlCharacterTest, MovesTheCursor) {
    const auto& c = GetParam();
    PcDisplay display(80, 25);
    TextScreen screen(display);
    screen.place_cursor(c.start_row, c.start_column);
    screen.show_text(c.text);
    EXPECT_EQ(screen.cursor_column(), c.column);
    // At the waiting position the next character goes to the row below.
    EXPECT_EQ(screen.cursor_row(), c.column == 81 ? c.row + 1 : c.row);
}

// Tab stops lie at 9, 17 and so on up to 73; beyond the last one a tab goes to the waiting
// position 81. A tab from 81 first enters the next row and then moves to 9. Left and right wrap
// between rows but stay put at the first and last cell of the view.
INSTANTIATE_TEST_SUITE_P(
    Codes, ControlCharacterTest,
    testing::Values(ControlCase{"TabFromColumnOne", 3, 1, "\t", 3, 9}, ControlCase{"TabOnAStopStillMoves", 3, 9, "\t", 3, 17},
                    ControlCase{"TabToTheLastStop", 3, 70, "\t", 3, 73},
                    ControlCase{"TabAfterTheLastStopWaits", 3, 74, "\t", 3, 81},
                    ControlCase{"TabFromTheWaitingPositionStartsTheNextRow", 3, 81, "\t", 4, 9},
                    ControlCase{"LineFeed", 3, 40, "\n", 4, 1}, ControlCase{"CarriageReturn", 3, 40, "\r", 4, 1},
                    ControlCase{"Home", 12, 40, "\v", 1, 1}, ControlCase{"RightWithinTheRow", 3, 40, "\x1c", 3, 41},
                    ControlCase{"RightFromColumn80", 3, 80, "\x1c", 4, 1},
                    ControlCase{"RightNotBelowTheView", 24, 80, "\x1c", 24, 80},
                    ControlCase{"LeftWithinTheRow", 3, 40, "\x1d", 3, 39},
                    ControlCase{"LeftFromColumnOne", 3, 1, "\x1d", 2, 80},
                    ControlCase{"LeftNotAboveRowOne", 1, 1, "\x1d", 1, 1}, ControlCase{"Up", 3, 40, "\x1e", 2, 40},
                    ControlCase{"UpNotAboveRowOne", 1, 40, "\x1e", 1, 40}, ControlCase{"Down", 3, 40, "\x1f", 4, 40},
                    ControlCase{"DownNotBelowTheView", 24, 40, "\x1f", 24, 40},
                    ControlCase{"BellDoesNotMove", 3, 40, "\a", 3, 40}),
    [](const testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });

TEST_F(TextScreenTest, TabShowsBlanksInTheCurrentColour) {
    screen.show_text("ab");
    screen.set_screen_colour("@X1F");
    screen.show_text("\tc");
    EXPECT_EQ(row_text(display, 1).substr(0, 9), "ab      c");
    EXPECT_EQ(display.attribute_at(1, 3), 0x1F);
    EXPECT_EQ(display.attribute_at(1, 8), 0x1F);
}

TEST_F(TextScreenTest, CursorKeysNeverScroll) {
    screen.place_cursor(24, 80);
    screen.show_text("\x1c");
    screen.show_text("\x1f");
    screen.place_cursor(24, 1);
    // Both downs are ignored on row 24 and the right moves one column, hence column 2.
    screen.show_text("\x1f\x1c\x1f");
    EXPECT_EQ(bells.scrolls, 0);
    expect_cursor(24, 2);
}

TEST_F(TextScreenTest, LineEndCharactersScrollOnTheLastRow) {
    screen.place_cursor(24, 5);
    // "a" is written on row 24 and lifted by both line ends to row 22, "b" by the second one to
    // 23, and "c" stays on 24.
    screen.show_text("a\rb\nc");
    EXPECT_EQ(bells.scrolls, 2);
    EXPECT_EQ(row_text(display, 22).substr(4, 1), "a");
    EXPECT_EQ(row_text(display, 23).substr(0, 1), "b");
    EXPECT_EQ(row_text(display, 24).substr(0, 1), "c");
}

TEST_F(TextScreenTest, BellRingsAndStoresNothing) {
    screen.show_text("a\ab");
    EXPECT_EQ(bells.rings, 1);
    EXPECT_EQ(row_text(display, 1).substr(0, 3), "ab ");
}

TEST_F(TextScreenTest, FormFeedClears) {
    screen.show_text("abc");
    screen.set_screen_colour("@X2A");
    screen.show_text("\fx");
    EXPECT_EQ(display.cell(1, 1), 0x2A00 | 'x');
    EXPECT_EQ(display.cell(1, 2), 0x2A20);
    EXPECT_EQ(display.cell(25, 80), 0x2A20);
}

TEST_F(TextScreenTest, EveryOtherByteIsAGlyph) {
    std::string glyphs;
    for (int code = 0; code < 256; ++code) {
        // Ten codes act as controls, which leaves 246 glyphs: three full rows and six cells of row
        // 4. Byte 0 is among them, so the text's length must come from the string, not from a
        // terminator.
        const bool control = code == 7 || code == 9 || code == 10 || code == 11 || code == 12 || code == 13 ||
                             (code >= 28 && code <= 31);
        if (!control) {
            glyphs += static_cast<char>(code);
        }
    }
    screen.show_text(glyphs);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const int row = 1 + static_cast<int>(i) / 80;
        const int column = 1 + static_cast<int>(i) % 80;
        ASSERT_EQ(display.character_at(row, column), static_cast<std::uint8_t>(glyphs[i])) << i;
    }
}

TEST_F(TextScreenTest, LengthCountsControlCharactersToo) {
    // Ten bytes do not fit the six cells left, even if two are cursor moves.
    screen.place_cursor(2, 75);
    // The literal is split because a hex escape takes every hex digit that follows, and "cdef"
    // would join "\x1f".
    screen.show_text("ab\x1e\x1f" "cdefgh");
    EXPECT_EQ(display.character_at(3, 1), 'a');
}

TEST(TextScreenSize, TheViewIsEveryRowButTheLastOfAnyDisplay) {
    PcDisplay display(100, 30);
    TextScreen screen(display);
    EXPECT_EQ(screen.view_rows(), 29);
    screen.place_cursor(29, 1);
    screen.show_text(std::string(100, 'w'));
    EXPECT_EQ(screen.cursor_column(), 101);
    // The line end at the waiting position on row 29 scrolls, lifting the full row to 28 and
    // leaving row 30 blank.
    screen.show_line("");
    EXPECT_EQ(display.character_at(28, 100), 'w');
    EXPECT_EQ(display.character_at(30, 1), ' ');
    EXPECT_EQ(screen.cursor_row(), 29);
}

}  // namespace
}  // namespace zedar
