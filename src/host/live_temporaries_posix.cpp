/*
 * Both functions share one non-blocking lock step and read its failure in opposite ways: the
 * holder goes on unless the lock is taken, the remover leaves the file alone.
 */
#include "host/live_temporaries_posix.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/error_stop.hpp"
#include "host/descriptors_posix.hpp"

namespace zedar::posix {
namespace {

// The whole file, whatever its length.
bool lock_whole(int fd, short type) noexcept {
    struct flock lock {};
    // Start and length stay zero, and a length of zero reaches to the end of the file however it
    // grows.
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

}  // namespace

bool hold_as_live(int fd) noexcept { return lock_whole(fd, F_WRLCK) || (errno != EAGAIN && errno != EACCES); }

bool remove_if_abandoned(int directory, const std::string& name, std::string_view dos_directory) {
    struct stat named;
    if (::fstatat(directory, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode)) return false;
    OpenedFile opened = open_for_reading(directory, name.c_str(), O_NOFOLLOW);
    // A read lock: the maker's lock is a write lock, and stops it.
    if (!opened.fd.valid() || !same_file(opened.status, named) || !lock_whole(opened.fd.get(), F_RDLCK)) return false;
    // The open descriptor still holds the lock here. A name already gone counts as removed.
    if (::unlinkat(directory, name.c_str(), 0) != 0 && errno != ENOENT)
        error_stop(dos_directory, "cannot remove the stale temporary file " + name + ": " + std::strerror(errno));
    return true;
}

}  // namespace zedar::posix
