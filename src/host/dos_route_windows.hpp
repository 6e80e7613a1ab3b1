#pragma once
// The one way from a DOS name to a host file on Windows, beside the POSIX
// one and under the same rules: one component at a time, each opened
// relative to the directory handle before it, never by a path string, so
// that what is checked is what is used. A component is opened by its name
// as written first; only when that is not there is the directory listed for
// the name in other letter case (the DOS lookup of dos_names.hpp).
//
// A reparse point that stands for another name (a symbolic link, a
// junction, a mount point, and what Wine shows for a Unix link to a
// directory: a reparse point without a tag) is a link. It is followed when
// it belongs to the account running the program or to one that counts as
// root (Administrators, SYSTEM, TrustedInstaller); a link of any other
// account only as far as that account could have used what it leads to
// itself: every directory on the way passable, the file readable, or for a
// menu writable with its directory open to new files. It is never followed
// to a file that does not exist. Other reparse points (cloud placeholders,
// deduplicated or compressed files) are ordinary files.
//
// The system is reached through FileSystem, so that the rule is tested on a
// stand-in where Wine cannot show a link of another account. Windows only.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zedar::windows {

// A link of another account that a way went through: whatever is reached
// past it must be what its owner could have reached and used.
struct ForeignLink {
    std::wstring owner;  // the owner's SID as text
    std::wstring link;   // its host path as walked, for the stop's reason
};

// An open entry (a link opened as itself until the rule follows it) and
// its host path as walked.
struct Node {
    // A HANDLE that closes with the last copy, or what a stand-in keeps.
    std::shared_ptr<void> handle;
    std::wstring path;
    DWORD attributes = 0;
    DWORD reparse_tag = 0;
    std::vector<ForeignLink> through;

    HANDLE get() const noexcept { return handle.get(); }
    bool is_directory() const noexcept { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    bool is_link() const noexcept;
    std::wstring path_of(std::wstring_view name) const;
};

// What an entry is opened for: a directory to pass or list, a file to
// read, or one only looked at (its attributes and security).
enum class Purpose { enter, read, look };

// What the run does with the file at the end of a route, which the owner
// of a link on its way must have been able to do too: a file read is
// opened for reading, a file replaced only looked at.
enum class Use { read, replace };

// An open that found the entry, or the system's error code.
struct Opening {
    std::optional<Node> node;
    DWORD error = 0;
};

// A name of a directory in the BBS's bytes, with its attributes.
struct ListedName {
    std::string name;
    DWORD attributes = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Where a walk starts: a root by its host path, or "." for the current
    // directory.
    virtual Opening open_start(const std::wstring& path) = 0;
    // A name in an open directory: as itself, or (follow) as what a link
    // there leads to.
    virtual Opening open(const Node& directory, const std::wstring& name, Purpose purpose, bool follow) = 0;
    // The directory's names (0), or the system's error code.
    virtual DWORD list(const Node& directory, std::vector<ListedName>& names) = 0;
    // The account that owns an entry, its SID as text.
    virtual std::wstring owner_of(const Node& entry) = 0;
    // Whether an account could have opened the entry for that access.
    virtual bool account_may(const std::wstring& account, const Node& entry, ACCESS_MASK access) = 0;
    // The directories from the root down to the one the entry is in, as
    // the system has reached it.
    virtual std::vector<Node> way_to(const Node& entry) = 0;
    virtual std::wstring running_account() = 0;
    // An account's name for a reason.
    virtual std::string account_name(const std::wstring& account) = 0;
};

// The system's own files.
FileSystem& system_files();

// Where a DOS name starts on Windows, and the rest of it: the drive's root
// (C:\), the current drive's root (\), a network share (\\server\share\),
// a \\?\ form, or the current directory (nothing written). A drive without
// a separator after it (D:BOARD) takes the error stop: it names that
// drive's current directory, which cmd keeps in a variable of its own and
// a run from Task Scheduler does not have.
struct Start {
    std::wstring host;      // what is opened, "." for the current directory
    std::string written;    // the DOS name's start as written
    std::string_view rest;  // the components after it
};
Start split_start(std::string_view dos_name, std::string_view stop_name);

// The file a DOS name stands for, found or not: its directory, its name as
// the directory has it (as written when it is not there), and the entry
// opened for the purpose past any link the rule follows.
struct RoutedFile {
    Node directory;
    std::string name;
    std::optional<Node> file;
    bool linked = false;  // the name is a link, which the file is what it leads to
};
RoutedFile route_to_file(FileSystem& files, std::string_view dos_name, std::string_view stop_name, Use use);

// The directory a DOS name stands for; one on the way that is not there
// stops the run saying which.
Node route_to_directory(FileSystem& files, std::string_view dos_name, std::string_view stop_name);

// A name in a directory already reached whose names are listed (in byte
// order) and whose DOS name is dos_directory.
RoutedFile route_in(FileSystem& files, const Node& directory, const std::vector<std::string>& listing,
                    std::string_view name, std::string_view stop_name, Use use);

// The file at the end of a host path (the viewer is given its menu files
// so), by its exact names, links followed by the rule.
RoutedFile route_to_host_file(FileSystem& files, const std::wstring& host_path, std::string_view stop_name);

// A directory's names with their attributes, in byte order; a failed
// listing stops the run naming dos_directory.
std::vector<ListedName> directory_names(FileSystem& files, const Node& directory, std::string_view dos_directory);
// The same names alone, in the BBS's bytes.
std::vector<std::string> directory_listing(FileSystem& files, const Node& directory, std::string_view dos_directory);

}  // namespace zedar::windows
