/*
 * Drives a Console that writes into a temporary file and then judges the bytes that arrived there.
 * Whether the output is a terminal, its size and the preview are set by hand, so no real terminal
 * is needed. Plain output is compared byte for byte; a preview is fed to a TerminalModel, and the
 * cells, colours, bells and cursor it ends up with are checked. The file is read only once the
 * console has finished or been destroyed.
 */
#include "run/console.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "pc/cp437.hpp"
#include "pc/pc_display.hpp"
#include "pc/terminal_model.hpp"
#include "pc/terminal_renderer.hpp"

namespace zedar {
namespace {

using testing_terminal::TerminalModel;

class ConsoleTest : public testing::Test {
protected:
    // tmpfile() gives each test an empty file of its own, which is removed when the destructor
    // closes it.
    ConsoleTest() : file_(std::tmpfile()) {}
    ~ConsoleTest() override { std::fclose(file_); }

    // The console gets the bare descriptor while the fixture keeps the file, and sent() still
    // reads it after a console is gone.
    ConsoleSetup setup(bool terminal, bool preview_on, int columns = 80, int rows = 25) const {
        return ConsoleSetup{
            .fd = fileno(file_), .terminal = terminal, .columns = columns, .rows = rows, .preview_on = preview_on};
    }

    // Reads from the start through the descriptor and leaves the offset at the end, so whatever is
    // written later is added after it and a second call sees both.
    std::string sent() const {
        std::string bytes;
        char buffer[4096];
        ::lseek(fileno(file_), 0, SEEK_SET);
        for (ssize_t n; (n = ::read(fileno(file_), buffer, sizeof buffer)) > 0;) {
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        return bytes;
    }

    static void show_menu(Screen& screen, const std::string& name) {
        screen.clear_screen();
        screen.set_screen_colour("@X1F");
        screen.show_line("[010]  " + name + "  By QM");
        screen.set_screen_colour("@X0E");
        screen.show_text(" 1 ");
        screen.set_screen_colour("@X0B");
        // The name carries an escape sequence, a bell, a tab and a byte above 127, to show that
        // data cannot steer the terminal. The 7 is the count of those bytes.
        screen.show_text(name + std::string("\x1b[2J\x07\x09\xe9", 7));
        screen.set_screen_colour("@X0F");
        screen.show_line("");
    }

private:
    std::FILE* file_;
};

TEST_F(ConsoleTest, FileOrPipeWithoutPreviewGetsPlainLines) {
    Console console(setup(false, false));
    console.show_banner();
    console.show_message("I can not find the ZEDAR.CFG, Configuration file!");
    console.finish();
    EXPECT_EQ(sent(), "ZEDAR V1.0a\nI can not find the ZEDAR.CFG, Configuration file!\n");
}

TEST_F(ConsoleTest, TerminalGetsTheBannerInGreenAtColumnOneOfItsRow) {
    Console console(setup(true, false, 132, 43));
    console.show_banner();
    console.show_message("Error! Exiting program!");
    console.finish();
    EXPECT_EQ(sent(), "\r\x1b[0;32;40mZEDAR V1.0a\x1b[0m\r\n\x1b[0;37;40mError! Exiting program!\x1b[0m\r\n");
    EXPECT_EQ(console.display().columns(), 132);
    EXPECT_EQ(console.display().rows(), 43);
}

TEST_F(ConsoleTest, BannerGoesIntoVideoMemoryOnTheCursorsRow) {
    Console console(setup(false, false));
    console.show_banner();
    const std::string banner = "ZEDAR V1.0a";
    for (std::size_t i = 0; i < banner.size(); ++i) {
        // The high byte is the attribute, 02 for green on black, and the low byte the character: Z
        // is 0x025A.
        EXPECT_EQ(console.display().cell(1, static_cast<int>(i) + 1), 0x0200 | banner[i]);
    }
    EXPECT_EQ(console.display().cell(1, 12), 0x0720) << "the rest of the row is untouched";
    EXPECT_EQ(console.screen().cursor_row(), 2);
}

TEST_F(ConsoleTest, PreviewIntoAPipeIsDrawnOnAn80By25Display) {
    {
        // The size of 132 by 43 is given on purpose: for a pipe it must be ignored.
        Console console(setup(false, true, 132, 43));
        EXPECT_EQ(console.display().columns(), 80);
        EXPECT_EQ(console.display().rows(), 25);
        console.show_banner();
        show_menu(console.screen(), "First");
        show_menu(console.screen(), "Second");
        console.finish();
    }
    TerminalModel terminal(80, 25);
    terminal.feed(sent());
    EXPECT_TRUE(terminal.faults().empty()) << terminal.faults().front();
    std::string row_one;
    std::string row_two;
    for (int column = 1; column <= 23; ++column) {
        row_one += terminal.cell(1, column).glyph;
        row_two += terminal.cell(2, column).glyph;
    }
    EXPECT_EQ(row_one, "[010]  Second  By QM   ");
    // The escape shows as an arrow, the bell takes no cell, and the tab goes from column 14 to 17.
    EXPECT_EQ(row_two, " 1 Second←[2J   Θ      ");
    EXPECT_EQ(terminal.cell(1, 1).background, 44);
    // Column 4 is the S of Second, after the three cells of " 1 "; attribute 0B is bright cyan, 96
    // in ANSI.
    EXPECT_EQ(terminal.cell(2, 4).foreground, 96);
    EXPECT_EQ(terminal.bells(), 2);
    // The cursor stays on the row after the menu: no line end at the end.
    EXPECT_EQ(terminal.cursor_row(), 3);
    EXPECT_EQ(terminal.cursor_column(), 1);
}

TEST_F(ConsoleTest, MessageAfterAPreviewTakesALineOfItsOwn) {
    {
        Console console(setup(true, true));
        console.show_banner();
        console.screen().clear_screen();
        // No line end follows, so the cursor is still in row 1 when the message comes.
        console.screen().show_text("half a menu");
        console.show_message("Error! Exiting program!");
    }  // the run ends without an orderly finish
    TerminalModel terminal(80, 25);
    terminal.feed(sent());
    std::string row_two;
    for (int column = 1; column <= 23; ++column) {
        row_two += terminal.cell(2, column).glyph;
    }
    EXPECT_EQ(row_two, "Error! Exiting program!");
    EXPECT_EQ(terminal.cursor_row(), 3);
}

TEST_F(ConsoleTest, FinishingTwiceSendsNothingMore) {
    Console console(setup(true, true));
    console.show_banner();
    show_menu(console.screen(), "Only");
    console.finish();
    const auto once = sent();
    console.finish();
    EXPECT_EQ(sent(), once);
    // The console's own count has to agree with what reached the file.
    EXPECT_EQ(console.bytes_written(), once.size());
}

}  // namespace
}  // namespace zedar
