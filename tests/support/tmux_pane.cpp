/*
 * Drives a private tmux server by running the tmux client once per request, and turns the text it
 * prints into a grid of coloured cells. Requests go through tmux(), which passes the words to
 * spawn() and hands back only the printed output. start() opens the session, and its shell writes
 * the command's exit code to the scratch file "status"; wait_for_end() polls that file and then
 * lets the screen settle. capture() feeds parse_pane_capture(), where a pen updated by
 * apply_rendition() colours the glyphs that follow. start() has to come before keys, looks or
 * waits, since these address the session it creates.
 */
#include "support/tmux_pane.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace zedar::testing {
namespace {

// One name serves all panes without clashing, because each TmuxPane talks to its own server
// through its own socket.
constexpr const char* session = "zedar-test";

// The lead byte alone decides: 0xE2 gives 3. A stray continuation byte (0x80 to 0xBF) counts as 1,
// so the parser still moves forward.
std::size_t utf8_length(unsigned char lead) {
    return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// The colour numbers of an SGR sequence applied to a cell's looks.
void apply_rendition(PaneCell& pen, std::string_view parameters) {
    std::vector<int> values;
    int value = 0;
    for (const char c : parameters) {
        if (c == ';' || c == ':') {
            values.push_back(value);
            value = 0;
        } else {
            value = value * 10 + (c - '0');
        }
    }
    // The last number has no separator behind it. Empty parameters leave a single 0 here, so a
    // bare ESC[m resets the pen just as ESC[0m does.
    values.push_back(value);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int v = values[i];
        if (v == 0) {
            pen = PaneCell{};
        } else if (v == 1) {
            pen.bold = true;
        } else if (v == 5) {
            pen.blink = true;
        } else if (v == 7) {
            pen.reverse = true;
        } else if (v == 22) {
            pen.bold = false;
        } else if (v == 25) {
            pen.blink = false;
        } else if (v == 27) {
            pen.reverse = false;
        } else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97) || v == 39) {
            pen.foreground = v;
        } else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107) || v == 49) {
            pen.background = v;
        } else if ((v == 38 || v == 48) && i + 2 < values.size() && values[i + 1] == 5) {
            // A palette index: the sixteen base colours map back to their SGR numbers.
            const int index = values[i + 2];
            const int base = v == 38 ? 30 : 40;
            // Index 3 as a foreground becomes 33 and index 11 becomes 30 + 60 + 3 = 93; as a
            // background, 11 becomes 103. From 16 on there is no SGR number to map to, and -1 says
            // so.
            const int number = index < 8 ? base + index : index < 16 ? base + 60 + index - 8 : -1;
            (v == 38 ? pen.foreground : pen.background) = number;
            // Steps over the 5 and the index, which would otherwise be read as codes of their own:
            // the 5 would turn on blink.
            i += 2;
        }
    }
}

struct Spawned {
    std::string output;
    int status = -1;
};

// Runs a program without a shell, its output captured, its input empty.
Spawned spawn(const std::vector<std::string>& words) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        // A test run may itself sit inside tmux, and with TMUX set the client would take itself
        // for nested. The comparison includes the equals sign, so longer names such as TMUX_PANE
        // pass through.
        if (std::string_view(*variable).substr(0, 5) != "TMUX=") {
            environment.emplace_back(*variable);
        }
    }
    std::vector<char*> argv;
    for (const auto& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    // Pointers are taken only once environment is full, since its growth would move the strings.
    // Both arrays are built before the fork, so the child has nothing to allocate.
    std::vector<char*> envp;
    for (auto& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);

    int ends[2];
    if (::pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("cannot start tmux");
    if (child == 0) {
        const int nothing = ::open("/dev/null", O_RDWR);
        if (nothing < 0 || ::dup2(nothing, 0) < 0 || ::dup2(ends[1], 1) < 0) ::_exit(127);
        ::close(ends[0]);
        ::close(ends[1]);
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(ends[1]);
    Spawned result;
    char buffer[4096];
    // Reads to the end before waiting for the child: a child blocked on a full pipe would never
    // exit. The end arrives only after this process has closed its own write end.
    for (;;) {
        const ssize_t n = ::read(ends[0], buffer, sizeof buffer);
        if (n > 0) result.output.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR) break;
    }
    ::close(ends[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("lost tmux");
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace

const PaneCell& PaneCapture::at(int row, int column) const {
    // Rows and columns count from 1: with 80 columns, row 2, column 1 is cell 80.
    return cells.at(static_cast<std::size_t>((row - 1) * columns + (column - 1)));
}

std::string PaneCapture::row_text(int row) const {
    std::string text;
    for (int column = 1; column <= columns; ++column) text += at(row, column).glyph;
    return text;
}

PaneCapture parse_pane_capture(std::string_view captured, int columns, int rows) {
    PaneCapture capture;
    capture.columns = columns;
    capture.rows = rows;
    capture.cells.assign(static_cast<std::size_t>(columns * rows), PaneCell{});
    // The pen lives across line ends, so a colour set in one row holds in the next until a
    // sequence changes it.
    PaneCell pen;
    int row = 1;
    int column = 1;
    for (std::size_t i = 0; i < captured.size();) {
        const auto byte = static_cast<unsigned char>(captured[i]);
        if (byte == '\x1b' && i + 1 < captured.size() && captured[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < captured.size() && !(captured[end] >= 0x40 && captured[end] <= 0x7E)) ++end;
            if (end < captured.size() && captured[end] == 'm') {
                apply_rendition(pen, captured.substr(i + 2, end - i - 2));
            }
            // Sequences other than SGR are skipped whole. One cut off by the end of the text puts
            // i past the size, which ends the loop.
            i = end + 1;
            continue;
        }
        if (byte == '\n') {
            ++row;
            column = 1;
            ++i;
            continue;
        }
        const std::size_t length = utf8_length(byte);
        if (row <= rows && column <= columns) {
            auto& cell = capture.cells[static_cast<std::size_t>((row - 1) * columns + (column - 1))];
            // Copying the pen also copies its blank glyph, so the character has to be set
            // afterwards.
            cell = pen;
            cell.glyph = std::string(captured.substr(i, length));
        } else if (row <= rows) {
            // Adds one entry per character too many, so a row two characters too long yields two
            // faults.
            capture.faults.push_back("row " + std::to_string(row) + " runs past column " + std::to_string(columns));
        }
        ++column;
        i += length;
    }
    return capture;
}

bool tmux_available() {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::string_view directories(path);
    while (!directories.empty()) {
        const auto colon = directories.find(':');
        const auto directory = directories.substr(0, colon);
        if (!directory.empty() && ::access((std::string(directory) + "/tmux").c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) break;
        directories.remove_prefix(colon + 1);
    }
    return false;
}

std::string shell_word(std::string_view word) {
    std::string quoted = "'";
    for (const char c : word) {
        // Closes the quotes, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
        if (c == '\'') quoted += "'\\''";
        else quoted += c;
    }
    return quoted + "'";
}

TmuxPane::TmuxPane(int columns, int rows) : columns_(columns), rows_(rows) {
    static int panes = 0;
    // The process id separates test programs running side by side, the counter the panes within
    // one of them.
    socket_ = "zedar-test-" + std::to_string(::getpid()) + "-" + std::to_string(++panes);
    std::string pattern = (std::filesystem::temp_directory_path() / "zedar-tmux-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch directory");
    scratch_ = pattern;
    // No user configuration, no status line, and a known shell in the pane.
    std::ofstream(scratch_ / "tmux.conf") << "set -g status off\nset -g default-shell /bin/sh\n"
                                          << "set -g history-limit 0\n";
}

TmuxPane::~TmuxPane() {
    if (started_) {
        try {
            // spawn() can throw, and an exception must not leave a destructor.
            tmux({"kill-server"});
        } catch (...) {
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
}

std::string TmuxPane::tmux(const std::vector<std::string>& arguments) const {
    std::vector<std::string> words{"tmux", "-u", "-L", socket_, "-f", (scratch_ / "tmux.conf").string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return spawn(words).output;
}

std::optional<int> TmuxPane::run(const std::string& command_line, const std::filesystem::path& directory,
                                 std::chrono::milliseconds time_limit) {
    start(command_line, directory);
    return wait_for_end(time_limit);
}

// Meant for one command per pane: the status file stays until destruction, so a later wait would
// find the first command's code.
void TmuxPane::start(const std::string& command_line, const std::filesystem::path& directory) {
    // The pane's shell outlives the command so that the pane stays as the
    // command left it; the sleep bounds it should the test die first.
    const std::string pane_command = "cd " + shell_word(directory.string()) + " && " + command_line +
                                     "; echo $? > " + shell_word(scratch_file("status").string()) +
                                     "; exec sleep 60";
    tmux({"new-session", "-d", "-x", std::to_string(columns_), "-y", std::to_string(rows_), "-s", session,
          pane_command});
    started_ = true;
}

std::optional<PaneCapture> TmuxPane::wait_until(const std::function<bool(const PaneCapture&)>& test,
                                                std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        auto shown = capture();
        // Returns the very capture that passed the test, not a newer look.
        if (test(shown)) return shown;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

void TmuxPane::send_keys(const std::vector<std::string>& keys) {
    std::vector<std::string> arguments{"send-keys", "-t", session};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    tmux(arguments);
}

std::optional<int> TmuxPane::wait_for_end(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream status(scratch_file("status"));
        int code = -1;
        // The shell creates the file before echo fills it, so a missing or still empty file just
        // means another try.
        if (status >> code) {
            // Settling shares the deadline; if it runs out, the exit code is still returned.
            settle(deadline);
            return code;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

// The command has ended, but tmux may not have read all it wrote: wait until
// two looks at the pane agree.
void TmuxPane::settle(std::chrono::steady_clock::time_point deadline) const {
    std::string last = raw_look();
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::string now = raw_look();
        if (now == last) return;
        last = std::move(now);
    }
}

std::string TmuxPane::raw_look() const {
    // -e keeps the colours and -N the trailing spaces. The cursor position is added so that a
    // cursor still moving also counts as a change.
    return tmux({"capture-pane", "-p", "-e", "-N", "-t", session}) +
           tmux({"display-message", "-p", "-t", session, "#{cursor_x} #{cursor_y}"});
}

PaneCapture TmuxPane::capture() const {
    auto capture = parse_pane_capture(tmux({"capture-pane", "-p", "-e", "-N", "-t", session}), columns_, rows_);
    const auto cursor = tmux({"display-message", "-p", "-t", session, "#{cursor_x} #{cursor_y}"});
    const auto blank = cursor.find(' ');
    if (blank != std::string::npos) {
        // tmux counts from 0: "0 24" becomes column 1, row 25. Without a readable answer both stay
        // 0, which is no valid position.
        capture.cursor_column = std::atoi(cursor.c_str()) + 1;
        capture.cursor_row = std::atoi(cursor.c_str() + blank + 1) + 1;
    }
    return capture;
}

}  // namespace zedar::testing
