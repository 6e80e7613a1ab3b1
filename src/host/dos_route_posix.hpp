#pragma once
// The one way from a DOS name to a host file on POSIX: one component at a
// time on open directory descriptors, so that what is checked is what is
// used. Each component is tried by its exact name first; only when that
// is not there is the directory listed for the name in other letter case
// (the DOS lookup of dos_names.hpp). The route knows which component is
// missing, and its error stop says which directory on the way is not there.
//
// A symbolic link on the way is followed when it belongs to the user
// running the program, or else as far as its owner could have followed it
// and used what it leads to (account_access_posix.hpp): every directory on
// the target's way searchable, and the file readable, or for a menu
// writable with its directory writable, since the new file and the rename
// happen there. It is never followed to a file that does not exist. So the
// BBS's account, which owns the tree, cannot steer a root run to anything
// it could not reach itself; any other link takes the error stop at the
// DOS file being reached. A link's target is a host path, walked by its
// exact names.
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/descriptors_posix.hpp"

namespace zedar::posix {

// A link of another account that a way went through: whatever is reached
// past it must be what its owner could have reached and used.
struct ForeignLink {
    uid_t owner;
    std::string link;    // its host path, for the stop's reason
    std::string target;  // what it says
};

// An open directory (an O_PATH descriptor) and its host path as walked, for
// messages and for the units that name the board's directories, with the
// foreign links on its way. Copies share the descriptor, which closes with
// the last of them.
struct WalkedDirectory {
    std::shared_ptr<const FileDescriptor> handle;
    std::string path;
    std::vector<ForeignLink> through;

    int fd() const noexcept { return handle ? handle->get() : -1; }
    // The host path of a name in the directory.
    std::string path_of(std::string_view name) const;
};

// A name in an open directory that is no symbolic link: the file a DOS name
// stands for, found or not.
struct WalkedFile {
    WalkedDirectory directory;
    std::string name;
    bool exists = false;
    struct stat status {};  // without following a link; valid when it exists
};

// What the run does with the file at the end of a route, which a link to
// it must allow its owner too.
enum class Use { read, replace };

// The file a DOS name stands for. Every directory on the way must be there;
// stops name stop_name (the DOS file being reached).
WalkedFile route_to_file(std::string_view dos_name, std::string_view stop_name, Use use = Use::read);

// The directory a DOS name stands for.
WalkedDirectory route_to_directory(std::string_view dos_name, std::string_view stop_name);

// The same, or nothing when a directory on the way is not there.
std::optional<WalkedDirectory> route_to_existing_directory(std::string_view dos_name, std::string_view stop_name);

// The names of a directory reached, in byte order; dos_directory is its DOS
// name, which a failed listing names.
std::vector<std::string> directory_names(const WalkedDirectory& directory, std::string_view dos_directory);

// The file a DOS name stands for from a directory already reached, whose
// DOS name is dos_directory (ending in a separator).
WalkedFile route_to_file(WalkedDirectory from, std::string_view dos_directory, std::string_view dos_name,
                         std::string_view stop_name, Use use);

// The file at the end of a host path (the viewer is given its menu files
// so), by its exact names; links on the way followed by the rule.
WalkedFile route_to_host_file(const std::string& host_path, std::string_view stop_name, Use use);

// The file at the end of an absolute host path that says what root's
// service manager runs (a unit's configuration), reached by a way root
// alone could change: every directory from / down and every link on the
// way root's (or the running account's own, when another account tries a
// configuration) and writable by no one else. A way another account could
// change stops naming who and what, then why (given: the caller's words).
WalkedFile route_to_root_only_file(const std::string& host_path, std::string_view stop_name, std::string_view why);

// Who besides root, or the account running the program, could change the
// file or directory open on fd (who_else_could_change, the running
// account counted as root).
std::string who_else_than_us(int fd, struct stat status);

// The file that a name in a directory stands for when it is a link: where
// the link leads, by the rule; the name itself otherwise.
WalkedFile follow(WalkedDirectory directory, std::string name, std::string_view stop_name, Use use);

// Stops unless the owners of the foreign links on the file's way could
// have used the file as the run will (a file that does not exist: made it
// in its directory).
void check_reach(const WalkedFile& file, Use use, std::string_view stop_name);

}  // namespace zedar::posix
