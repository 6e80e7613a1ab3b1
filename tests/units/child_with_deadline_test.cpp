#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <string>

#include "support/accounts.hpp"
#include "support/error_stops.hpp"
#include "units/child_with_deadline.hpp"

namespace zedar {
namespace {

using namespace std::chrono_literals;

// Whether the process is gone, reaped too: a child left a zombie still
// takes signals.
bool gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

TEST(ChildWithDeadline, GivesWhatTheStepSaysAndReapsTheChild) {
    // The answer ends the wait, never the deadline.
    const std::string said = run_in_child([] { return std::string("B\0", 2) + std::to_string(::getpid()); },
                                          "reading the board as bbs", 1h);
    ASSERT_EQ(said.substr(0, 2), std::string("B\0", 2));
    EXPECT_TRUE(gone(static_cast<pid_t>(std::stol(said.substr(2)))));
}

// The board's account stops the child that reads the board as it; a timer
// of the child's own would never fire. The parent's deadline ends the wait.
TEST(ChildWithDeadline, StoppedByTheAccountIsKilledAtTheDeadlineSayingWhy) {
    int told[2];
    ASSERT_EQ(::pipe(told), 0);
    const auto stopped_by_its_account = [&] {
        // As root the child becomes the account, as the generator's does.
        if (::geteuid() == 0 && (::setgid(testing::nobody.gid) != 0 || ::setuid(testing::nobody.uid) != 0))
            return std::string("not the account");
        const pid_t self = ::getpid();
        if (::write(told[1], &self, sizeof self) != sizeof self) return std::string("not told");
        ::kill(self, SIGSTOP);
        return std::string("B");
    };
    EXPECT_STOP(run_in_child(stopped_by_its_account, "reading the board as nobody", 200ms),
                "reading the board as nobody was stopped by a signal and had not ended within 200 ms, so the "
                "generator killed it");
    ::close(told[1]);
    pid_t child = 0;
    const ssize_t got = ::read(told[0], &child, sizeof child);
    ::close(told[0]);
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof child));
    EXPECT_TRUE(gone(child));
}

struct EndCase {
    const char* name;
    std::string (*step)();
    const char* reason;
};

class ChildEndingOtherwise : public ::testing::TestWithParam<EndCase> {};

TEST_P(ChildEndingOtherwise, FailsSayingHow) {
    EXPECT_STOP(run_in_child(GetParam().step, "reading the board as bbs", 1h), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ChildEndingOtherwise,
    ::testing::Values(EndCase{"Throws", []() -> std::string { throw std::runtime_error("no board"); },
                            "reading the board as bbs failed"},
                    EndCase{"Killed",
                            [] {
                                ::kill(::getpid(), SIGKILL);
                                return std::string("B");
                            },
                            "reading the board as bbs failed: killed by signal 9"}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zedar
