#include "pc/interruptions.hpp"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "host/descriptors.hpp"
#include "host/temporary_file_note.hpp"

namespace zedar {
namespace {

// The signals that end a run or the viewer: Ctrl-C, a scheduler's time-out
// or a shutdown, a hang-up, Ctrl-\.
constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// The stops: Ctrl-Z, and the terminal's own for a job that reads it or
// sets it from the background.
constexpr int stop_signals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// What the handlers put back, in fixed places so that they need nothing
// allocated. A signal may come at any point of a note: the note is made
// whole before the value that makes it count is set, and the fences keep
// it on its side of that value.
char restore_bytes[64];
std::size_t restore_size = 0;
int restore_fd = -1;
volatile std::sig_atomic_t restore_noted = 0;

termios own_modes{};  // the keyboard's terminal as the viewer found it
termios key_modes{};  // and as the viewer reads its keys
volatile std::sig_atomic_t keyboard_fd = -1;  // -1: the keyboard is not taken

volatile std::sig_atomic_t continues = 0;

// A pipe or a file takes the restoring bytes as the end of the drawing (a
// recorded preview replays into normal colours); a terminal is set only by
// the job in its foreground, and one that is no longer this process's
// controlling terminal counts as its own.
bool ours_to_set(int fd) {
    const pid_t foreground = ::tcgetpgrp(fd);
    return foreground < 0 ? errno == ENOTTY : foreground == ::getpgrp();
}

// The colours first, while the terminal still takes the bytes as the
// program set it up; then its modes, once those bytes have gone out. A
// terminal that is gone has nothing to put back: failures are let go.
void put_terminal_back() {
    if (restore_noted && ours_to_set(restore_fd)) write_all(restore_fd, restore_bytes, restore_size);
    if (keyboard_fd >= 0 && ours_to_set(keyboard_fd)) ::tcsetattr(keyboard_fd, TCSADRAIN, &own_modes);
}

// After a stop the keyboard is the viewer's again, and the drawing learns
// that the shell may have written on the screen.
void going_on() {
    if (keyboard_fd >= 0 && ours_to_set(keyboard_fd)) ::tcsetattr(keyboard_fd, TCSADRAIN, &key_modes);
    continues = continues + 1;
}

// A handler that no other of these signals interrupts: each one's work is
// done whole before the next one's begins.
struct sigaction handled_by(void (*handler)(int), unsigned flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = static_cast<int>(flags);
    ::sigemptyset(&action.sa_mask);
    for (int signal_number : ending_signals) ::sigaddset(&action.sa_mask, signal_number);
    for (int signal_number : stop_signals) ::sigaddset(&action.sa_mask, signal_number);
    ::sigaddset(&action.sa_mask, SIGCONT);
    return action;
}

// A handler goes in only where the caller has not chosen to ignore the
// signal (nohup, a job started in the background): that choice stands.
void install(int signal_number, const struct sigaction& action) {
    struct sigaction previous {};
    ::sigaction(signal_number, nullptr, &previous);
    if (previous.sa_handler != SIG_IGN) ::sigaction(signal_number, &action, nullptr);
}

// The handler's own signal is raised again with the default action back in
// place, and let through: the process ends by it (or stops by it).
void raise_by_default(int signal_number) {
    struct sigaction by_default {};
    by_default.sa_handler = SIG_DFL;
    ::sigemptyset(&by_default.sa_mask);
    ::sigaction(signal_number, &by_default, nullptr);
    ::raise(signal_number);
    sigset_t own;
    ::sigemptyset(&own);
    ::sigaddset(&own, signal_number);
    ::sigprocmask(SIG_UNBLOCK, &own, nullptr);
}

void end_by_signal(int signal_number) {
    clean_up_before_ending();
    raise_by_default(signal_number);
}

// The stop itself is the default action, so that the shell sees the
// process stopped as ever; the raise returns when the shell continues it.
// Also when the system discards the stop (a process group no shell is
// left to continue): the terminal was given back all the same.
void stop_here(int signal_number) {
    const int saved_errno = errno;
    put_terminal_back();
    raise_by_default(signal_number);
    install(signal_number, handled_by(stop_here, SA_RESTART));
    going_on();
    errno = saved_errno;
}

// Continued, also after a stop no handler sees (SIGSTOP).
void continued(int) {
    const int saved_errno = errno;
    going_on();
    errno = saved_errno;
}

}  // namespace

void install_interruption_handlers() noexcept {
    for (int signal_number : ending_signals) install(signal_number, handled_by(end_by_signal, SA_RESETHAND));
    // Restarted: a stop in the middle of reading a list or writing a menu
    // is no failure of that call.
    for (int signal_number : stop_signals) install(signal_number, handled_by(stop_here, SA_RESTART));
    install(SIGCONT, handled_by(continued, SA_RESTART));
}

void note_terminal_restore(int fd, std::string_view bytes) noexcept {
    restore_noted = 0;
    if (bytes.empty() || bytes.size() > sizeof restore_bytes) return;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    std::memcpy(restore_bytes, bytes.data(), bytes.size());
    restore_size = bytes.size();
    restore_fd = fd;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    restore_noted = 1;
}

int continued_count() noexcept { return continues; }

void clean_up_before_ending() noexcept {
    remove_noted_temporary_file();
    put_terminal_back();
}

bool take_keyboard(int fd) noexcept {
    if (keyboard_fd >= 0 || ::tcgetattr(fd, &own_modes) != 0) return false;
    key_modes = own_modes;
    key_modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL));
    key_modes.c_cc[VMIN] = 1;
    key_modes.c_cc[VTIME] = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    keyboard_fd = fd;
    if (::tcsetattr(fd, TCSADRAIN, &key_modes) == 0) return true;
    give_keyboard_back();
    return false;
}

void give_keyboard_back() noexcept {
    if (keyboard_fd < 0) return;
    ::tcsetattr(keyboard_fd, TCSADRAIN, &own_modes);
    keyboard_fd = -1;
}

// The stops and the continue are held off from the look at the count to
// the wait, which lets them in: one that comes in between cuts the wait
// short instead of being missed until the next key.
bool wait_for_keyboard(int seen) noexcept {
    sigset_t held, before;
    ::sigemptyset(&held);
    for (int signal_number : stop_signals) ::sigaddset(&held, signal_number);
    ::sigaddset(&held, SIGCONT);
    ::sigprocmask(SIG_BLOCK, &held, &before);
    bool key = false;
    if (continues == seen) {
        pollfd keyboard{.fd = keyboard_fd, .events = POLLIN, .revents = 0};
        key = ::ppoll(&keyboard, 1, nullptr, &before) > 0;
    }
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    return key;
}

}  // namespace zedar
