#pragma once
// The program's screen for one run: the banner, the run's one message, the
// text screen the preview draws on, and the end. It decides how all of it
// reaches standard output: plain lines when that is a file or a pipe and
// no preview is asked for; otherwise ANSI sequences that put the banner at
// the terminal's cursor and mirror the preview onto the whole terminal. A
// Windows console that does not act on ANSI sequences gets the plain lines,
// and no preview, rather than the sequences as text.
// It lives with the run, at the top, because it wires the platform's
// concrete parts (the emulated display, the renderer, the terminal output)
// to the text screen, which itself knows only the display's interface.
#include <cstddef>
#include <memory>

#include "screen/screen.hpp"
#include "text/text.hpp"

namespace zedar {

class PcDisplay;

struct ConsoleSetup {
    int fd = 1;
    bool terminal = false;  // the output is a terminal
    int columns = 80;       // the terminal's size; 80 by 25 stands for no terminal
    int rows = 25;
    bool preview_on = false;
};

class Console {
public:
    explicit Console(const ConsoleSetup& setup);
    Console(Console&&) noexcept;
    Console& operator=(Console&&) noexcept;
    ~Console();  // finishes when the run did not

    // The program's name and version in green, from column 1 of the cursor's
    // row, without moving the cursor; then a line end.
    void show_banner();
    // A line of its own at the cursor.
    void show_message(const Text& message);
    Screen& screen();
    // Whether the preview asked for is drawn: not on a console that would
    // show its sequences as text.
    bool previews() const;
    // Sends what is left. With the preview the last menu stays on the terminal
    // and the terminal's cursor stands where the screen's cursor is.
    void finish();

    const PcDisplay& display() const;
    std::size_t bytes_written() const;
    std::size_t write_calls() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// The console on standard output, sized to the terminal there (80 by 25 when
// it is none).
Console open_console(bool preview_on);

}  // namespace zedar
