#pragma once
// The generator reads a board in a child process that has become the
// board's account, and that account may stop the child (SIGSTOP) or keep it
// busy for ever; a timer in the child does not run while it is stopped. So
// the deadline is the parent's: when it passes, the parent kills the child,
// reaps it and says why, and systemd's loading of its units goes on.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace zedar {

// What step returns, run in a child process. An error stop, its reason
// beginning with what the child does ("reading the board as bbs"), when the
// child has not ended by the deadline, or ended otherwise than by returning.
std::string run_in_child(const std::function<std::string()>& step, std::string_view what,
                         std::chrono::milliseconds deadline);

}  // namespace zedar
