/*
 * Drives a program in a detached tmux session so that tests can type into it and read its screen.
 * Each pane has its own server socket and scratch directory, both gone after the destructor. Every
 * action is one short tmux client process whose printed text is the only answer. The session must
 * be started before keys or captures make sense; its shell leaves the command's exit code in a
 * scratch file, which the wait for the end polls.
 */
#include "view/viewer_pane.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace zedar::view_testing {
namespace {

constexpr const char* session = "zedar-view-test";

// Runs a program without a shell, its output captured, its input empty, and
// without the TMUX variable of a tmux the tests may run in.
std::string spawn_output(const std::vector<std::string>& words) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (!std::string_view(*variable).starts_with("TMUX=")) environment.emplace_back(*variable);
    std::vector<char*> envp;
    // Pointers are taken only once the vector is full, since growth would move the strings and
    // leave earlier pointers dangling.
    for (auto& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<std::string> copy = words;
    std::vector<char*> argv;
    for (auto& word : copy) argv.push_back(word.data());
    argv.push_back(nullptr);

    int ends[2];
    if (::pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these out in order: empty input, the pipe's write end as standard output,
    // then the two original descriptors closed. Standard error stays the parent's.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addclose(&actions, ends[1]);
    pid_t child = 0;
    // posix_spawnp searches PATH and returns the error number instead of setting errno.
    const int failed = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (failed != 0) {
        ::close(ends[0]);
        throw std::runtime_error("cannot start tmux");
    }
    std::string output;
    char buffer[4096];
    // End of file comes only when no write end is open, so the parent had to close its own copy
    // first or this would block.
    for (;;) {
        const ssize_t n = ::read(ends[0], buffer, sizeof buffer);
        if (n > 0) output.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR) break;
    }
    ::close(ends[0]);
    int status = 0;
    // Reaps the child. Its exit status is not passed on, so a tmux command that fails shows only
    // in its output.
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) break;
    return output;
}

}  // namespace

ViewerPane::ViewerPane(int columns, int rows) : columns_(columns), rows_(rows) {
    static int panes = 0;
    // Process id and counter together keep parallel test processes, and several panes in one
    // process, on separate servers.
    socket_ = "zedar-view-test-" + std::to_string(::getpid()) + "-" + std::to_string(++panes);
    // mkdtemp replaces the six X in place, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "zedar-view-tmux-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch directory");
    scratch_ = pattern;
    std::ofstream(scratch_ / "tmux.conf") << "set -g status off\nset -g default-shell /bin/sh\n"
                                          << "set -g history-limit 0\n";
}

ViewerPane::~ViewerPane() {
    // The server goes before the directory, taking the sleeping shell with it. Nothing may be
    // thrown out of a destructor.
    if (started_) {
        try {
            tmux({"kill-server"});
        } catch (...) {
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
}

std::string ViewerPane::tmux(const std::vector<std::string>& arguments) const {
    std::vector<std::string> words{"tmux", "-u", "-L", socket_, "-f", (scratch_ / "tmux.conf").string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return spawn_output(words);
}

// A failed cd skips the command but still writes its own code to the status file, because the echo
// follows a semicolon.
void ViewerPane::start(const std::string& command_line, const std::filesystem::path& directory) {
    // The shell outlives the command so that the pane keeps what it left;
    // the sleep bounds it should the test die first.
    const std::string pane_command = "cd " + testing::shell_word(directory.string()) + " && " + command_line +
                                     "; echo $? > " + testing::shell_word((scratch_ / "status").string()) +
                                     "; exec sleep 60";
    tmux({"new-session", "-d", "-x", std::to_string(columns_), "-y", std::to_string(rows_), "-s", session,
          pane_command});
    started_ = true;
}

// Returns the very capture that passed, so the caller compares the screen it waited for and not a
// later one. At the deadline there is no value.
std::optional<testing::PaneCapture> ViewerPane::wait_until(
    const std::function<bool(const testing::PaneCapture&)>& test, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        auto shown = capture();
        if (test(shown)) return shown;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

void ViewerPane::send_keys(const std::vector<std::string>& keys) {
    std::vector<std::string> arguments{"send-keys", "-t", session};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    tmux(arguments);
}

std::optional<int> ViewerPane::wait_for_end(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream status(scratch_ / "status");
        int code = -1;
        // The shell creates the file before echo fills it; an empty file fails to parse here and
        // is polled again.
        if (status >> code) {
            // Let tmux read all that was written: two captures that agree.
            auto last = tmux({"capture-pane", "-p", "-e", "-N", "-t", session});
            // If the pane never settles before the deadline, the code is still returned.
            while (std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                auto now = tmux({"capture-pane", "-p", "-e", "-N", "-t", session});
                if (now == last) break;
                last = std::move(now);
            }
            return code;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

testing::PaneCapture ViewerPane::capture() const {
    auto shown = testing::parse_pane_capture(tmux({"capture-pane", "-p", "-e", "-N", "-t", session}), columns_, rows_);
    const auto cursor = tmux({"display-message", "-p", "-t", session, "#{cursor_x} #{cursor_y}"});
    const auto blank = cursor.find(' ');
    if (blank != std::string::npos) {
        // tmux counts the cursor from 0 and the capture from 1: "0 24" becomes column 1, row 25.
        // atoi stops at the blank.
        shown.cursor_column = std::atoi(cursor.c_str()) + 1;
        shown.cursor_row = std::atoi(cursor.c_str() + blank + 1) + 1;
    }
    return shown;
}

}  // namespace zedar::view_testing
