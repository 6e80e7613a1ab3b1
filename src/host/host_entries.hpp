#pragma once
// What the DOS-name layer asks of the host's file system, one implementation
// per kind of host. A question the file system fails to answer (a disk
// error, a directory that cannot be listed) takes the error stop naming the
// DOS file or directory: it is never read as "not there".
#include <string>
#include <string_view>
#include <vector>

namespace zedar {

// Where a DOS name's start puts it on the host (the start being its drive
// and root as written, such as C:\ or \ or C: or nothing): the host path
// its components follow, "/" for a root and empty for the current directory.
std::string host_root(std::string_view dos_root);

// Whether there is an entry of that path (a link counts as itself). A
// missing directory on the way means no entry.
bool host_entry_exists(const std::string& host_path, std::string_view dos_name);

// Whether there is an entry of exactly that path, each component of it as
// written; a question the file system fails to answer counts as no here
// (the caller then asks component by component, which says why).
bool host_entry_exists_as_written(const std::string& host_path);

// The names in a host directory, in byte order; empty when there is no such
// directory.
std::vector<std::string> host_directory_names(const std::string& host_directory, std::string_view dos_directory);

// Whether the entry is an ordinary file as DOS counts them: a regular file
// (a link followed), not hidden, not a system file.
bool is_ordinary_host_file(const std::string& host_path, std::string_view name, std::string_view dos_name);

}  // namespace zedar
