#pragma once
// A real terminal for end-to-end tests: a tmux pane of a chosen size on its
// own tmux server (its own socket, so tests running side by side never meet),
// a shell command run in it, and what the pane shows afterwards, parsed from
// `tmux capture-pane -p -e` into characters and colours per cell.
//
//   if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
//   TmuxPane pane(80, 25);
//   auto status = pane.run("'" + binary + "' /P", directory);
//   PaneCapture shown = pane.capture();
//   shown.at(1, 1).glyph, shown.at(1, 1).foreground, shown.cursor_row ...
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zedar::testing {

// Colours as SGR numbers: 30-37 and 90-97 for a foreground, 40-47 and
// 100-107 for a background, 39 and 49 for the terminal's defaults.
struct PaneCell {
    std::string glyph = " ";  // one character in UTF-8
    int foreground = 39;
    int background = 49;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

struct PaneCapture {
    int columns = 0;
    int rows = 0;
    std::vector<PaneCell> cells;
    int cursor_row = 0;  // from 1
    int cursor_column = 0;
    // Characters of a row that did not fit in its cells (a glyph the
    // terminal took for a double-width one shortens its row).
    std::vector<std::string> faults;

    const PaneCell& at(int row, int column) const;
    std::string row_text(int row) const;
};

// Parses what `capture-pane -p -e -N` printed for a pane of that size.
PaneCapture parse_pane_capture(std::string_view captured, int columns, int rows);

bool tmux_available();

class TmuxPane {
public:
    TmuxPane(int columns, int rows);
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;
    ~TmuxPane();

    // Runs a command line with /bin/sh in a fresh pane, in the directory, and
    // waits until it has ended; the pane keeps what the command left on it.
    // The command's exit status, or nothing when it did not end in time.
    std::optional<int> run(const std::string& command_line, const std::filesystem::path& directory,
                           std::chrono::milliseconds time_limit = std::chrono::seconds(15));

    // The same in steps, for a program that waits for keys: start it (the
    // pane's terminal is its input, output and error), look at the pane
    // until it shows what the test waits for, type tmux key names ("q",
    // "Space", "C-c"), and wait for its end.
    void start(const std::string& command_line, const std::filesystem::path& directory);
    std::optional<PaneCapture> wait_until(const std::function<bool(const PaneCapture&)>& test,
                                          std::chrono::milliseconds limit = std::chrono::seconds(15));
    void send_keys(const std::vector<std::string>& keys);
    std::optional<int> wait_for_end(std::chrono::milliseconds limit = std::chrono::seconds(15));

    PaneCapture capture() const;
    // A file the command line may write, in the pane's scratch directory.
    std::filesystem::path scratch_file(const std::string& name) const { return scratch_ / name; }

private:
    std::string tmux(const std::vector<std::string>& arguments) const;
    void settle(std::chrono::steady_clock::time_point deadline) const;
    std::string raw_look() const;

    int columns_;
    int rows_;
    std::string socket_;
    std::filesystem::path scratch_;
    bool started_ = false;
};

// A word for a /bin/sh command line, quoted so that it stays one word.
std::string shell_word(std::string_view word);

}  // namespace zedar::testing
