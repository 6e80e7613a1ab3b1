// Descriptors on POSIX: what every host does with them, and what the host
// files need besides.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#if __has_include(<linux/msdos_fs.h>)
#include <linux/msdos_fs.h>
#endif

#include "host/descriptors.hpp"
#include "host/descriptors_posix.hpp"

namespace zedar {

// Again when a signal interrupts the read.
std::ptrdiff_t read_some(int fd, void* buffer, std::size_t size) noexcept {
    for (;;) {
        ssize_t n = ::read(fd, buffer, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}

// Again after an interrupted or a short write; a write that takes nothing
// sets ENOSPC. Async-signal-safe: the signal handlers write with it.
bool write_all(int fd, const void* data, std::size_t size) noexcept {
    const char* next = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, next, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // A short write is followed by another try, which reports why the
        // rest could not be written (a full disk, a size limit).
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        next += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}


}  // namespace zedar

namespace zedar::posix {

void FileDescriptor::reset() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool FileDescriptor::close() noexcept {
    int fd = release();
    return fd < 0 || ::close(fd) == 0;
}

OpenedFile open_for_reading(int directory, const char* name, int extra_flags) noexcept {
    OpenedFile opened;
    const int flags = O_RDONLY | O_NOCTTY | O_CLOEXEC | extra_flags;
    opened.fd.adopt(::openat(directory, name, flags | O_NONBLOCK));
    // A regular file's reads wait for the disk whatever O_NONBLOCK says, so
    // only other files need it taken off again. The flags opened with are
    // known: the status flags set again need not be asked for first.
    if (!opened.fd.valid() || ::fstat(opened.fd.get(), &opened.status) != 0 ||
        (!S_ISREG(opened.status.st_mode) && ::fcntl(opened.fd.get(), F_SETFL, flags) < 0)) {
        opened.error = errno;
        opened.fd.reset();
    }
    return opened;
}

bool marked_hidden_or_system([[maybe_unused]] int fd) noexcept {
#ifdef FAT_IOCTL_GET_ATTRIBUTES
    __u32 attributes = 0;
    return ::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &attributes) == 0 && (attributes & (ATTR_HIDDEN | ATTR_SYS)) != 0;
#else
    return false;
#endif
}

}  // namespace zedar::posix
