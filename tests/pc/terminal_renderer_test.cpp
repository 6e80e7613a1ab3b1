#include "pc/terminal_renderer.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <random>
#include <ostream>
#include <string>

#include "pc/cp437.hpp"
#include "pc/interruptions.hpp"
#include "pc/terminal_model.hpp"
#include "screen/direct_screen_write.hpp"
#include "screen/text_screen.hpp"

namespace zedar {
namespace {

using testing_terminal::TerminalModel;

// What the renderer sent, read back from a temporary file.
class SentBytes {
public:
    SentBytes() : file_(std::tmpfile()) {}
    ~SentBytes() { std::fclose(file_); }
    int fd() const { return fileno(file_); }
    // Everything sent since the last call.
    std::string take() {
        std::string bytes;
        char buffer[4096];
        ::lseek(fd(), static_cast<off_t>(read_), SEEK_SET);
        for (ssize_t n; (n = ::read(fd(), buffer, sizeof buffer)) > 0;) {
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        read_ += bytes.size();
        return bytes;
    }

private:
    std::FILE* file_;
    std::size_t read_ = 0;
};

class RendererTest : public testing::Test {
protected:
    RendererTest() { display.set_listener(&renderer); }

    // Renders and feeds the terminal model; returns the bytes of this step.
    std::string finish() {
        renderer.finish();
        const auto bytes = sent.take();
        terminal.feed(bytes);
        return bytes;
    }

    void expect_terminal_shows_display() {
        EXPECT_TRUE(terminal.faults().empty()) << terminal.faults().front();
        for (int row = 1; row <= display.rows(); ++row) {
            for (int column = 1; column <= display.columns(); ++column) {
                const auto character = display.character_at(row, column);
                const auto attribute = display.attribute_at(row, column);
                const auto& shown = terminal.cell(row, column);
                SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
                ASSERT_EQ(shown.glyph, cp437_utf8(character));
                ASSERT_EQ(shown.background, ansi_background_code((attribute >> 4) & 7));
                if (character != ' ' && character != 0) {
                    ASSERT_EQ(shown.foreground, ansi_foreground_code(attribute & 15));
                    ASSERT_EQ(shown.blink, (attribute & 0x80) != 0);
                }
            }
        }
        EXPECT_EQ(terminal.cursor_row(), display.cursor_row());
        EXPECT_EQ(terminal.cursor_column(), display.cursor_column());
    }

    PcDisplay display{80, 25};
    TextScreen screen{display};
    SentBytes sent;
    TerminalOutput output{sent.fd()};
    TerminalRenderer renderer{display, output};
    TerminalModel terminal{80, 25};
};

struct PaletteCase {
    int pc_colour;
    int foreground;
    int background;
};

void PrintTo(const PaletteCase& c, std::ostream* os) { *os << "pc_" << c.pc_colour; }

class PaletteTest : public testing::TestWithParam<PaletteCase> {};

TEST_P(PaletteTest, PcColourToAnsiColour) {
    EXPECT_EQ(ansi_foreground_code(GetParam().pc_colour), GetParam().foreground);
    EXPECT_EQ(ansi_background_code(GetParam().pc_colour), GetParam().background);
}

// The PC's order is black, blue, green, cyan, red, magenta, brown, grey;
// ANSI's is black, red, green, yellow, blue, magenta, cyan, white.
INSTANTIATE_TEST_SUITE_P(
    Colours, PaletteTest,
    testing::Values(PaletteCase{0, 30, 40}, PaletteCase{1, 34, 44}, PaletteCase{2, 32, 42}, PaletteCase{3, 36, 46},
                    PaletteCase{4, 31, 41}, PaletteCase{5, 35, 45}, PaletteCase{6, 33, 43}, PaletteCase{7, 37, 47},
                    PaletteCase{8, 90, 40}, PaletteCase{9, 94, 44}, PaletteCase{10, 92, 42}, PaletteCase{11, 96, 46},
                    PaletteCase{12, 91, 41}, PaletteCase{13, 95, 45}, PaletteCase{14, 93, 43},
                    PaletteCase{15, 97, 47}),
    [](const testing::TestParamInfo<PaletteCase>& info) { return "pc_" + std::to_string(info.param.pc_colour); });

TEST_F(RendererTest, NothingIsDrawnBeforeTheFirstClear) {
    screen.show_line("hidden");
    EXPECT_EQ(finish(), "");
}

TEST_F(RendererTest, BannerLineIsPutOnTheTerminalsOwnRow) {
    display.write_cell(7, 1, 'O', 0x02);
    display.write_cell(7, 2, 'K', 0x02);
    renderer.put_cells_here(7, 1, 2);
    EXPECT_EQ(finish(), "\r\x1b[0;32;40mOK\x1b[0m");
}

TEST_F(RendererTest, ClearedScreenIsDrawnWholeThenOnlyChanges) {
    screen.clear_screen();
    screen.set_screen_colour("@X4E");
    screen.show_text("Hello");
    finish();
    expect_terminal_shows_display();

    screen.set_screen_colour("@X1F");
    screen.place_cursor(3, 5);
    screen.show_text("X");
    // One cell: moved to, coloured white on blue, the cursor back behind it.
    EXPECT_EQ(finish(), "\x1b[3;5H\x1b[0;97;44mX\x1b[0m");
    expect_terminal_shows_display();
}

TEST_F(RendererTest, RunsOfOneColourShareOneRendition) {
    screen.clear_screen();
    screen.set_screen_colour("@X0E");
    screen.show_text(std::string(30, 'a'));
    screen.set_screen_colour("@X0B");
    screen.show_text(std::string(30, 'b'));
    const auto bytes = finish();
    EXPECT_NE(bytes.find(std::string(30, 'a') + "\x1b[96m" + std::string(30, 'b')), std::string::npos)
        << bytes;
    expect_terminal_shows_display();
}

TEST_F(RendererTest, EveryByteGoesOutAsItsGlyph) {
    screen.clear_screen();
    for (int code = 0; code < 256; ++code) {
        display.write_cell(1 + code / 80, 1 + code % 80, static_cast<std::uint8_t>(code),
                           static_cast<std::uint8_t>(code));
    }
    finish();
    EXPECT_EQ(terminal.bells(), 0);
    expect_terminal_shows_display();
}

TEST_F(RendererTest, BellSoundsAfterWhatCameBeforeIt) {
    screen.clear_screen();
    finish();
    screen.show_text("a\ab");
    renderer.finish();
    const auto bytes = sent.take();
    const auto bell = bytes.find('\a');
    ASSERT_NE(bell, std::string::npos);
    EXPECT_LT(bytes.find('a'), bell);
    EXPECT_GT(bytes.find('b'), bell);
    terminal.feed(bytes);
    EXPECT_EQ(terminal.bells(), 1);
    expect_terminal_shows_display();
}

TEST_F(RendererTest, ScrollingTheViewLeavesTheLastRowAlone) {
    screen.set_screen_colour("@X1F");
    screen.clear_screen();
    screen.set_screen_colour("@X0A");
    for (int line = 1; line <= 40; ++line) {
        screen.show_line("line " + std::to_string(line));
    }
    finish();
    expect_terminal_shows_display();
    EXPECT_EQ(terminal.cell(25, 1).background, 44);
}

TEST_F(RendererTest, ScrollMovesTheTerminalsRowsInsteadOfRedrawingThem) {
    screen.clear_screen();
    for (int line = 1; line <= 23; ++line) {
        screen.show_line("line " + std::to_string(line));
    }
    screen.show_text("line 24");
    finish();
    screen.show_line("");
    screen.show_text("line 25");
    const auto bytes = finish();
    EXPECT_LT(bytes.size(), 160u) << bytes;  // the new row; a redraw of the view takes some 2000
    expect_terminal_shows_display();
}

// Several scrolls between two draws go out as one move of the terminal's
// rows: only the rows that came in are drawn.
TEST_F(RendererTest, ScrollsBetweenTwoDrawsMoveTheTerminalOnce) {
    screen.clear_screen();
    for (int line = 1; line <= 24; ++line) {
        screen.show_line("line " + std::to_string(line));
    }
    finish();
    for (int line = 25; line <= 29; ++line) {
        screen.show_line("line " + std::to_string(line));
    }
    const auto bytes = finish();
    EXPECT_EQ(bytes.find("\x1b[1;24r\x1b[24H\x1b" "D\x1b" "D\x1b" "D\x1b" "D\x1b" "D\x1b[r"), 0u) << bytes;
    // The six rows that came in, drawn whole; a redraw of the view takes some 2000.
    EXPECT_LT(bytes.size(), 700u) << bytes;
    expect_terminal_shows_display();
}

// A bell is a point where the terminal must show everything before it; a
// long menu with a bell on every row still costs little more than its rows.
TEST_F(RendererTest, BellsInALongMenuCostOnlyTheRowsBeforeThem) {
    screen.clear_screen();
    for (int line = 1; line <= 200; ++line) {
        screen.show_line("row " + std::to_string(line) + "\a");
    }
    const auto bytes = finish();
    EXPECT_EQ(terminal.bells(), 200);
    // A scroll, the new row and the bell; redrawing the view would take some 2000 a bell.
    EXPECT_LT(bytes.size(), 200u * 150u);
    expect_terminal_shows_display();
}

// The preview never waits, so the menus go out together in large blocks
// rather than one write each.
TEST_F(RendererTest, MenusGoOutTogetherInLargeBlocks) {
    for (int menu = 1; menu <= 3; ++menu) {
        screen.clear_screen();
        screen.set_screen_colour("@X0E");
        for (int row = 1; row <= 20; ++row) {
            screen.show_line("menu " + std::to_string(menu) + " row " + std::to_string(row));
        }
    }
    EXPECT_EQ(output.write_calls(), 0u);
    finish();
    expect_terminal_shows_display();
    EXPECT_EQ(output.write_calls(), 1u);
}

// A draw that scrolls on for thousands of rows before its next clear still
// reaches the terminal as it goes, though only now and then.
TEST_F(RendererTest, LongDrawShowsProgressBeforeItEnds) {
    screen.clear_screen();
    const std::string text(70, '=');
    int line = 0;
    while (output.write_calls() == 0 && line < 5000) {
        screen.show_line("line " + std::to_string(++line) + " " + text);
    }
    EXPECT_GT(line, 24);
    EXPECT_LT(line, 5000);
    terminal.feed(sent.take());
    // The terminal shows the display as it was then, with the last line on row 24.
    const std::string last_line = "line " + std::to_string(line) + " ";
    std::string shown_row;
    for (std::size_t column = 1; column <= last_line.size(); ++column) {
        shown_row += terminal.cell(24, static_cast<int>(column)).glyph;
    }
    EXPECT_EQ(shown_row, last_line);
    for (int more = 0; more < 100; ++more) {
        screen.show_line("line " + std::to_string(++line) + " " + text);
    }
    finish();
    expect_terminal_shows_display();
    EXPECT_LE(output.write_calls(), 3u);
}

TEST_F(RendererTest, UnchangedScreenCostsNothing) {
    screen.clear_screen();
    screen.show_text("same");
    finish();
    screen.clear_screen();
    screen.show_text("same");
    EXPECT_EQ(finish(), "\x1b[0m");
}

// Random screens, many changes between draws: the terminal must end up
// showing exactly what the display holds.
TEST_F(RendererTest, TerminalFollowsRandomChanges) {
    std::mt19937 random(437);
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    screen.clear_screen();
    int bells = 0;
    for (int round = 0; round < 30; ++round) {
        const int changes = pick(1, 200);
        for (int change = 0; change < changes; ++change) {
            const int what = pick(0, 20);
            if (what == 0) {
                screen.set_screen_colour("@X" + std::string(1, "0123456789ABCDEF"[pick(0, 15)]) +
                                         std::string(1, "0123456789ABCDEF"[pick(0, 15)]));
                screen.clear_screen();
            } else if (what < 4) {
                screen.show_line("");
            } else if (what == 4) {
                // The banner's writer stores anywhere, even astride two rows.
                const std::string text(static_cast<std::size_t>(pick(1, 90)), static_cast<char>(pick(0, 255)));
                DirectScreenWrite(display, text, static_cast<std::int16_t>(pick(1, 24)),
                                  static_cast<std::int16_t>(pick(1, 80)), static_cast<std::int16_t>(pick(0, 255)), 0, 1);
            } else if (what == 5) {
                screen.show_text("\a");
                ++bells;
            } else {
                const int row = pick(1, 25);
                const int length = pick(1, 12);
                const auto character = static_cast<std::uint8_t>(pick(0, 3) == 0 ? ' ' : pick(0, 255));
                for (int column = pick(1, 80); column <= 80 && length > 0; ++column) {
                    display.write_cell(row, column, character, static_cast<std::uint8_t>(pick(0, 255)));
                    if (pick(0, length) == 0) break;
                }
            }
        }
        screen.place_cursor(pick(1, 24), pick(1, 81));
        finish();
        ASSERT_EQ(terminal.bells(), bells) << "round " << round;
        ASSERT_NO_FATAL_FAILURE(expect_terminal_shows_display()) << "round " << round;
    }
}

// --- signals ------------------------------------------------------------

// What the renderer has noted for a signal, written as the handler writes it.
std::string put_back_by_a_signal(SentBytes& sent) {
    sent.take();
    clean_up_before_ending();
    return sent.take();
}

struct RestoreCase {
    const char* name;
    std::function<void(TextScreen&, TerminalRenderer&)> drawing;
    std::string put_back;
};

void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

class RendererRestore : public RendererTest, public testing::WithParamInterface<RestoreCase> {};

// Before the mirror the cursor stands in the shell's own lines and stays
// there; in the mirror it goes to the last row, below every row of a menu,
// cleared in the terminal's colours; a finished drawing needs nothing.
TEST_P(RendererRestore, NotesWhatASignalPutsBack) {
    GetParam().drawing(screen, renderer);
    const std::string written = put_back_by_a_signal(sent);
    EXPECT_EQ(written, GetParam().put_back);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, RendererRestore,
    testing::Values(RestoreCase{"NothingDrawn", [](TextScreen&, TerminalRenderer&) {}, ""},
                    RestoreCase{"BannerLine",
                                [](TextScreen& screen, TerminalRenderer& renderer) {
                                    screen.show_text("ZEDAR");
                                    renderer.put_cells_here(1, 1, 5);
                                },
                                "\x18\x1b[0m"},
                    RestoreCase{"MenuInTheMirror",
                                [](TextScreen& screen, TerminalRenderer&) {
                                    screen.clear_screen();
                                    screen.set_screen_colour("@X1E");
                                    screen.show_line("first menu");
                                    screen.clear_screen();
                                    screen.show_text("second");
                                },
                                "\x18\x1b[0m\x1b[r\x1b[25H\x1b[K"},
                    RestoreCase{"FinishedMenu",
                                [](TextScreen& screen, TerminalRenderer& renderer) {
                                    screen.clear_screen();
                                    screen.set_screen_colour("@X1E");
                                    screen.show_line("a menu");
                                    renderer.finish();
                                },
                                ""}),
    [](const testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

TEST_F(RendererTest, SignalInTheMirrorLeavesTheMenuAboveAndTheShellTheLastRow) {
    screen.clear_screen();
    screen.set_screen_colour("@X1E");
    for (int line = 1; line <= 30; ++line) screen.show_line("menu row " + std::to_string(line));
    finish();
    screen.clear_screen();  // the next menu begins
    terminal.feed(put_back_by_a_signal(sent));
    EXPECT_TRUE(terminal.faults().empty()) << terminal.faults().front();
    EXPECT_EQ(terminal.cursor_row(), 25);
    EXPECT_EQ(terminal.cursor_column(), 1);
    for (int column = 1; column <= 80; ++column) {
        EXPECT_EQ(terminal.cell(25, column).glyph, " ");
        EXPECT_EQ(terminal.cell(25, column).background, 49) << "column " << column;
    }
    EXPECT_EQ(terminal.cell(23, 1).glyph, "m") << "the menu is left as it was";
}

// A stop the renderer never sees, then the continue: the shell has written
// its lines meanwhile, and scrolled, where the renderer had drawn a menu.
void continue_after_a_stop() {
    static const bool handled = (install_interruption_handlers(), true);
    ASSERT_TRUE(handled);
    ::raise(SIGCONT);
}

TEST_F(RendererTest, AfterAStopTheNextDrawSendsTheWholeScreenAgain) {
    screen.clear_screen();
    screen.set_screen_colour("@X1E");
    for (int line = 1; line <= 24; ++line) screen.show_line("menu row " + std::to_string(line));
    finish();
    const std::string shell_lines = "\x1b[0m\x1b[25H\r\n[1]+  Stopped   zedar /P\r\n$ fg\r\nzedar /P\r\n";
    terminal.feed(shell_lines);

    // Without a stop the renderer sends only what changed: the shell's
    // lines would stay.
    screen.show_text("x");
    finish();
    EXPECT_EQ(terminal.cell(22, 1).glyph, "[");

    continue_after_a_stop();
    screen.show_text("y");
    const auto bytes = finish();
    EXPECT_GT(bytes.size(), 24u * 10u) << bytes;
    expect_terminal_shows_display();
    // Once drawn again, only changes again.
    screen.show_text("z");
    EXPECT_LT(finish().size(), 40u);
    expect_terminal_shows_display();
}

}  // namespace
}  // namespace zedar
