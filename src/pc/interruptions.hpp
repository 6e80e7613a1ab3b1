#pragma once
// Signals, for the program and the viewer alike, and what the terminal they
// draw on is owed when one comes.
//
// A signal that ends the process (Ctrl-C, a scheduler's time-out, a
// shutdown, a hang-up, Ctrl-\; on Windows Ctrl-C, Ctrl-Break, the console
// window closing, a log-off or a shutdown) leaves nothing behind: the
// temporary file of the menu being written goes, the terminal gets its
// normal colours and modes back, and the process then ends by that same
// signal, so that the caller sees the status it expects (130 for SIGINT in
// a shell). A signal the caller chose to ignore (nohup) stays ignored.
//
// While the viewer has the keyboard, a stop (Ctrl-Z) first gives the
// terminal its own modes back, so that the shell finds it as it was, and
// the keyboard is the viewer's again when the shell continues it.
//
// The handlers put back only what was noted ahead, with calls that are safe
// in a signal handler; a note counts only once it is whole.
#include <string_view>

namespace zedar {

// The handlers of the ending signals, for the rest of the process. Each
// program installs them first thing.
void install_interruption_handlers() noexcept;

// The bytes that put the terminal on fd back into its normal colours and
// modes, whatever was sent before them; empty bytes: nothing to put back.
// The bytes are copied (at most 64 are kept).
void note_terminal_restore(int fd, std::string_view bytes) noexcept;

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
#endif

}  // namespace zedar
