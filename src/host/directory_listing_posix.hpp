#pragma once
// Reading a directory's names on a POSIX host. The end of a listing and a
// failed read look alike to readdir (both give null); only errno tells them
// apart, and a failure taken for the end would make a name that is there
// look missing. So every listing checks, and a failure takes the error stop.
#include <dirent.h>

#include <string>
#include <string_view>
#include <vector>

namespace zedar::posix {

// The system's directory read. Tests replace it to make a listing fail part
// way, the way a failing disk or a 32-bit offset on a 64-bit file system does.
extern dirent* (*read_directory_entry)(DIR*);

// The names of an open directory (without "." and ".."), in byte order. The
// directory is closed. A failure stops the run naming the DOS directory.
std::vector<std::string> list_directory(DIR* directory, std::string_view dos_directory);

}  // namespace zedar::posix
