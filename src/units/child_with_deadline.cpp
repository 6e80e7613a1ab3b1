/*
 * Runs a function in a forked child and brings the string it returns back through a pipe. The
 * parent reads until end of file or the deadline, and reaps the child on either path. Only exit
 * status 0 makes the bytes an answer; other endings become an error stop in the parent.
 */
#include "units/child_with_deadline.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/error_stop.hpp"
#include "host/descriptors.hpp"
#include "host/descriptors_posix.hpp"

namespace zedar {
namespace {

using Clock = std::chrono::steady_clock;

// 10000 ms reads "10 s", while 1500 ms stays "1500 ms".
std::string duration_text(std::chrono::milliseconds time) {
    return time.count() % 1000 == 0 ? std::to_string(time.count() / 1000) + " s" : std::to_string(time.count()) + " ms";
}

// _exit skips exit handlers and the stdio buffers copied from the parent, which would otherwise be
// flushed twice. Catching everything keeps an exception from unwinding into the parent's code
// inside the child.
[[noreturn]] void answer(int out, const std::function<std::string()>& step) {
    try {
        const std::string said = step();
        _exit(write_all(out, said.data(), said.size()) ? 0 : 1);
    } catch (...) {
        _exit(1);
    }
}

// Reads what the child says until it closes the pipe, which only its end
// does: false when the deadline came first.
bool read_to_end(int in, std::string& said, Clock::time_point deadline) {
    for (;;) {
        // Worked out afresh on each pass, so neither a signal nor a slow trickle of bytes extends
        // the deadline. Rounding up turns 0.4 ms left into a 1 ms wait instead of giving up early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{in, POLLIN, 0};
        const int count = left.count() > 0 ? ::poll(&ready, 1, static_cast<int>(left.count())) : 0;
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        char block[4096];
        const std::ptrdiff_t got = read_some(in, block, sizeof block);
        if (got <= 0) return got == 0;
        said.append(block, static_cast<std::size_t>(got));
    }
}

int reaped(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Kills the child that missed the deadline and reaps it: whether it was
// found stopped. Until it is reaped its number is no other process's.
bool end_late_child(pid_t child) {
    siginfo_t found{};
    // This must be asked before SIGKILL, which ends the stopped state. WNOHANG also succeeds when
    // there is nothing to report, leaving si_pid 0, hence the comparison with child.
    const bool stopped =
        ::waitid(P_PID, static_cast<id_t>(child), &found, WSTOPPED | WNOHANG | WNOWAIT) == 0 && found.si_pid == child;
    ::kill(child, SIGKILL);
    reaped(child);
    return stopped;
}

}  // namespace

std::string run_in_child(const std::function<std::string()>& step, std::string_view what,
                         std::chrono::milliseconds deadline) {
    const std::string doing(what);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) error_stop(doing + ": no pipe: " + std::strerror(errno));
    posix::FileDescriptor in(ends[0]);
    posix::FileDescriptor out(ends[1]);
    const Clock::time_point until = Clock::now() + deadline;
    const pid_t child = ::fork();
    if (child < 0) error_stop(doing + ": no child process: " + std::strerror(errno));
    if (child == 0) {
        in.reset();
        answer(out.get(), step);
    }
    // The pipe reports its end only when every write end is closed, the parent's own included.
    out.reset();
    std::string said;
    if (!read_to_end(in.get(), said, until)) {
        const bool stopped = end_late_child(child);
        error_stop(doing + (stopped ? " was stopped by a signal and" : "") + " had not ended within " +
                   duration_text(deadline) + ", so the generator killed it");
    }
    // A child can die after writing part of its answer, so said counts only once the status has
    // been looked at.
    const int status = reaped(child);
    if (WIFSIGNALED(status)) error_stop(doing + " failed: killed by signal " + std::to_string(WTERMSIG(status)));
    if (WEXITSTATUS(status) != 0) error_stop(doing + " failed");
    return said;
}

}  // namespace zedar
