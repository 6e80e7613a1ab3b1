#pragma once
// Mirrors the shown page of the emulated PC display onto a terminal with
// ANSI sequences. It remembers what the terminal shows and sends only the
// cells that differ, in runs of one colour, with the cheapest cursor moves;
// every cell goes out as its code-page-437 glyph in UTF-8, so no byte of the
// BBS's data ever reaches the terminal as a control code. The bell is the
// one control sent as itself.
//
// The preview never waits, so nobody could watch every step of a menu being
// written: the terminal is brought up to the display's state only at a few
// points: before each clear (the finished menu), before a bell (so that it
// rings after what came before it), once a large block's worth of rows has
// scrolled past (so that a long draw shows progress), and at the end. The
// scrolls in between are not sent one by one: at the next of those points
// the terminal scrolls its rows by as many as the display did, when that
// saves redrawing them.
//
// Until the display is first cleared the terminal's content and the row of
// its cursor are unknown (it holds whatever the shell left), so lines are
// put where the terminal's cursor stands and the terminal scrolls them
// itself. The first clear takes the whole terminal over for the mirror.
//
// While the terminal is not in its normal state (colours set, a scrolling
// region, the cursor somewhere in a menu), the renderer notes for a signal
// what puts it back (pc/interruptions.hpp): the colours reset and, once the
// mirror has the terminal, the cursor on the last row, cleared, below every
// row of a menu, where the shell's prompt then comes. After a stop the shell
// has written on the terminal: the next drawing draws every cell again.
#include <cstdint>
#include <string_view>
#include <vector>

#include "pc/pc_display.hpp"
#include "pc/terminal_output.hpp"

namespace zedar {

// The SGR numbers of a PC colour (0 to 15) on a terminal's 16-colour palette.
// The PC counts blue as 1 and red as 4, ANSI the other way round; the bright
// half of the PC palette is the bright (90s) half of ANSI's.
int ansi_foreground_code(int pc_colour);
int ansi_background_code(int pc_colour);

class TerminalRenderer final : public DisplayListener {
public:
    // The renderer begins the display's change epochs (see PcDisplay) as it draws.
    TerminalRenderer(PcDisplay& display, TerminalOutput& output);
    TerminalRenderer(const TerminalRenderer&) = delete;
    TerminalRenderer& operator=(const TerminalRenderer&) = delete;
    ~TerminalRenderer();

    bool mirroring() const { return mirroring_; }
    // Before the mirror starts: cells of one display row, from column 1 of the
    // terminal's cursor row on; the terminal's colours are reset afterwards.
    void put_cells_here(int row, int first_column, int count);
    // Before the mirror starts: a text in one attribute from the terminal's cursor on.
    void put_text_here(std::string_view text, std::uint8_t attribute);

    void before_clear() override;
    void before_scroll(int top_row, int bottom_row) override;
    void bell() override;

    // Draws what is left to draw, puts the terminal's cursor where the
    // display's cursor is, resets the colours and sends everything: the
    // terminal is in its normal state again.
    void finish();

private:
    struct Colours {
        bool known = false;
        int foreground = 0;
        int background = 0;
        bool blink = false;
        int attribute = -1;  // the attribute byte they are exactly, if any
    };
    // Scrolls of one band of rows that the display made and the terminal has not.
    struct Scrolls {
        int top_row = 0;
        int bottom_row = 0;
        int count = 0;
    };

    void draw();
    void note_restore();
    void forget_terminal();
    void send_scrolls();
    void draw_row(int row);
    int draw_span(int column, const std::uint8_t* wanted, const std::uint8_t* shown, bool known);
    void put_cell(std::uint8_t character, std::uint8_t attribute);
    void move_to(int row, int column);
    void set_colours(std::uint8_t attribute, bool blank);
    void change_colours(std::uint8_t attribute, bool blank);
    void send_colours(int foreground, int background, bool blink, bool blank);
    void reset_colours();
    void forget_cursor() { cursor_row_ = 0; }
    std::uint8_t* shown_row(int row);

    PcDisplay& display_;
    TerminalOutput& output_;
    int columns_;
    int rows_;
    bool mirroring_ = false;
    std::vector<std::uint8_t> shown_;  // what the terminal shows, laid out as video memory
    std::vector<bool> row_known_;      // rows whose content on the terminal is known
    std::uint64_t epoch_ = 0;          // the display's epoch begun when last drawn
    Scrolls scrolls_;
    int cursor_row_ = 0;     // 0: the terminal's cursor position is not known
    int cursor_column_ = 0;  // columns_ + 1: the last column was written, the wrap pending
    Colours colours_;
    int continues_drawn_;  // the count of continues after stops when last drawn
    // What a signal would put back: nothing, the colours, or the whole screen.
    enum class Restore { nothing, colours, screen } noted_ = Restore::nothing;
};

}  // namespace zedar
