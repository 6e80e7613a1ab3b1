// The ending signals in a child process of the test, with everything the
// handler puts back noted: a temporary file, the bytes that reset the
// terminal (into a pipe here) and a keyboard taken on a pseudo-terminal.
// The signal removes the file, writes the bytes, gives the terminal its own
// modes back and ends the process by that same signal; a signal the caller
// ignored (nohup) stays ignored, and nothing is undone.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "host/temporary_file_note.hpp"
#include "pc/interruptions.hpp"
#include "support/bbs_tree.hpp"

namespace zedar {
namespace {

constexpr std::string_view reset_bytes = "\x1b[0m\r\n";
constexpr const char* temporary = ".DIRS10.BBS.1-0.tmp";

struct EndingSignal {
    const char* name;
    int signal_number;
};

void PrintTo(const EndingSignal& c, std::ostream* os) { *os << c.name; }

// What the child has to note, and where the test looks afterwards.
class EndingSignals : public ::testing::TestWithParam<EndingSignal> {
protected:
    void SetUp() override {
        tree_.write(std::string("DISPLAY/") + temporary, "half a menu");
        directory_ = ::open(tree_.path("DISPLAY").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(directory_, 0);
        ASSERT_EQ(::pipe(terminal_), 0);
        pty_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(pty_, 0);
        ASSERT_EQ(::grantpt(pty_), 0);
        ASSERT_EQ(::unlockpt(pty_), 0);
        keyboard_ = ::open(::ptsname(pty_), O_RDWR | O_NOCTTY);
        ASSERT_GE(keyboard_, 0);
    }
    void TearDown() override {
        for (int fd : {directory_, terminal_[0], terminal_[1], pty_, keyboard_})
            if (fd >= 0) ::close(fd);
    }

    // The child notes everything, raises the signal and, should it live on,
    // exits with 0; 2 and 3 say that the keyboard could not be taken. How it
    // ended: its exit code, or 128 plus the signal that ended it.
    int child_raising(int signal_number, bool ignored) {
        const pid_t child = ::fork();
        if (child == 0) {
            const rlimit no_core{0, 0};
            ::setrlimit(RLIMIT_CORE, &no_core);
            if (ignored) ::signal(signal_number, SIG_IGN);
            install_interruption_handlers();
            note_temporary_file(directory_, temporary);
            note_terminal_restore(terminal_[1], reset_bytes);
            if (!take_keyboard(keyboard_)) ::_exit(2);
            termios taken{};
            if (::tcgetattr(keyboard_, &taken) != 0 || (taken.c_lflag & (ICANON | ECHO)) != 0) ::_exit(3);
            ::raise(signal_number);
            ::_exit(0);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::string written_to_terminal() {
        ::close(terminal_[1]);
        terminal_[1] = -1;
        std::string bytes;
        char buffer[64];
        for (ssize_t n; (n = ::read(terminal_[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
        return bytes;
    }

    tcflag_t keyboard_modes() const {
        termios now{};
        return ::tcgetattr(keyboard_, &now) == 0 ? now.c_lflag : 0;
    }

    bool temporary_left() const { return std::filesystem::exists(tree_.path("DISPLAY") / temporary); }

    testing::BbsTree tree_;
    int directory_ = -1;
    int terminal_[2] = {-1, -1};
    int pty_ = -1;
    int keyboard_ = -1;
};

TEST_P(EndingSignals, UndoWhatIsNotedAndEndTheProcessBySignal) {
    const int signal_number = GetParam().signal_number;
    EXPECT_EQ(child_raising(signal_number, false), 128 + signal_number);
    EXPECT_FALSE(temporary_left());
    EXPECT_EQ(written_to_terminal(), reset_bytes);
    EXPECT_EQ(keyboard_modes() & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO));
}

TEST_P(EndingSignals, StayIgnoredWhereTheCallerIgnoredThem) {
    EXPECT_EQ(child_raising(GetParam().signal_number, true), 0);
    EXPECT_TRUE(temporary_left());
    EXPECT_EQ(written_to_terminal(), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignals,
                         ::testing::Values(EndingSignal{"Interrupt", SIGINT}, EndingSignal{"Terminate", SIGTERM},
                                           EndingSignal{"HangUp", SIGHUP}, EndingSignal{"Quit", SIGQUIT}),
                         [](const ::testing::TestParamInfo<EndingSignal>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zedar
