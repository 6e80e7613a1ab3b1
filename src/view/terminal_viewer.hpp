#pragma once
// Menus on the terminal, one after the other: each drawn on the emulated PC
// screen from a clear, as the preview draws it, mirrored onto the terminal
// by the same renderer, with the file's name on the last row. The display
// has the terminal's size (80 by 25 when the output is no terminal, so that
// `zedar-view FILE | less -R` shows it too).
#include <string>
#include <string_view>

#include "pc/pc_display.hpp"
#include "pc/terminal_output.hpp"
#include "pc/terminal_renderer.hpp"
#include "view/menu_screen.hpp"

namespace zedar {

struct ViewerOutput {
    int fd = 1;
    int columns = 80;  // the terminal's size; 80 by 25 stands for no terminal
    int rows = 25;
};

class TerminalViewer {
public:
    explicit TerminalViewer(const ViewerOutput& output);
    TerminalViewer(const TerminalViewer&) = delete;
    TerminalViewer& operator=(const TerminalViewer&) = delete;
    ~TerminalViewer();

    void show(std::string_view menu_bytes, std::string_view status);
    // The last row blank again, the menu staying as it is.
    void clear_status();
    // Everything drawn so far reaches the terminal (before waiting for a
    // key); after a stop, the whole screen again.
    void present();
    // The last menu stays with its name, and the terminal's cursor stands
    // where the screen's does: on the row below the menu, where the shell's
    // prompt comes in its own colours.
    void finish();

    const PcDisplay& display() const { return display_; }

private:
    PcDisplay display_;
    MenuScreen screen_;
    TerminalOutput output_;
    TerminalRenderer renderer_;
    bool finished_ = false;
};

// The output for standard output: sized to the terminal there, if any.
ViewerOutput standard_viewer_output();

}  // namespace zedar
