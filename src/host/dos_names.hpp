#pragma once
// DOS names on the host file system. The configuration and the BBS speak DOS
// paths (C:\BBS\, MWORK\FAREA.DAT); they are mapped onto the host one way,
// everywhere:
// - a backslash or a forward slash separates components;
// - a drive prefix is dropped; a path that then starts with a separator is
//   absolute, otherwise relative to the current directory;
// - every component is looked up without regard to letter case: an
//   exact-case match wins, otherwise the first case-insensitive match in
//   byte order; a component with no match keeps the case as written;
// - a directory that cannot be read takes the error stop: a name whose case
//   differs is never taken for a missing one.
#include <string>
#include <string_view>
#include <vector>

namespace zedar {

// The host path that a DOS name stands for.
std::string host_path(std::string_view dos_name);

// The host path of the DOS name with every component as written: the one
// host_path gives when each of them is there in that case.
std::string host_path_as_written(std::string_view dos_name);

// A directory named by a DOS name, looked up once for the many files that
// are opened in it (every menu lives in DISPLAY).
class DosDirectory {
public:
    explicit DosDirectory(std::string_view dos_directory);
    // The same, its host path known already (host_path's answer).
    DosDirectory(std::string_view dos_directory, std::string host_directory);
    // The host path of a file in the directory, its name looked up as host_path does.
    std::string host_path(std::string_view dos_file_name) const;
    // The same name relative to the directory.
    std::string host_name(std::string_view dos_file_name) const;
    // The DOS name of a file in the directory, as the sysop would write it.
    std::string dos_path(std::string_view dos_file_name) const;
    // The directory's own names (the DOS one without a separator at its end).
    const std::string& dos_directory() const { return dos_name_; }
    const std::string& host_directory() const { return host_directory_; }

private:
    std::string dos_prefix_;  // the DOS directory ready for a file name to follow
    std::string dos_name_;
    std::string host_directory_;
};

// The entry that one component of a DOS name stands for among a directory's
// names (in byte order, as a listing gives them): the exact-case one, else
// the first that matches without regard to case, else the component as
// written. "." and ".." stand for themselves.
std::string_view entry_for(const std::vector<std::string>& sorted_names, std::string_view component);

// A name put into a listing in byte order, unless it is there already.
void add_entry(std::vector<std::string>& sorted_names, std::string_view name);

// Letter case ignored the DOS way: only a-z and A-Z fold.
bool same_name_ignoring_case(std::string_view a, std::string_view b);

// DOS wildcard match without regard to case: "?" is any one byte, "*" any run.
bool matches_pattern(std::string_view name, std::string_view pattern);

// The name of the first ordinary file that matches the DOS name (wildcards
// allowed), as the directory stores it, without a directory part; empty when
// none does. Directories, names beginning with "." and, where the file system
// keeps DOS attributes, hidden and system files don't count.
std::string find_host_file(std::string_view dos_name);

}  // namespace zedar
