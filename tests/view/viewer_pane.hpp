#pragma once
// A tmux pane for the viewer's own tests, which need what a plain run in a
// pane does not give: keys typed while the program runs, and a look at the
// pane while it waits. Its own tmux server on its own socket, like the
// support pane; the capture is parsed by the support code.
//
//   ViewerPane pane(80, 25);
//   pane.start("zedar-view A.BBS B.BBS", directory);
//   auto shown = pane.wait_until([](const PaneCapture& c) { return ...; });
//   pane.send_keys({"q"});
//   auto status = pane.wait_for_end();
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/tmux_pane.hpp"

namespace zedar::view_testing {

class ViewerPane {
public:
    ViewerPane(int columns, int rows);
    ViewerPane(const ViewerPane&) = delete;
    ViewerPane& operator=(const ViewerPane&) = delete;
    ~ViewerPane();

    // Runs the command line with /bin/sh in the pane; the pane's terminal is
    // its standard input, output and error.
    void start(const std::string& command_line, const std::filesystem::path& directory);
    // The first capture that satisfies the test, or nothing after the time limit.
    std::optional<testing::PaneCapture> wait_until(const std::function<bool(const testing::PaneCapture&)>& test,
                                                   std::chrono::milliseconds limit = std::chrono::seconds(15));
    // tmux key names: "q", "Space", "C-c".
    void send_keys(const std::vector<std::string>& keys);
    // The command line's exit status once it has ended, the pane settled.
    std::optional<int> wait_for_end(std::chrono::milliseconds limit = std::chrono::seconds(15));
    testing::PaneCapture capture() const;
    // A file the command line wrote in the pane's scratch directory.
    std::filesystem::path scratch_file(const std::string& name) const { return scratch_ / name; }

private:
    std::string tmux(const std::vector<std::string>& arguments) const;

    int columns_;
    int rows_;
    std::string socket_;
    std::filesystem::path scratch_;
    bool started_ = false;
};

}  // namespace zedar::view_testing
