#pragma once
// Signals, for the program and the viewer alike, and what the terminal they
// draw on is owed when one comes.
//
// A signal that ends the process (Ctrl-C, a scheduler's time-out, a
// shutdown, a hang-up, Ctrl-\; on Windows Ctrl-C, Ctrl-Break, the console
// window closing, a log-off or a shutdown) leaves nothing behind: the
// temporary file of the menu being written goes, the terminal gets its
// normal colours and modes back with the cursor below the menu, and the
// process then ends by that same signal, so that the caller sees the
// status it expects (130 for SIGINT in a shell). A signal the caller chose
// to ignore (nohup) stays ignored.
//
// A stop (Ctrl-Z, or the terminal stopping a job that reads or sets it
// from the background) first gives the terminal back as an end would, so
// that the shell's "Stopped" line and prompt come below the menu in the
// shell's own colours and with its own modes. When the shell continues the
// process, the viewer's keyboard is set up again, and the count of
// continues goes up: the shell has written on the terminal meanwhile, so a
// drawing that finds the count changed draws the whole screen again.
//
// Only a process in its terminal's foreground touches the terminal: in
// the background (a job sent there with bg, or stopped and then killed)
// the terminal belongs to the shell and to the job it runs.
//
// The handlers put back only what was noted ahead, with calls that are safe
// in a signal handler; a note counts only once it is whole.
#include <string_view>

namespace zedar {

// The handlers of the ending signals and of the stops, for the rest of the
// process. Each program installs them first thing.
void install_interruption_handlers() noexcept;

// The bytes that put the terminal on fd back into its normal colours and
// modes, whatever was sent before them; empty bytes: nothing to put back.
// The bytes are copied (at most 64 are kept).
void note_terminal_restore(int fd, std::string_view bytes) noexcept;

// How many times the process has gone on after a stop; 0 on Windows, whose
// console has no stop.
int continued_count() noexcept;

// What an ending signal undoes, for the error stop's last guard, which ends
// the process itself.
void clean_up_before_ending() noexcept;

// The viewer's keyboard: the terminal on fd passes each key as it is typed
// and echoes none (a key typed while a menu is drawn would land in the
// middle of it), until the keyboard is given back. Ctrl-C keeps its
// meaning. False, and the terminal as it was, when fd's modes cannot be set
// or the keyboard is taken already.
bool take_keyboard(int fd) noexcept;
void give_keyboard_back() noexcept;

#ifdef _WIN32
// The console's output mode and code page as the program found them, before
// it set its own for the whole process (ANSI sequences, UTF-8 glyphs):
// given back at the program's end, and by the console handler.
void note_console_output(void* console, unsigned long mode, unsigned int code_page) noexcept;
void give_console_back() noexcept;
#else
// Waits until the keyboard taken has a key to read (or is gone): true.
// False when a signal cuts the wait short, and at once when the process
// has gone on after a stop since continued_count() was `seen`: the screen
// is to be drawn again before the next wait.
bool wait_for_keyboard(int seen) noexcept;
#endif

}  // namespace zedar
