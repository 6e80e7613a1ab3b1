#include "pc/interruptions.hpp"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "host/descriptors.hpp"
#include "host/descriptors_posix.hpp"
#include "host/temporary_file_note.hpp"

namespace zedar {
namespace {

// The signals that end a run or the viewer: Ctrl-C, a scheduler's time-out
// or a shutdown, a hang-up, Ctrl-\.
constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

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

// A terminal that is gone has nothing to put back: failures are let go.
void write_noted_restore() {
    if (!restore_noted) return;
    restore_noted = 0;
    write_all(restore_fd, restore_bytes, restore_size);
}

void give_own_modes_back() {
    if (keyboard_fd >= 0) ::tcsetattr(keyboard_fd, TCSADRAIN, &own_modes);
}

void set_key_modes_again() {
    if (keyboard_fd >= 0) ::tcsetattr(keyboard_fd, TCSADRAIN, &key_modes);
}

struct sigaction handled_by(void (*handler)(int), unsigned flags = 0) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = static_cast<int>(flags);
    ::sigemptyset(&action.sa_mask);
    return action;
}

// A handler goes in only where the caller has not chosen to ignore the
// signal (nohup, a job started in the background): that choice stands.
void install(int signal_number, const struct sigaction& action, struct sigaction& previous) {
    ::sigaction(signal_number, nullptr, &previous);
    if (previous.sa_handler != SIG_IGN) ::sigaction(signal_number, &action, nullptr);
}

// Every ending signal stays blocked while this runs, so that a second one
// cannot cut the cleaning short; the handler's own signal, raised again
// with the default action back in place, is let through last and ends the
// process.
void end_by_signal(int signal_number) {
    clean_up_before_ending();
    ::raise(signal_number);
    sigset_t own;
    ::sigemptyset(&own);
    ::sigaddset(&own, signal_number);
    ::sigprocmask(SIG_UNBLOCK, &own, nullptr);
}

// A stop and its continuing: what the program has changed on the terminal
// is given back before the process stops and set again once it goes on.
// Today that is the viewer's keyboard, and stops are handled while it is
// taken.
struct sigaction previous_stop {};
struct sigaction previous_continue {};

// Ctrl-Z. The stop itself is the default action, taken with this handler
// out of the way, so that the shell sees the process stopped as ever; the
// raise returns when the shell continues it.
void stop_here(int) {
    const int saved_errno = errno;
    give_own_modes_back();
    const struct sigaction stop_default = handled_by(SIG_DFL);
    ::sigaction(SIGTSTP, &stop_default, nullptr);
    sigset_t stop_only;
    ::sigemptyset(&stop_only);
    ::sigaddset(&stop_only, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &stop_only, nullptr);
    ::raise(SIGTSTP);
    const struct sigaction again = handled_by(stop_here);
    ::sigaction(SIGTSTP, &again, nullptr);
    set_key_modes_again();
    errno = saved_errno;
}

// Continued, also after a stop no handler sees (SIGSTOP).
void continued(int) {
    const int saved_errno = errno;
    set_key_modes_again();
    errno = saved_errno;
}

void handle_stops() {
    install(SIGTSTP, handled_by(stop_here), previous_stop);
    install(SIGCONT, handled_by(continued), previous_continue);
}

void leave_stops_alone() {
    ::sigaction(SIGTSTP, &previous_stop, nullptr);
    ::sigaction(SIGCONT, &previous_continue, nullptr);
}

}  // namespace

void install_interruption_handlers() noexcept {
    struct sigaction action = handled_by(end_by_signal, SA_RESETHAND);
    for (int signal_number : ending_signals) ::sigaddset(&action.sa_mask, signal_number);
    for (int signal_number : ending_signals) {
        struct sigaction previous {};
        install(signal_number, action, previous);
    }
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

// The colours first, while the terminal still takes the bytes as the
// program set it up; then its modes, once those bytes have gone out.
void clean_up_before_ending() noexcept {
    remove_noted_temporary_file();
    write_noted_restore();
    give_own_modes_back();
}

bool take_keyboard(int fd) noexcept {
    if (keyboard_fd >= 0 || ::tcgetattr(fd, &own_modes) != 0) return false;
    key_modes = own_modes;
    key_modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL));
    key_modes.c_cc[VMIN] = 1;
    key_modes.c_cc[VTIME] = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    keyboard_fd = fd;
    handle_stops();
    if (::tcsetattr(fd, TCSADRAIN, &key_modes) == 0) return true;
    give_keyboard_back();
    return false;
}

void give_keyboard_back() noexcept {
    if (keyboard_fd < 0) return;
    give_own_modes_back();
    leave_stops_alone();
    keyboard_fd = -1;
}

}  // namespace zedar
