#pragma once
// The way to a host file, walked one component at a time on open directory
// descriptors, so that what is checked is what is used. A symbolic link on
// the way is followed only when it belongs to the user running the program,
// to the owner of what it points to or to root, and never to a file that does not
// exist: the BBS's account, which owns the tree, cannot steer a root run to
// another user's files. Any other link takes the error stop at the DOS file
// being reached. POSIX only.
#include <sys/stat.h>

#include <memory>
#include <string>
#include <string_view>

#include "host/posix_files.hpp"

namespace zedar::posix {

// An open directory (an O_PATH descriptor) and its host path as walked, for
// messages. Copies share the descriptor, which closes with the last of them:
// the run's kept directories (kept_directories.hpp) hold one as well.
struct WalkedDirectory {
    std::shared_ptr<const FileDescriptor> handle;
    std::string path;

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

// The file at the end of a host path; the directories on the way must exist.
WalkedFile walk_to_file(const std::string& host_path, std::string_view dos_name);

// The directory at the end of a host path.
WalkedDirectory walk_to_directory(const std::string& host_path, std::string_view dos_name);

// The file at the end of a path relative to a directory already reached.
WalkedFile walk_to_file(WalkedDirectory directory, const std::string& path, std::string_view dos_name);

}  // namespace zedar::posix
