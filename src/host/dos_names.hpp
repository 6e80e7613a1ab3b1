#pragma once
// DOS names on the host file system. The configuration and the BBS speak DOS
// paths (C:\BBS\, MWORK\FAREA.DAT); they are mapped onto the host one way,
// everywhere:
// - a backslash or a forward slash separates components;
// - on POSIX a drive prefix is dropped; a path that then starts with a
//   separator is absolute, otherwise relative to the current directory;
// - every component is looked up without regard to letter case: an
//   exact-case match wins, otherwise the first case-insensitive match in
//   byte order; a component with no match keeps the case as written;
// - a directory that cannot be read takes the error stop: a name whose case
//   differs is never taken for a missing one.
// Each host walks a name component by component (dos_route_posix.hpp,
// dos_route_windows.hpp); what is the same on every host is here.
#include <string>
#include <string_view>
#include <vector>

namespace zedar {

// A DOS name taken apart: its start (the drive and root as written, such as
// C:\ or \ or C: or nothing) and its components, each with the DOS name as
// written up to the separator after it, which is how a stop names a
// directory on the way (C:\BBS\MWORK\).
struct DosNameParts {
    std::string_view start;
    bool from_root = false;  // the start ends in a separator
    std::vector<std::string_view> components;
    std::vector<std::string_view> written_through;
};
DosNameParts split_dos_name(std::string_view dos_name);

// A DOS directory's name as the sysop writes it, for the error stop: without
// a separator at its end, unless that is all there is ("." for nothing).
std::string dos_directory_name(std::string_view dos_directory);

// A DOS directory's name ready for a file name to follow (C:\BBS\, C:).
std::string dos_directory_prefix(std::string_view dos_directory);

// The host path that a DOS name stands for, every component looked up; the
// components after one that is not there are taken as written. POSIX only:
// the units of the service manager name the board's directories so.
std::string host_path(std::string_view dos_name);

// The host path a stop gives beside the DOS name of what it searched: empty
// where the DOS name already says it, being that path or one of its leading
// directories with backslashes for slashes (BBS\MWORK\FAREA.DAT says
// BBS/MWORK); C:\BBS\ for /BBS, a name found in other letter case, a
// link's target all say where the search went.
std::string searched_path(std::string_view dos_name, std::string_view host_path);

// A directory named by a DOS name, and the DOS names of its files as the
// sysop would write them (DISPLAY and its menus).
class DosDirectory {
public:
    explicit DosDirectory(std::string_view dos_directory);
    // The DOS name of a file in the directory.
    std::string dos_path(std::string_view dos_file_name) const;
    // The directory's own DOS name, without a separator at its end.
    const std::string& dos_directory() const { return dos_name_; }
    // The same ready for a file name to follow, as it leads to the directory.
    const std::string& dos_prefix() const { return dos_prefix_; }

private:
    std::string dos_prefix_;
    std::string dos_name_;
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

// Whether a component holds a DOS wildcard.
inline bool is_pattern(std::string_view component) { return component.find_first_of("*?") != std::string_view::npos; }

}  // namespace zedar
