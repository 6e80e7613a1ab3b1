#pragma once
// DOS names on Windows, where they are native: the drive letter is kept,
// both separators work, the file system itself ignores letter case, and
// the FAT attributes are real. Names are looked up component by component
// on host path strings. Windows only.
#include <string>
#include <string_view>
#include <vector>

#include "host/dos_names.hpp"

namespace zedar {

// The host path of a DOS directory's file, its name looked up as host_path does.
std::string host_path_in(const DosDirectory& directory, std::string_view dos_file_name);

// The same name relative to the directory.
std::string host_name_in(const DosDirectory& directory, std::string_view dos_file_name);

// The names in a host directory, in byte order; empty when there is no such
// directory. A listing that fails takes the error stop.
std::vector<std::string> host_directory_names(const std::string& host_directory, std::string_view dos_directory);

// The name of the first ordinary file that matches the DOS name (wildcards
// allowed), as the directory stores it, without a directory part; empty when
// none does. Directories, names beginning with "." and hidden and system
// files don't count.
std::string find_host_file(std::string_view dos_name);

// The first part of a DOS name that names nothing on the host: a directory on
// the way, as a DOS name ending in a backslash (C:\BBS\MWORK\), or the whole
// name; empty when the whole name exists.
std::string first_missing_part(std::string_view dos_name);

}  // namespace zedar
