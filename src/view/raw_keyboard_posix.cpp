#include "view/raw_keyboard.hpp"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "host/posix_files.hpp"

namespace zedar {
namespace {

// Shared with the signal handlers, so only what they may touch.
termios saved_settings{};
termios raw_settings{};
int keyboard_fd = -1;
int reset_fd = -1;

constexpr std::array<int, 4> ending_signals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
std::array<struct sigaction, ending_signals.size()> previous_ending{};
struct sigaction previous_stop {};
struct sigaction previous_continue {};

constexpr char colour_reset[] = "\x1b[0m\r\n";

void give_terminal_back() { ::tcsetattr(keyboard_fd, TCSADRAIN, &saved_settings); }

// Async-signal-safe calls only, from here to the end of the handlers.
void on_ending_signal(int signal_number) {
    const int saved_errno = errno;
    give_terminal_back();
    if (reset_fd >= 0) {
        [[maybe_unused]] const auto written = ::write(reset_fd, colour_reset, sizeof colour_reset - 1);
    }
    // The handler was installed to run once: the signal now ends the program.
    ::raise(signal_number);
    errno = saved_errno;
}

void on_stop_signal(int) {
    const int saved_errno = errno;
    give_terminal_back();
    struct sigaction stop_default {};
    stop_default.sa_handler = SIG_DFL;
    sigemptyset(&stop_default.sa_mask);
    ::sigaction(SIGTSTP, &stop_default, nullptr);
    sigset_t stop_only;
    sigemptyset(&stop_only);
    sigaddset(&stop_only, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &stop_only, nullptr);
    ::raise(SIGTSTP);  // stops here until the shell continues the program
    struct sigaction again {};
    again.sa_handler = on_stop_signal;
    sigemptyset(&again.sa_mask);
    ::sigaction(SIGTSTP, &again, nullptr);
    ::tcsetattr(keyboard_fd, TCSADRAIN, &raw_settings);
    errno = saved_errno;
}

// Continued after a stop the program did not see coming (SIGSTOP).
void on_continue_signal(int) {
    const int saved_errno = errno;
    ::tcsetattr(keyboard_fd, TCSADRAIN, &raw_settings);
    errno = saved_errno;
}

// flags: SA_ bits, SA_RESETHAND the top one of an int.
void install(int signal_number, void (*handler)(int), unsigned flags, struct sigaction& previous) {
    ::sigaction(signal_number, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) {
        return;  // ignored by whoever started us (nohup, a background job): keep it so
    }
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = static_cast<int>(flags);
    sigemptyset(&action.sa_mask);
    ::sigaction(signal_number, &action, nullptr);
}

void restore(int signal_number, const struct sigaction& previous) { ::sigaction(signal_number, &previous, nullptr); }

}  // namespace

RawKeyboard::RawKeyboard(int input, int reset_output) : input_(input) {
    if (keyboard_fd >= 0 || ::tcgetattr(input, &saved_settings) != 0) {
        return;
    }
    raw_settings = saved_settings;
    raw_settings.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL));
    raw_settings.c_cc[VMIN] = 1;
    raw_settings.c_cc[VTIME] = 0;
    keyboard_fd = input;
    reset_fd = reset_output;
    for (std::size_t i = 0; i < ending_signals.size(); ++i) {
        install(ending_signals[i], on_ending_signal, SA_RESETHAND, previous_ending[i]);
    }
    install(SIGTSTP, on_stop_signal, 0, previous_stop);
    install(SIGCONT, on_continue_signal, 0, previous_continue);
    active_ = true;
    if (::tcsetattr(input, TCSADRAIN, &raw_settings) != 0) {
        release();
    }
}

RawKeyboard::~RawKeyboard() { release(); }

void RawKeyboard::release() {
    if (!active_) {
        return;
    }
    give_terminal_back();
    for (std::size_t i = 0; i < ending_signals.size(); ++i) {
        restore(ending_signals[i], previous_ending[i]);
    }
    restore(SIGTSTP, previous_stop);
    restore(SIGCONT, previous_continue);
    keyboard_fd = -1;
    reset_fd = -1;
    active_ = false;
}

bool RawKeyboard::wait_for_key() {
    if (!active_) {
        return true;
    }
    // A key that sends a sequence (an arrow, F1) arrives in one read and
    // counts as one key.
    std::array<char, 64> keys{};
    if (posix::read_some(input_, keys.data(), keys.size()) <= 0) {
        return false;
    }
    return keys[0] != 'q' && keys[0] != 'Q';
}

}  // namespace zedar
