#pragma once
// What a signal that ends the run (SIGINT, SIGTERM, SIGHUP, SIGQUIT) must
// undo before the process goes: the temporary file of the menu being
// written, and whatever the program changed on the terminal it draws on.
// Both are noted ahead, so that the signal handler only reads what is noted,
// with async-signal-safe calls.

#include <signal.h>

#include <string_view>

namespace zedar {

// The signals that end the run.
#ifdef _WIN32
// (Windows has only these two; Ctrl-C and the console closing come as
// console events there.)
inline constexpr int ending_signals[] = {SIGINT, SIGTERM};
#else
inline constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
#endif

// The temporary file now being written: its name in the open directory it
// is made in (removed through that descriptor, so no link put in the place
// of a directory on its path since can turn the removal elsewhere); nullptr
// once it is renamed or removed. The name is noted before the file is made,
// so that no signal can come between the two: removing a name that is not
// there yet does no harm. The name is copied, the directory must stay open
// while it is noted.
void note_temporary_file(int directory, const char* name) noexcept;

// Removes the noted temporary file, if any. Async-signal-safe.
void remove_noted_temporary_file() noexcept;

// The bytes that put the terminal on fd back into its normal colours and
// modes, whatever was sent before them; empty bytes: nothing to put back.
// The bytes are copied (at most 64 are kept).
void note_terminal_restore(int fd, std::string_view bytes) noexcept;

// Writes the noted bytes to the terminal, if any. Async-signal-safe.
void restore_noted_terminal() noexcept;

}  // namespace zedar
