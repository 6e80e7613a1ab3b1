// The DOS-name layer's questions, answered by a POSIX file system.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/error_stop.hpp"
#include "host/directory_listing_posix.hpp"
#include "host/host_entries.hpp"
#include "host/posix_files.hpp"

namespace zedar {
namespace {

// The answers that mean "no such entry" rather than a failure: nothing by
// that name, or a file where a directory of the path should be.
bool means_missing(int error) { return error == ENOENT || error == ENOTDIR; }

// A file that a FAT file system marks hidden or system is no ordinary file
// to DOS; a file that cannot be opened to ask has no marks.
bool marked_hidden_or_system(const std::string& host_path) {
    posix::FileDescriptor fd(::open(host_path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    return fd.valid() && posix::marked_hidden_or_system(fd.get());
}

}  // namespace

// A drive prefix means nothing to a POSIX file system and is dropped; a
// separator after it is the root.
std::string host_root(std::string_view dos_root) {
    const bool from_root = !dos_root.empty() && (dos_root.back() == '\\' || dos_root.back() == '/');
    return from_root ? "/" : "";
}

bool host_entry_exists(const std::string& host_path, std::string_view dos_name) {
    struct stat info;
    if (::lstat(host_path.c_str(), &info) == 0) return true;
    if (!means_missing(errno)) error_stop(dos_name, std::strerror(errno));
    return false;
}

bool host_entry_exists_as_written(const std::string& host_path) {
    struct stat info;
    return ::lstat(host_path.c_str(), &info) == 0;
}

std::vector<std::string> host_directory_names(const std::string& host_directory, std::string_view dos_directory) {
    DIR* directory = ::opendir(host_directory.c_str());
    if (!directory) {
        if (means_missing(errno)) return {};
        error_stop(dos_directory, std::string("cannot list the directory: ") + std::strerror(errno));
    }
    return posix::list_directory(directory, dos_directory);
}

bool is_ordinary_host_file(const std::string& host_path, std::string_view name, std::string_view dos_name) {
    if (name.empty() || name[0] == '.') return false;
    struct stat info;
    if (::stat(host_path.c_str(), &info) != 0) {
        // A link to nothing, or a loop of links, is no file at all.
        if (means_missing(errno) || errno == ELOOP) return false;
        error_stop(dos_name, std::strerror(errno));
    }
    return S_ISREG(info.st_mode) && !marked_hidden_or_system(host_path);
}

}  // namespace zedar
