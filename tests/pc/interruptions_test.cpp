// The ending signals and the stops in a child process of the test, with
// everything the handler puts back noted: a temporary file, the bytes that
// reset the terminal (into a pipe here) and a keyboard taken on a
// pseudo-terminal. An ending signal removes the file, writes the bytes,
// gives the terminal its own modes back and ends the process by that same
// signal; a signal the caller ignored (nohup) stays ignored, and nothing is
// undone. A stop writes the bytes and gives the modes back, then stops; the
// continue takes the keyboard again and is counted. A process in the
// background of its terminal leaves the terminal alone.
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

struct NamedSignal {
    const char* name;
    int signal_number;
};

void PrintTo(const NamedSignal& c, std::ostream* os) { *os << c.name; }

// What the child has to note, and where the test looks afterwards.
class SignalsInAChild : public ::testing::TestWithParam<NamedSignal> {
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

    // The child stops itself with the signal; the test looks at what the
    // stop put back, then continues it. In a process group of its own, which
    // the test's process, outside it, can continue: the system stops nobody
    // in a group that none could. The child's exit code: 0 when the keyboard
    // was taken again and the continue counted; 2 and 3 as above, 4 and 5
    // for a keyboard or a count not as they should be after the continue.
    void stop_child(int signal_number) {
        child_ = ::fork();
        if (child_ == 0) {
            ::setpgid(0, 0);
            install_interruption_handlers();
            note_temporary_file(directory_, temporary);
            note_terminal_restore(terminal_[1], reset_bytes);
            if (!take_keyboard(keyboard_)) ::_exit(2);
            if ((keyboard_modes() & (ICANON | ECHO)) != 0) ::_exit(3);
            const int before = continued_count();
            ::raise(signal_number);
            if ((keyboard_modes() & (ICANON | ECHO)) != 0) ::_exit(4);
            ::_exit(continued_count() > before ? 0 : 5);
        }
    }

    // How the child stopped (the signal) or -1; then it is continued.
    int stop_signal_of_child() const {
        int status = 0;
        if (child_ < 0 || ::waitpid(child_, &status, WUNTRACED) != child_ || !WIFSTOPPED(status)) return -1;
        return WSTOPSIG(status);
    }

    int end_of_continued_child() const {
        ::kill(child_, SIGCONT);
        int status = 0;
        if (::waitpid(child_, &status, 0) != child_) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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
    pid_t child_ = -1;
};

class EndingSignals : public SignalsInAChild {};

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
                         ::testing::Values(NamedSignal{"Interrupt", SIGINT}, NamedSignal{"Terminate", SIGTERM},
                                           NamedSignal{"HangUp", SIGHUP}, NamedSignal{"Quit", SIGQUIT}),
                         [](const ::testing::TestParamInfo<NamedSignal>& info) { return std::string(info.param.name); });

class Stops : public SignalsInAChild {};

TEST_P(Stops, GiveTheTerminalBackThenStopAndTakeTheKeyboardAgainWhenContinued) {
    const int signal_number = GetParam().signal_number;
    stop_child(signal_number);
    ASSERT_EQ(stop_signal_of_child(), signal_number);
    EXPECT_EQ(keyboard_modes() & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO));
    EXPECT_EQ(end_of_continued_child(), 0);
    EXPECT_EQ(written_to_terminal(), reset_bytes);
    EXPECT_TRUE(temporary_left()) << "a stop removes nothing";
}

INSTANTIATE_TEST_SUITE_P(Signals, Stops,
                         ::testing::Values(NamedSignal{"CtrlZ", SIGTSTP}, NamedSignal{"ReadInTheBackground", SIGTTIN},
                                           NamedSignal{"WrittenInTheBackground", SIGTTOU}),
                         [](const ::testing::TestParamInfo<NamedSignal>& info) { return std::string(info.param.name); });

// A terminal of its own for a child: a new session whose controlling
// terminal is the pseudo-terminal. A grandchild in the session's foreground
// group, or in a group of its own in the background, notes the bytes for
// that terminal and is ended by SIGTERM (a job killed with kill %1).
struct TerminalPlace {
    const char* name;
    bool in_background;
    std::string_view written;
};

void PrintTo(const TerminalPlace& c, std::ostream* os) { *os << c.name; }

class EndingOnATerminal : public ::testing::TestWithParam<TerminalPlace> {};

TEST_P(EndingOnATerminal, PutsTheTerminalBackOnlyFromItsForeground) {
    const int pty = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(pty, 0);
    ASSERT_EQ(::grantpt(pty), 0);
    ASSERT_EQ(::unlockpt(pty), 0);
    const std::string terminal_name = ::ptsname(pty);
    const bool in_background = GetParam().in_background;
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setsid() < 0) ::_exit(2);
        const int terminal = ::open(terminal_name.c_str(), O_RDWR);  // the session's controlling terminal
        if (terminal < 0) ::_exit(3);
        const pid_t job = ::fork();
        if (job == 0) {
            if (in_background) ::setpgid(0, 0);
            install_interruption_handlers();
            note_terminal_restore(terminal, reset_bytes);
            ::raise(SIGTERM);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(job, &status, 0);
        ::_exit(WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    ::fcntl(pty, F_SETFL, O_NONBLOCK);
    std::string written;
    char buffer[64];
    for (ssize_t n; (n = ::read(pty, buffer, sizeof buffer)) > 0;) written.append(buffer, static_cast<std::size_t>(n));
    ::close(pty);
    // The terminal turns the line feed into CR LF.
    EXPECT_EQ(written, GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Jobs, EndingOnATerminal,
                         ::testing::Values(TerminalPlace{"Foreground", false, "\x1b[0m\r\r\n"},
                                           TerminalPlace{"Background", true, ""}),
                         [](const ::testing::TestParamInfo<TerminalPlace>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zedar
