#pragma once
// What a signal that ends the run (SIGINT, SIGTERM, SIGHUP, SIGQUIT) must
// undo before the process goes: the temporary file of the menu being
// written. The signal handler reads this with async-signal-safe calls only.

namespace zedar {

// The host path of the temporary file now being written; nullptr once it is
// renamed or removed. The text is copied, so the caller keeps no buffer alive.
void note_temporary_file(const char* host_path) noexcept;

// Removes the noted temporary file, if any. Async-signal-safe.
void remove_noted_temporary_file() noexcept;

}  // namespace zedar
