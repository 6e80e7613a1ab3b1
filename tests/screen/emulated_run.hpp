#pragma once
// What a pane must show after a run of the real program: the same run made
// in this process on the same tree, its terminal output thrown away, leaves
// the cells on its emulated PC screen; each must look the same in the pane.
//
//   const EmulatedRun emulated(tree, "/P /D");
//   expect_cell_matches(pane.capture(), emulated.display(), row, column);
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <string>
#include <string_view>

#include "pc/cp437.hpp"
#include "pc/pc_display.hpp"
#include "run/run.hpp"
#include "support/bbs_tree.hpp"
#include "support/tmux_pane.hpp"

namespace zedar::testing {

class EmulatedRun {
public:
    // switches as the program sees them, in capitals.
    EmulatedRun(const BbsTree& tree, std::string_view switches)
        : switches_(parse_switches(switches)), console_(ConsoleSetup{.fd = discard_.fd, .preview_on = switches_.preview}) {
        auto here = tree.enter();
        exit_code_ = run_on_console(switches_, console_).exit_code;
    }

    int exit_code() const { return exit_code_; }
    const PcDisplay& display() const { return console_.display(); }

private:
    struct Discard {
        Discard() = default;
        Discard(const Discard&) = delete;
        Discard& operator=(const Discard&) = delete;
        ~Discard() { ::close(fd); }
        int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    };

    Discard discard_;
    Switches switches_;
    Console console_;
    int exit_code_ = -1;
};

// PC colour number to the SGR number of the same colour on the terminal.
inline constexpr std::array<int, 16> foreground_sgr = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
inline constexpr std::array<int, 8> background_sgr = {40, 44, 42, 46, 41, 45, 43, 47};

// The same glyph, the same background, and for a visible character the same
// foreground. The emulation's row is shift rows above the pane's.
inline void expect_cell_matches(const PaneCapture& pane, const PcDisplay& display, int row, int column, int shift = 0) {
    const auto character = display.character_at(row, column);
    const auto attribute = display.attribute_at(row, column);
    const auto& shown = pane.at(row + shift, column);
    SCOPED_TRACE("row " + std::to_string(row + shift) + ", column " + std::to_string(column));
    EXPECT_EQ(shown.glyph, cp437_utf8(character));
    EXPECT_EQ(shown.background, background_sgr[(attribute >> 4) & 7]);
    if (character != ' ' && character != 0) {
        EXPECT_EQ(shown.foreground, foreground_sgr[attribute & 15]);
        EXPECT_EQ(shown.blink, (attribute & 0x80) != 0);
    }
}

}  // namespace zedar::testing
