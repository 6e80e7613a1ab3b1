#pragma once
// The temporary file of the menu being written, noted for a signal that
// ends the run (pc/interruptions.hpp), so that the run leaves no such file
// in DISPLAY. The handler only reads what is noted here, with calls that are
// safe in a signal handler.

namespace zedar {

// The temporary file now being written: on Linux its name in the open
// directory it is made in, removed through that descriptor, so that no link
// put in the place of a directory on its path since can turn the removal
// elsewhere; on Windows, which has no directory descriptors, its whole host
// path, with -1 for the directory. nullptr: none (it is renamed or removed).
// The name is noted before the file is made, so that no signal can come
// between the two: removing a name that is not there yet does no harm. The
// name is copied; the directory must stay open while it is noted.
void note_temporary_file(int directory, const char* name) noexcept;

#ifdef _WIN32
// On Windows the run holds its temporary file open without delete sharing
// (so that another run's sweep never takes it), and an open file cannot be
// removed: the handle the file was made with is noted beside its name, once
// it is open, and the removal closes it first. The console handler removes
// the file only once it has stopped the run's thread, which never uses the
// handle again.
void note_temporary_file_handle(void* handle) noexcept;
#endif

// Removes the noted temporary file, if any. Safe in a signal handler.
void remove_noted_temporary_file() noexcept;

}  // namespace zedar
