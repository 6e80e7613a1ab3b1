#pragma once
// What the POSIX host files let the tests change.

namespace zedar::posix {

// Whether new content goes to an unnamed temporary file where the file
// system allows it. Tests turn it off to take the way of the file systems
// that don't: a named temporary file, removed on every way out.
extern bool unnamed_temporary_files;

}  // namespace zedar::posix
