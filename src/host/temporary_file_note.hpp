#pragma once
// The temporary file of the menu being written, noted for a signal that
// ends the run (pc/interruptions.hpp), so that the run leaves no such file
// in DISPLAY. The handler only reads what is noted here, with calls that are
// safe in a signal handler.

namespace zedar {

#ifdef _WIN32
// The temporary file now being written on Windows: its open handle, through
// which it is removed (no other program may delete it while the run holds
// it). nullptr: none (it is being renamed, or removed).
void note_temporary_file(void* handle) noexcept;
#else
// The temporary file now being written: its name in the open directory it
// is made in, removed through that descriptor, so that no link put in the
// place of a directory on its path since can turn the removal elsewhere.
// nullptr: none (it is renamed or removed). The name is noted before the
// file is made, so that no signal can come between the two: removing a
// name that is not there yet does no harm. The name is copied; the
// directory must stay open while it is noted.
void note_temporary_file(int directory, const char* name) noexcept;
#endif

// Removes the noted temporary file, if any. Safe in a signal handler.
void remove_noted_temporary_file() noexcept;

}  // namespace zedar
